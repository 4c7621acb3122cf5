/*
 * Renders values as literal SQL text and checks number and ID texts before they may enter a
 * statement.
 */
#include "SqlText.h"

namespace SqlText {

QString quote(const QString &value) {
    QString doubled = value;
    // O'Neil becomes 'O''Neil'.
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString trimBlanks(const QString &text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Tabs, line breaks and other control codes count as blanks; U+3000 has a higher code and
    // stays.
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString quoteBoxValue(const QString &boxText) {
    const QString trimmed = trimBlanks(boxText);
    if (trimmed.isEmpty())
        return QStringLiteral("' '");
    return quote(trimmed);
}

bool isWholeNumber(const QString &text) {
    const QString t = trimBlanks(text);
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    // A lone sign, or a text of only blanks, is not a number.
    if (i == t.size())
        return false;
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

std::optional<qint64> idNumber(const QString &text) {
    // Unlike isWholeNumber there is no trimming and no plus sign, so " 12" and "+12" give nothing.
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    for (; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    // Digits beyond the 64-bit range fail the conversion and give nothing.
    if (!ok)
        return std::nullopt;
    return id;
}

QString joinLines(const QStringList &lines) {
    return lines.join(QLatin1Char('\n'));
}

} // namespace SqlText
