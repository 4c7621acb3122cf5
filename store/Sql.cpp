/*
 * Builds statements as lists of typed parts and renders the office text from them. The brace
 * constructor splits fixed text into Text and Name parts, the factories add single Value, Number
 * or Engine parts, and += and + join statements. appendText merges adjacent text, so no two Text
 * parts are neighbours and none is empty.
 */
#include "Sql.h"

#include "EngineError.h"
#include "SqlText.h"

using namespace Qt::Literals::StringLiterals;

QVariant Sql::boundValue(const QVariant &bound) {
    // A null QString would be bound as NULL.
    if (bound.typeId() == QMetaType::QString && bound.toString().isNull())
        return QVariant(QStringLiteral(""));
    return bound;
}

Sql::Sql(QStringView fixed) {
    qsizetype at = 0;
    // "SELECT * FROM {21公印} WHERE" gives Text "SELECT * FROM ", Name "21公印" and Text " WHERE".
    while (at < fixed.size()) {
        const qsizetype open = fixed.indexOf(u'{', at);
        if (open < 0) {
            appendText(fixed.mid(at));
            break;
        }
        const qsizetype close = fixed.indexOf(u'}', open + 1);
        // A '{' without a closing brace is kept as plain text, brace included, together with the
        // rest of the string.
        if (close < 0) {
            appendText(fixed.mid(at));
            break;
        }
        appendText(fixed.mid(at, open - at));
        m_parts.append({Kind::Name, fixed.mid(open + 1, close - open - 1).toString(), {}});
        at = close + 1;
    }
}

void Sql::appendText(QStringView text) {
    if (text.isEmpty())
        return;
    if (!m_parts.isEmpty() && m_parts.last().kind == Kind::Text)
        m_parts.last().text += text;
    else
        m_parts.append({Kind::Text, text.toString(), {}});
}

Sql Sql::name(const QString &name) {
    Sql s;
    s.m_parts.append({Kind::Name, name, {}});
    return s;
}

Sql Sql::value(const QString &text) {
    Sql s;
    s.m_parts.append({Kind::Value, text, boundValue(text)});
    return s;
}

Sql Sql::value(const QString &text, const QVariant &bound) {
    Sql s;
    s.m_parts.append({Kind::Value, text, boundValue(bound)});
    return s;
}

Sql Sql::boxValue(const QString &boxText) {
    const QString trimmed = SqlText::trimBlanks(boxText);
    // A box holding only blanks becomes ' ' rather than an empty value.
    return value(trimmed.isEmpty() ? u" "_s : trimmed);
}

Sql Sql::number(const QString &digits) {
    qsizetype i = 0;
    if (i < digits.size() && (digits.at(i) == u'-' || digits.at(i) == u'+'))
        ++i;
    bool sawDigit = false;
    bool sawPoint = false;
    // Any character other than a digit or the first decimal point clears sawDigit, so "1.2.3",
    // "12a", "." and "-" throw while "5." and "-12.5" pass; the text is kept as written.
    for (; i < digits.size(); ++i) {
        const QChar c = digits.at(i);
        if (c >= u'0' && c <= u'9') {
            sawDigit = true;
        } else if (c == u'.' && !sawPoint) {
            sawPoint = true;
        } else {
            sawDigit = false;
            break;
        }
    }
    if (!sawDigit)
        throw EngineError(u"数値ではありません: "_s + digits);
    Sql s;
    s.m_parts.append({Kind::Number, digits, {}});
    return s;
}

Sql Sql::number(qint64 n) {
    Sql s;
    // QString::number yields only an optional minus and digits, so no check is needed.
    s.m_parts.append({Kind::Number, QString::number(n), {}});
    return s;
}

Sql Sql::numbers(const QList<qint64> &list) {
    Sql s(u"(");
    // An empty list gives "()".
    for (qsizetype i = 0; i < list.size(); ++i)
        s = s + (i == 0 ? Sql() : Sql(u",")) + number(list.at(i));
    return s + Sql(u")");
}

Sql Sql::engineText(const QString &text) {
    Sql s;
    s.m_parts.append({Kind::Engine, text, {}});
    return s;
}

Sql Sql::lines(const QList<Sql> &lines) {
    Sql s;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The break goes before every line but the first, so there is no trailing line break.
        if (i > 0)
            s.appendText(u"\n");
        s += lines.at(i);
    }
    return s;
}

Sql &Sql::operator+=(const Sql &other) {
    for (const Part &p : other.m_parts) {
        // Text goes through appendText so the merge rule still holds after joining; other parts
        // are copied unchanged.
        if (p.kind == Kind::Text)
            appendText(p.text);
        else
            m_parts.append(p);
    }
    return *this;
}

QString Sql::officeText() const {
    QString out;
    for (const Part &p : m_parts) {
        switch (p.kind) {
        case Kind::Text:
        case Kind::Name:
        case Kind::Number:
            out += p.text;
            break;
        case Kind::Value:
            out += SqlText::quote(p.text);
            break;
        // Engine parts are left out of the office text; only an engine's dialect renders them.
        case Kind::Engine:
            break;
        }
    }
    return out;
}

QStringList Sql::valueTexts() const {
    QStringList values;
    for (const Part &p : m_parts) {
        if (p.kind == Kind::Value)
            values.append(p.text);
    }
    return values;
}
