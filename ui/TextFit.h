#pragma once

#include <limits>

class QLineEdit;

// The length limit of every box that holds a text of the file: none (QLineEdit would cut a
// text at 32,767 characters).
inline constexpr int NoLengthLimit = std::numeric_limits<int>::max();

// Makes the box's font smaller, down to 6 points, until its whole text fits the box, and
// back up to the box's own size when the text is short again. An amount of twelve digits
// with its separators then shows every digit in a box laid out for less.
void fitTextToWidth(QLineEdit *box);

// The width in pixels the box has for its text, inside its frame and margins.
int textRoom(const QLineEdit *box);
