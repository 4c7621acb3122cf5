#include "SearchText.h"

namespace SearchText {

QString folded(const QString &text) {
    QString s = text.normalized(QString::NormalizationForm_KC).toCaseFolded();
    QString out;
    out.reserve(s.size());
    for (const QChar c : std::as_const(s)) {
        if (c.isSpace())
            continue;
        const char16_t u = c.unicode();
        // Katakana ァ (U+30A1) to ヶ (U+30F6) have their hiragana 0x60 lower; ー and the
        // iteration marks stay.
        out.append(u >= 0x30A1 && u <= 0x30F6 ? QChar(char16_t(u - 0x60)) : c);
    }
    return out;
}

QStringList words(const QString &query) {
    QStringList result;
    QString word;
    const QString normal = query.normalized(QString::NormalizationForm_KC);
    for (qsizetype i = 0; i <= normal.size(); ++i) {
        if (i < normal.size() && !normal.at(i).isSpace()) {
            word.append(normal.at(i));
            continue;
        }
        if (const QString f = folded(word); !f.isEmpty())
            result << f;
        word.clear();
    }
    return result;
}

} // namespace SearchText
