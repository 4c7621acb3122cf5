#pragma once

#include "Page.h"

// The parts the page headers of the statistical forms share. Lengths are in mm, rectangles
// relative to the band; contentWidthMm is the width inside the page's margins.

// The room between a value and the rules of its cell, on every framed page: values keep
// about a millimetre from a rule, so that a value filling its cell never reads as one with
// its neighbour's.
inline constexpr double CellPaddingMm = 1.0;

// The page header of a form, 15.6 mm high and framed on all sides, opened by the year label
// at the top left (design caption "西暦年度" in 12 pt Mincho; a run replaces it with the
// fiscal year through the name given) and the print date at the top right in 10 pt Mincho.
Band formPageHeader(const QString &yearLabelName, double contentWidthMm);

// A form's title in its page header: 18 pt Mincho, left-aligned and centred vertically.
Element formTitle(const QRectF &rectMm, const QString &title, const QString &name = QString());

// "金額：円" in 12 pt Mincho at the right end of the title line, on the forms that print
// amounts.
Element amountsInYen(double contentWidthMm);

// The heads of the twelve months of a fiscal year as the forms print them, "４月" … "３月".
const QStringList &monthHeads();

// The twelve month heads April to March ("４月" … "３月", one-digit months in full-width
// digits), centred between one-pixel rules from firstLeftMm, then the total column's head
// from totalLeftMm to rightMm, with two-pixel rules before the first month and the total.
void addMonthHeads(Band &band, double firstLeftMm, double totalLeftMm, double rightMm,
                   const QString &totalHead, const FontSpec &font);

// How a list page's values stand in their cells, each centred vertically.
namespace ListAlignment {
inline constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
inline constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignVCenter;
} // namespace ListAlignment

// One column of a list page: caption, design width (the widths are scaled together to fill
// the band), the row's field, alignment, mask and point size of the value.
struct ListColumn {
    QString caption;
    double width;
    QString field;
    Qt::Alignment alignment;
    QString mask;
    double pointSize;
};

// The layout of the registers and the other lists: year label, print date and a centred
// title in the page header; a framed caption line and one framed line per row, divided by
// rules that are heavier after the first column; an empty footer.
Page listPage(PageId name, const QString &title, const QString &yearLabel,
              const QList<ListColumn> &columns);
