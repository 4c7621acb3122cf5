/*
 * Shrinks a line edit's font step by step until its text fits the width given by textRoom. The
 * box's first point size is stored once in a dynamic property. Each call starts again from that
 * size, so the font grows back when the text gets shorter.
 */
#include "TextFit.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
const char *const BasePointSize = "kensaBasePointSize";
} // namespace

int textRoom(const QLineEdit *box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    // Without a frame, a line width of 0 makes the contents rectangle take the whole box.
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    // QLineEdit keeps two pixels on each side of the text for the cursor.
    return contents.width() - margins.left() - margins.right() - 4;
}

void fitTextToWidth(QLineEdit *box) {
    // The first call records the current size. Later calls reuse it, so the box's own shrunk font
    // is never taken as the base.
    QVariant base = box->property(BasePointSize);
    if (!base.isValid()) {
        base = box->font().pointSizeF();
        box->setProperty(BasePointSize, base);
    }
    QFont font = box->font();
    font.setPointSizeF(base.toDouble());
    const int room = textRoom(box);
    // The size steps down by half a point from the base while it is above 6. For example, a base
    // of 10 tries 10, 9.5, … down to 6 and then stops, even if the text is still too wide.
    while (font.pointSizeF() > 6 && QFontMetricsF(font).horizontalAdvance(box->text()) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    // The font is set only when it changed, so a call that changes nothing does not set the font
    // again.
    if (font != box->font())
        box->setFont(font);
}
