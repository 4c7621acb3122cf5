/*
 * Builds the page definition of form 3-1. A header band holds the title, a "＊＊＊" label named
 * QRLabel113 for the run's subtitle, and a unit caption. The column header and detail bands are
 * laid out in one pass over the column table, and a footer carries a note on the amount. Each
 * column after the first takes its detail field from the value table at one index lower, so the
 * two tables must stay in step.
 */
#include "FormPages.h"
#include "PageParts.h"

using namespace Qt::Literals::StringLiterals;

// Form 3-1: one line per section row, the section with the row's markers below it, then
// the counts by inspection class, the total count and amount and the design consultation.
Page makeQuickRep8() {
    const QString title = u"様式3-1：部署別検査集計表"_s;
    Page page(PageId::QuickRep8, title);

    const double width = page.setup.contentRectMm().width(); // 277 mm
    const auto topLeft = Qt::AlignLeft | Qt::AlignTop;
    const auto centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    const auto bottomLeft = Qt::AlignLeft | Qt::AlignBottom;
    const auto bottomRight = Qt::AlignRight | Qt::AlignBottom;

    Band header = formPageHeader(u"QRLabel154"_s, width);
    header.add(formTitle(QRectF(1.5, 7.6, 100, 7.0), title));
    // QRLabel113 is the label that RunSpec::captions() fills with the scope's subtitle before form
    // 3-1 is shown, so its text here is only the design placeholder.
    header.add(Element::label(QRectF(104, 8.4, 110, 5.8), u"＊＊＊"_s, FontSpec::mincho(11),
                              bottomLeft, u"QRLabel113"_s));
    // The width is chosen so that the label ends 1.5 mm short of the content's right edge,
    // mirroring the title's 1.5 mm inset on the left; with 277 mm that gives 55.5 mm, ending at
    // 275.5.
    header.add(Element::label(QRectF(220, 8.4, width - 221.5, 5.8), u"単位：件"_s,
                              FontSpec::mincho(12), bottomRight));
    page.addBand(header);

    // Ten columns: their captions and widths in mm (277 in all).
    struct Column {
        QString head;
        double width;
        double headPoints;
        int ruleAfter; // pixels of the rule at the column's right edge; 0 at the band's end
    };
    // The widths must add up to the content width, 59 + 20 + 20 + 20 + 24 + 28 + 19 + 34 + 19 + 34
    // = 277. Otherwise the last rule and the band's right side no longer meet.
    const QList<Column> columns{
        {u"担当部署"_s, 59, 10, 2},     {u"完成検査"_s, 20, 10, 1},
        {u"中間検査"_s, 20, 10, 1},     {u"出来高検査"_s, 20, 10, 1},
        {u"部分完成検査"_s, 24, 10, 1}, {u"清算出来高検査"_s, 28, 10, 2},
        {u"合計件数"_s, 19, 9, 1},      {u"合計工事金額(円)"_s, 34, 10, 2},
        {u"設計協議"_s, 19, 10, 1},     {u"設計協議金額(円)"_s, 34, 10, 0},
    };

    const double headHeight = 10.0;
    const double rowHeight = 9.0;
    Band columnHeader(Band::Kind::ColumnHeader, headHeight,
                      Band::Left | Band::Right | Band::Bottom);
    Band detail(Band::Kind::Detail, rowHeight, Band::AllSides);

    // The value columns after the section column: field, mask and points.
    struct Value {
        QString column;
        QString mask;
        double points;
    };
    // Entry i fills column i + 1. For example, values[0] (完成検査) goes under columns[1], and
    // values[8] (設計協議金額) under columns[9]. Nine entries for ten columns; a shorter list makes
    // values[c - 1] fail for the last columns.
    const QList<Value> values{
        {u"完成検査"_s, QString(), 10},       {u"中間検査"_s, u"#,##0"_s, 10},
        {u"出来高検査"_s, QString(), 10},     {u"部分完成検査"_s, QString(), 10},
        {u"清算出来高検査"_s, QString(), 10}, {u"合計件数"_s, u"#,##0"_s, 10},
        {u"合計金額"_s, u",0"_s, 9},          {u"設計協議件数"_s, QString(), 9},
        {u"設計協議金額"_s, u",0"_s, 9},
    };

    const double pad = CellPaddingMm;
    double x = 0;
    // x is the left edge of column c, the sum of the widths before it. Column 1 starts at 59 mm
    // and column 2 at 79 mm.
    for (int c = 0; c < columns.size(); ++c) {
        const Column &column = columns[c];
        columnHeader.add(Element::label(QRectF(x, 0, column.width, headHeight), column.head,
                                        FontSpec::gothic(column.headPoints), centred));
        if (c == 0) {
            // The section column stacks two lines in the 9 mm row: the section from 0.4 mm and,
            // below it at 4.6 mm, the row's markers built from 検査員 and 工事区分.
            detail.add(Element::field(QRectF(x + pad, 0.4, column.width - 2 * pad, 4.6),
                                      u"担当課"_s, FontSpec::gothic(10), topLeft));
            detail.add(Element::expression(QRectF(x + pad, 4.6, column.width - 2 * pad, 4.2),
                                           u"'<抽出='+[検査員]+'；'+[工事区分]+'>'"_s,
                                           FontSpec::gothic(9), left)
                           .inSheetAs(u"抽出"_s));
        } else {
            const Value &value = values[c - 1];
            detail.add(Element::field(QRectF(x + pad, 0, column.width - 2 * pad, rowHeight),
                                      value.column, FontSpec::gothic(value.points), right,
                                      value.mask));
        }
        x += column.width;
        // The last column has ruleAfter 0 because the detail band's own right side (and the
        // header's Right side) already closes the table; a rule there would be drawn twice.
        if (column.ruleAfter > 0) {
            columnHeader.add(Element::verticalRule(x, 0, headHeight, column.ruleAfter));
            detail.add(Element::verticalRule(x, 0, rowHeight, column.ruleAfter));
        }
    }
    page.addBand(columnHeader);
    page.addBand(detail);

    Band footer(Band::Kind::PageFooter, 7.0, Band::NoSide);
    // The note starts at the page's middle and ends 1.5 mm before its right edge, right-aligned
    // against it.
    footer.add(Element::label(QRectF(width / 2, 1.5, width / 2 - 1.5, 4.5),
                              u"工事金額(円)は、完成検査及び清算出来高検査の合計である"_s,
                              FontSpec::mincho(9), right));
    page.addBand(footer);
    return page;
}
