/*
 * Lays out form 1-1 as a banded page: a header with the form label, a note and the title; a column
 * header with the trade caption, month heads and row total; a two-line detail band; and an empty
 * footer. For every month column and for 横計, each detail row reads a count field ending in c on
 * its upper line and a share ending in p on its lower line. The page also carries a workbook chart
 * of the monthly counts, built from the same c field names.
 */
#include "PageParts.h"
#include "ReportPageDefs.h"

using namespace Qt::Literals::StringLiterals;

// Form 1-1: one table row on two lines (counts above, shares of the year total below),
// twelve month columns in fiscal order and the row total.
Page makeQuickRep7() {
    const QString title = u"様式1-１：月別検査調書（職種別、月別　件数・割合）"_s;
    Page page(PageId::QuickRep7, title);

    const double width = page.setup.contentRectMm().width(); // 277 mm
    const double tradeRight = 38.1;
    const double captionRight = 55.0;
    const double totalLeft = 258.2;
    // (258.2 − 55.0) / 12 = 16.93 mm per month, so the twelve months exactly fill the gap between
    // the caption column and the total column.
    const double monthWidth = (totalLeft - captionRight) / 12;
    const QStringList monthColumns = {u"4月"_s,  u"5月"_s, u"6月"_s,  u"7月"_s,
                                      u"8月"_s,  u"9月"_s, u"10月"_s, u"11月"_s,
                                      u"12月"_s, u"1月"_s, u"2月"_s,  u"3月"_s};
    const auto topRight = Qt::AlignRight | Qt::AlignTop;
    const auto centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;

    Band header = formPageHeader(u"QRLabel149"_s, width);
    // The note's right edge sits 1.5 mm inside the content width: 120 + (277 − 121.5) = 275.5 mm.
    header.add(Element::note(
        QRectF(120, 5.4, width - 121.5, 3.8),
        {u"件数は、全検査(完成検査、中間検査、出来高検査、部分完成検査、清算出来高検査)の合計"_s},
        FontSpec::mincho(9), topRight));
    header.add(formTitle(QRectF(1.5, 8.2, 200, 7.0), title));
    page.addBand(header);

    const double headHeight = 11.1;
    Band columnHeader(Band::Kind::ColumnHeader, headHeight,
                      Band::Left | Band::Right | Band::Bottom);
    const FontSpec headFont = FontSpec::gothic(11);
    columnHeader.add(
        Element::label(QRectF(0, 0, captionRight, headHeight), u"職　種"_s, headFont, centred));
    addMonthHeads(columnHeader, captionRight, totalLeft, width, u"横計"_s, headFont);
    page.addBand(columnHeader);

    const double rowHeight = 14.8;
    const double line = 7.4;
    const double pad = CellPaddingMm;
    Band detail(Band::Kind::Detail, rowHeight, Band::AllSides);
    const FontSpec valueFont = FontSpec::gothic(9);
    // The trade spans both lines of the row. The captions and values split the row at line = 7.4
    // mm, half of rowHeight.
    detail.add(Element::field(QRectF(pad, 0, tradeRight - 2 * pad, rowHeight), u"職種区分"_s,
                              FontSpec::gothic(10), right));
    detail.add(
        Element::field(QRectF(tradeRight + pad, 0, captionRight - tradeRight - 2 * pad, line),
                       u"見出しc"_s, valueFont, left)
            .asRowCaption());
    detail.add(
        Element::field(QRectF(tradeRight + pad, line, captionRight - tradeRight - 2 * pad, line),
                       u"見出しp"_s, valueFont, right)
            .asRowCaption());
    // Each value column yields two fields. For example, 4月 gives 4月c on the upper line and 4月p on
    // the lower line, with the 0.0% mask applied to the lower one.
    auto addValueColumn = [&](double x, double w, const QString &column) {
        detail.add(
            Element::field(QRectF(x + pad, 0, w - 2 * pad, line), column + u'c', valueFont, right)
                .inSheetAs(u"件数"_s));
        detail.add(Element::field(QRectF(x + pad, line, w - 2 * pad, line), column + u'p',
                                  valueFont, right, u"0.0%"_s)
                       .inSheetAs(u"割合"_s));
    };
    for (int m = 0; m < 12; ++m) {
        const double x = captionRight + m * monthWidth;
        addValueColumn(x, monthWidth, monthColumns[m]);
        // The first month starts at captionRight, which gets its own heavier rule below, so thin
        // rules go only between months.
        if (m > 0)
            detail.add(Element::verticalRule(x, 0, rowHeight, 1));
    }
    // The total column takes what is left: 277 − 258.2 = 18.8 mm, slightly wider than a month.
    addValueColumn(totalLeft, width - totalLeft, u"横計"_s);
    // The split between the two lines starts at tradeRight, leaving the trade cell undivided.
    detail.add(Element::horizontalRule(tradeRight, line, width - tradeRight, 1));
    detail.add(Element::verticalRule(tradeRight, 0, rowHeight, 2));
    detail.add(Element::verticalRule(captionRight, 0, rowHeight, 2));
    detail.add(Element::verticalRule(totalLeft, 0, rowHeight, 2));
    page.addBand(detail);

    page.addBand(Band(Band::Kind::PageFooter, 8.5, Band::NoSide));

    // The workbook's chart: each trade's count month by month.
    QStringList counts;
    for (const QString &m : monthColumns)
        counts << m + u'c';
    // Aggregate initialisation follows SheetChart's declaration order, so adding or reordering its
    // members shifts these positional values.
    page.chart = SheetChart{u"月別検査件数（職種別）"_s,
                            u"件数"_s,
                            monthHeads(),
                            counts,
                            u"職種区分"_s,
                            QString(),
                            QString(),
                            {u"<合計>"_s}};
    return page;
}
