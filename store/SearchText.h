#pragma once

#include <QString>
#include <QStringList>

// Texts as the search compares them: the differences a clerk does not see are gone.
namespace SearchText {

// The text folded for comparison: compatibility forms unified (NFKC: full-width letters and
// digits, half-width katakana), upper and lower case alike, katakana as hiragana, and no
// blanks of any width.
QString folded(const QString &text);

// The words of a query, each folded; blanks of any width separate them. Empty words go.
QStringList words(const QString &query);

} // namespace SearchText
