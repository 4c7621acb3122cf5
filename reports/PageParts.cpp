/*
 * Builds the header pieces shared by the statistical form pages, and the whole layout of list
 * pages, as Band and Element values in millimetres relative to their band. The form helpers return
 * parts that a caller places in its own bands, while listPage assembles a complete Page with
 * header, column header, detail and empty footer. The renderer draws each band's elements in the
 * order they were added, so rules added after labels lie over them.
 */
#include "PageParts.h"

using namespace Qt::Literals::StringLiterals;

Band formPageHeader(const QString &yearLabelName, double contentWidthMm) {
    // The year label is named so that a run can replace its design caption through
    // Page::setCaption.
    Band header(Band::Kind::PageHeader, 15.6, Band::AllSides);
    header.add(Element::label(QRectF(1.5, 1.0, 60, 5.0), u"西暦年度"_s, FontSpec::mincho(12),
                              Qt::AlignLeft | Qt::AlignTop, yearLabelName));
    // Starts at 200 mm and stops 1.5 mm short of the right edge, mirroring the year label's 1.5 mm
    // inset: with 277 mm of content it spans 200 to 275.5 mm.
    header.add(Element::printDate(QRectF(200, 1.0, contentWidthMm - 201.5, 4.0),
                                  FontSpec::mincho(10), Qt::AlignRight | Qt::AlignTop));
    return header;
}

Element formTitle(const QRectF &rectMm, const QString &title, const QString &name) {
    return Element::label(rectMm, title, FontSpec::mincho(18), Qt::AlignLeft | Qt::AlignVCenter,
                          name);
}

Element amountsInYen(double contentWidthMm) {
    // Also ends 1.5 mm inside the right edge: 277 − 41.5 + 40 = 275.5 mm.
    return Element::label(QRectF(contentWidthMm - 41.5, 8.2, 40, 7.0), u"金額：円"_s,
                          FontSpec::mincho(12), Qt::AlignRight | Qt::AlignVCenter);
}

const QStringList &monthHeads() {
    static const QStringList heads = {u"４月"_s, u"５月"_s, u"６月"_s, u"７月"_s,
                                      u"８月"_s, u"９月"_s, u"10月"_s, u"11月"_s,
                                      u"12月"_s, u"１月"_s, u"２月"_s, u"３月"_s};
    return heads;
}

void addMonthHeads(Band &band, double firstLeftMm, double totalLeftMm, double rightMm,
                   const QString &totalHead, const FontSpec &font) {
    const QStringList &heads = monthHeads();
    const double height = band.heightMm;
    // The months share the span before the total equally: from 40 to 220 mm each month is 15 mm
    // wide, so month m starts at 40 + 15m.
    const double monthWidth = (totalLeftMm - firstLeftMm) / 12;
    for (int m = 0; m < 12; ++m) {
        const double x = firstLeftMm + m * monthWidth;
        band.add(Element::label(QRectF(x, 0, monthWidth, height), heads[m], font, Qt::AlignCenter));
        // April gets no thin rule, because the two-pixel rule added after the loop marks its left
        // edge.
        if (m > 0)
            band.add(Element::verticalRule(x, 0, height, 1));
    }
    band.add(Element::label(QRectF(totalLeftMm, 0, rightMm - totalLeftMm, height), totalHead, font,
                            Qt::AlignCenter));
    band.add(Element::verticalRule(firstLeftMm, 0, height, 2));
    band.add(Element::verticalRule(totalLeftMm, 0, height, 2));
}

Page listPage(PageId name, const QString &title, const QString &yearLabel,
              const QList<ListColumn> &columns) {
    Page page(name, title);
    const double width = page.setup.contentRectMm().width();

    Band header(Band::Kind::PageHeader, 15.6, Band::AllSides);
    header.add(Element::label(QRectF(1.5, 1.0, 60, 5.0), u"西暦年度"_s, FontSpec::mincho(12),
                              Qt::AlignLeft | Qt::AlignTop, yearLabel));
    header.add(Element::printDate(QRectF(200, 1.0, width - 201.5, 4.0), FontSpec::mincho(10),
                                  Qt::AlignRight | Qt::AlignTop));
    header.add(
        Element::label(QRectF(0, 6.8, width, 8.0), title, FontSpec::mincho(18), Qt::AlignCenter));
    page.addBand(header);

    const double headHeight = 8.0;
    const double rowHeight = 7.0;
    const double pad = CellPaddingMm;
    Band columnHeader(Band::Kind::ColumnHeader, headHeight, Band::AllSides);
    Band detail(Band::Kind::Detail, rowHeight, Band::AllSides);

    double designWidth = 0;
    for (const ListColumn &c : columns)
        designWidth += c.width;
    // Scales the design widths to fill the content width: widths 10, 30 and 20 on 277 mm give a
    // factor of about 4.62.
    const double factor = width / designWidth;

    double x = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const ListColumn &c = columns[i];
        const double w = c.width * factor;
        columnHeader.add(Element::label(QRectF(x, 0, w, headHeight), c.caption,
                                        FontSpec::gothic(10), Qt::AlignCenter));
        // Only the value is inset by the padding on both sides, so that it keeps CellPaddingMm
        // from the rules; the caption uses the full column.
        detail.add(Element::field(QRectF(x + pad, 0, w - 2 * pad, rowHeight), c.field,
                                  FontSpec::gothic(c.pointSize), c.alignment, c.mask));
        if (i > 0) {
            // The band frame draws the outer left edge, so rules start at the second column; the
            // rule after the first column is two pixels and the rest are one.
            const int pixels = i == 1 ? 2 : 1;
            columnHeader.add(Element::verticalRule(x, 0, headHeight, pixels));
            detail.add(Element::verticalRule(x, 0, rowHeight, pixels));
        }
        x += w;
    }
    page.addBand(columnHeader);
    page.addBand(detail);
    // The empty footer still takes 5 mm from the room for rows. With the default margins, 180 −
    // 15.6 − 8 − 5 leaves 151.4 mm, which is 21 rows of 7 mm.
    page.addBand(Band(Band::Kind::PageFooter, 5.0, Band::NoSide));
    return page;
}
