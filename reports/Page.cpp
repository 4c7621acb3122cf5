/*
 * Builds and edits the printable page model. FontSpec picks a face from ReportFonts. Element's
 * factories fill one Element per kind, placed by a rectangle in millimetres. PageSetup turns
 * paper, orientation and margins into the usable area. Page finds bands and reads or replaces
 * label captions by name, and pageName gives the enumerator name of a PageId.
 */
#include "Page.h"

#include <QMetaEnum>

#include "ReportFonts.h"

FontSpec FontSpec::mincho(double pointSize, bool bold) {
    return FontSpec{ReportFonts::minchoFace(), pointSize, bold};
}

FontSpec FontSpec::gothic(double pointSize, bool bold) {
    return FontSpec{ReportFonts::gothicFace(), pointSize, bold};
}

namespace {
// An element that prints text in a rectangle: the common part of every kind but rules.
Element textElement(Element::Kind kind, const QRectF &rectMm, const QString &text,
                    const FontSpec &font, Qt::Alignment alignment) {
    // Rules set no text or font; every other kind starts here.
    Element e;
    e.kind = kind;
    e.rect = rectMm;
    e.text = text;
    e.font = font;
    e.alignment = alignment;
    return e;
}
} // namespace

Element Element::label(const QRectF &rectMm, const QString &text, const FontSpec &font,
                       Qt::Alignment alignment, const QString &name) {
    // Only labels get a name, and setCaption and caption search by it.
    Element e = textElement(Kind::Label, rectMm, text, font, alignment);
    e.name = name;
    return e;
}

Element Element::field(const QRectF &rectMm, const QString &column, const FontSpec &font,
                       Qt::Alignment alignment, const QString &mask) {
    // The column is wrapped in brackets unless it already starts with one: "金額" becomes "[金額]",
    // while "[金額]" is kept as is.
    Element e =
        textElement(Kind::Field, rectMm, column.startsWith(u'[') ? column : u'[' + column + u']',
                    font, alignment);
    e.mask = mask;
    return e;
}

Element Element::expression(const QRectF &rectMm, const QString &expression, const FontSpec &font,
                            Qt::Alignment alignment, const QString &mask) {
    Element e = textElement(Kind::Expression, rectMm, expression, font, alignment);
    e.mask = mask;
    return e;
}

Element Element::verticalRule(double xMm, double topMm, double heightMm, int pixels) {
    Element e;
    e.kind = Kind::Rule;
    // A vertical rule is a zero-width rectangle. pixels gives its thickness and heightMm its
    // length.
    e.rect = QRectF(xMm, topMm, 0, heightMm);
    e.rulePixels = pixels;
    e.ruleDirection = Qt::Vertical;
    return e;
}

Element Element::horizontalRule(double xMm, double yMm, double widthMm, int pixels) {
    Element e;
    e.kind = Kind::Rule;
    // A horizontal rule is a zero-height rectangle from xMm over widthMm.
    e.rect = QRectF(xMm, yMm, widthMm, 0);
    e.rulePixels = pixels;
    e.ruleDirection = Qt::Horizontal;
    return e;
}

Element Element::printDate(const QRectF &rectMm, const FontSpec &font, Qt::Alignment alignment) {
    // A print date carries no text, only its placement and font.
    return textElement(Kind::PrintDate, rectMm, QString(), font, alignment);
}

Element Element::note(const QRectF &rectMm, const QStringList &lines, const FontSpec &font,
                      Qt::Alignment alignment) {
    Element e = textElement(Kind::Note, rectMm, QString(), font, alignment);
    // A note keeps its text in lines, leaving text empty.
    e.lines = lines;
    return e;
}

QSizeF PageSetup::paperSizeMm() const {
    // QPageSize gives the portrait size, which is swapped for landscape: A4 210 × 297 becomes 297
    // × 210.
    const QSizeF portrait = QPageSize::size(paper, QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QRectF PageSetup::contentRectMm() const {
    // Margins are subtracted from the oriented paper with no clamping. Landscape A4 with 10 mm
    // left and right margins is 277 mm wide, and margins wider than the paper give a negative
    // size.
    const QSizeF size = paperSizeMm();
    return QRectF(marginsMm.left(), marginsMm.top(),
                  size.width() - marginsMm.left() - marginsMm.right(),
                  size.height() - marginsMm.top() - marginsMm.bottom());
}

const Band *Page::band(Band::Kind kind) const {
    // Returns the first band of that kind, as a pointer into m_bands that stays valid only while
    // the bands are not changed.
    for (const Band &b : m_bands) {
        if (b.kind == kind)
            return &b;
    }
    return nullptr;
}

bool Page::setCaption(const QString &labelName, const QString &text) {
    // An empty name never matches. Only the first matching label changes, and false means no label
    // had that name.
    if (labelName.isEmpty())
        return false;
    for (Band &b : m_bands) {
        for (Element &e : b.elements) {
            if (e.kind == Element::Kind::Label && e.name == labelName) {
                e.text = text;
                return true;
            }
        }
    }
    return false;
}

QString Page::caption(const QString &labelName) const {
    // Searches like setCaption. A missing label also gives an empty text, so it reads the same as
    // an empty caption.
    if (labelName.isEmpty())
        return QString();
    for (const Band &b : m_bands) {
        for (const Element &e : b.elements) {
            if (e.kind == Element::Kind::Label && e.name == labelName)
                return e.text;
        }
    }
    return QString();
}

QString pageName(PageId page) {
    // A value with no enumerator makes valueToKey return null, so the name comes back empty.
    return QString::fromLatin1(QMetaEnum::fromType<PageId>().valueToKey(int(page)));
}
