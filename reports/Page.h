#pragma once

#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

// A report page as data: page set-up, bands and the elements in them. All lengths are in
// millimetres; element rectangles are relative to the top-left corner of their band. The
// renderer (PageRenderer.h) paints a page with the rows of a table; nothing here knows
// which report it describes.

namespace ReportPageIds {
Q_NAMESPACE
// The office's report pages, named as their components are named.
// clang-format off
enum class PageId {
    QuickRep1, QuickRep2, QuickRep3, QuickRep4, QuickRep5, QuickRep6, QuickRep7, QuickRep8,
    QuickRep9, QuickRep10, QuickRep11, ContractorRecord, TopWorks,
};
// clang-format on
Q_ENUM_NS(PageId)
} // namespace ReportPageIds

using ReportPageIds::PageId;

// The component name of a page ("QuickRep7").
QString pageName(PageId page);

// A font as a page names it: the office's face names ("ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック"),
// which installReportFonts() maps onto installed faces.
struct FontSpec {
    QString face;
    double pointSize = 9.0;
    bool bold = false;

    // The proportional Mincho and Gothic faces at a size in points.
    static FontSpec mincho(double pointSize, bool bold = false);
    static FontSpec gothic(double pointSize, bool bold = false);

    bool operator==(const FontSpec &) const = default;
};

struct Element {
    enum class Kind {
        Label,      // fixed text; a run may replace it through Page::setCaption(name, …)
        Field,      // one column of the row, text "[column]", formatted with mask
        Expression, // fields and quoted literals joined by '+': "'('+[職種区分]+')'"
        Rule,       // a thin filled rectangle; width in pixels of 1/96 inch
        PrintDate,  // "印刷：" followed by the print date as yyyy/MM/dd
        Note,       // several lines of fixed text, one under the other
    };

    Kind kind = Kind::Label;
    QString name;      // the label's component name ("QRLabel149"); may be empty
    QString text;      // Label: caption; Field/Expression: its text with the brackets
    QString mask;      // number mask for Field and Expression ("#,##0", "0.0%"); empty: none
    QStringList lines; // Note: its lines
    QRectF rect;       // in mm, relative to the band; for a rule the line's extent
    FontSpec font = FontSpec::gothic(9);
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    int rulePixels = 1; // Rule: thickness, 1 or 2
    Qt::Orientation ruleDirection = Qt::Vertical;
    // In a workbook or CSV file: the column's own name beneath the heads over it ("件数"
    // under "４月"), or the name of a value the column header carries (form 1-5's inspector).
    // Empty: the heads alone name the column.
    QString sheetHead;
    // A caption printed on every row beside its figures ("件数", "(%)"): a workbook or CSV
    // file leaves it out and names those figures in their heads instead.
    bool rowCaption = false;

    // A fixed caption, a column of the row, and fields and literals joined by '+', each in
    // a rectangle in mm relative to its band.
    static Element label(const QRectF &rectMm, const QString &text, const FontSpec &font,
                         Qt::Alignment alignment, const QString &name = QString());
    static Element field(const QRectF &rectMm, const QString &column, const FontSpec &font,
                         Qt::Alignment alignment, const QString &mask = QString());
    static Element expression(const QRectF &rectMm, const QString &expression, const FontSpec &font,
                              Qt::Alignment alignment, const QString &mask = QString());
    // A vertical rule centred on xMm, from topMm down heightMm.
    static Element verticalRule(double xMm, double topMm, double heightMm, int pixels);
    // A horizontal rule centred on yMm, from xMm across widthMm.
    static Element horizontalRule(double xMm, double yMm, double widthMm, int pixels);
    // "印刷：" and the date of printing.
    static Element printDate(const QRectF &rectMm, const FontSpec &font, Qt::Alignment alignment);
    // Lines of fixed text one under the other.
    static Element note(const QRectF &rectMm, const QStringList &lines, const FontSpec &font,
                        Qt::Alignment alignment);

    // The element named in sheets as head; the element as a caption left out of them.
    Element inSheetAs(const QString &head) const {
        Element e = *this;
        e.sheetHead = head;
        return e;
    }
    Element asRowCaption() const {
        Element e = *this;
        e.rowCaption = true;
        return e;
    }
};

struct Band {
    enum class Kind { PageHeader, ColumnHeader, Detail, PageFooter };
    enum Side { NoSide = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, AllSides = 15 };

    Kind kind = Kind::Detail;
    double heightMm = 0;
    int frame = NoSide; // a combination of Side values: the sides drawn as a 1-pixel line
    QList<Element> elements;

    Band() = default;
    Band(Kind kind, double heightMm, int frame)
        : kind(kind)
        , heightMm(heightMm)
        , frame(frame) {}
    // Appends the element; returns the band so that elements can be added in a chain.
    Band &add(const Element &element) {
        elements.append(element);
        return *this;
    }
};

struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QMarginsF marginsMm{10, 20, 10, 10}; // left, top, right, bottom

    // The paper in mm as it lies (297 x 210 for A4 landscape).
    QSizeF paperSizeMm() const;
    // The area inside the margins, in mm from the paper's top-left corner.
    QRectF contentRectMm() const;
};

// A chart a workbook of the page draws below its table (never on the printed page, never in
// a CSV file): a column chart with one series per report row chosen, its values from the
// row's fields named, in order, under the category names.
struct SheetChart {
    QString title;
    QString valueAxis;        // what the values count ("件数")
    QStringList categories;   // "４月" … "３月"
    QStringList valueFields;  // the row's fields of the values, one per category
    QString nameField;        // the field naming a series; a row where it is empty takes
                              // the name of the row above (form 2-2's band, named once)
    QString filterField;      // a row is charted when this field holds filterValue; empty:
    QString filterValue;      // every row
    QStringList skippedNames; // series names not charted (the total row "<合計>")
    // Instead of a series per row: one series of horizontal bars, a bar per row chosen, named
    // by the row's name and measured by the first value field (a contractor's average).
    bool barPerRow = false;
};

class Page {
public:
    Page() = default;
    Page(PageId id, const QString &title)
        : m_name(pageName(id))
        , m_title(title) {}

    // The page's component name ("QuickRep7").
    QString name() const { return m_name; }
    // The document title given to a PDF file of the page.
    QString title() const { return m_title; }

    PageSetup setup;

    // Bands print in the order page header, column header, detail, page footer whatever the
    // order they were added in; of each kind the page uses the first.
    void addBand(const Band &band) { m_bands.append(band); }
    const QList<Band> &bands() const { return m_bands; }
    const Band *band(Band::Kind kind) const;

    // Sets the text of the label named labelName in any band; false when there is none.
    bool setCaption(const QString &labelName, const QString &text);
    // The text of the label named labelName; empty when there is none.
    QString caption(const QString &labelName) const;

    // The chart of the page's workbook; none for most pages.
    std::optional<SheetChart> chart;

private:
    QString m_name;
    QString m_title;
    QList<Band> m_bands;
};
