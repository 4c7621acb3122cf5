#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How values become SQL text. Statements are built as literal text from fixed fragments
// and values, never with parameters, so that each statement reads exactly as the office's
// tables expect it.
namespace SqlText {

// Standard quoting: wrapped in single quotes, each single quote inside doubled.
QString quote(const QString &value);

// Removes the characters with codes up to 32 (space and control characters) at both
// ends; the full-width space is kept.
QString trimBlanks(const QString &text);

// A box's text for a text column: trimmed; "' '" when nothing remains, else quoted.
QString quoteBoxValue(const QString &boxText);

// True when the text, trimmed of blanks, is an optional sign followed by digits only.
bool isWholeNumber(const QString &text);

// A row's ID as it may go into a statement: an optional minus sign and digits, nothing
// else (no blanks), within 64 bits; nothing otherwise. A file whose key column is not
// strictly an integer may hold any text there, which must never become statement text.
std::optional<qint64> idNumber(const QString &text);

// Joins a statement's lines with line breaks into one statement text, as the office's
// writes are sent.
QString joinLines(const QStringList &lines);

} // namespace SqlText
