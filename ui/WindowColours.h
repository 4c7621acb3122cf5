#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The colours of the office's windows.
namespace WindowColours {

// The ground of every window but the settings window's pages, and the caption buttons.
inline const QColor Navy(0x00, 0x00, 0x80);
// The header panel of the ledger window.
inline const QColor Cream(0xFF, 0xFB, 0xF0);
// A display-only box.
inline const QColor DisplayOnly(0xD4, 0xD0, 0xC8);

// Fills the widget's ground with a colour (the navy of the office's windows).
inline void fillGround(QWidget *widget, const QColor &colour) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

} // namespace WindowColours
