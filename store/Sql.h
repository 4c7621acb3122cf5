#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

// A statement as the program builds it: fixed text, names of tables, columns and result
// columns, quoted values and raw numbers, each piece knowing what it is. Two texts come of
// it: the office text, which reads exactly as the office's statements have always read
// (names bare, values in single quotes with quotes doubled, numbers as digits), and the text
// an engine receives, which the engine's dialect makes (names quoted as that engine needs,
// values bound). Nothing reads a statement's text back: what a piece is, is known from the
// moment it is added.
class Sql {
public:
    enum class Kind : quint8 {
        Text,   // fixed text: keywords, operators, blanks, parentheses
        Name,   // a table, column, index or result name
        Value,  // a quoted value
        Number, // a raw number
        Engine, // text only an engine needs (its dialect adds it); not part of the office text
    };
    struct Part {
        Kind kind = Kind::Text;
        QString text;   // Value: the literal's text without quotes; Number: its digits
        QVariant bound; // Value: what the engine receives for it
    };

    Sql() = default;
    // Fixed text in which names stand in braces: "SELECT * FROM {21公印}". The braces mark
    // the names for the engine and do not appear in either text.
    explicit Sql(QStringView fixed);
    explicit Sql(const QString &fixed)
        : Sql(QStringView(fixed)) {}
    Sql(const char16_t *fixed)
        : Sql(QStringView(fixed)) {}

    static Sql name(const QString &name);
    // A quoted value; the engine receives the text itself.
    static Sql value(const QString &text);
    // A quoted value whose office text is `text` and which the engine receives as `bound`
    // (a whole number for an integer column, a double for a real one).
    static Sql value(const QString &text, const QVariant &bound);
    // What the engine receives for a value: the value itself, an empty text for a null one
    // (an empty text is a value, never NULL).
    static QVariant boundValue(const QVariant &bound);
    // A box's text by the rule QuoteBoxValue: blanks (codes up to 32) trimmed at both ends,
    // a single blank when nothing remains.
    static Sql boxValue(const QString &boxText);
    // A raw number. Throws EngineError when the text is not an optional sign followed by
    // digits with at most one decimal point: nothing else may stand unquoted in a statement.
    static Sql number(const QString &digits);
    static Sql number(qint64 n);
    // Whole numbers between parentheses, "(1,2,3)": the list of an IN.
    static Sql numbers(const QList<qint64> &list);
    // Text that one engine needs and the office's statements do not have (" NULLS FIRST").
    static Sql engineText(const QString &text);
    // Statements given as lines are joined with line breaks.
    static Sql lines(const QList<Sql> &lines);

    Sql &operator+=(const Sql &other);
    // Moves the left side along a chain a + b + c …: each part is copied once.
    friend Sql operator+(Sql a, const Sql &b) {
        a += b;
        return a;
    }

    bool isEmpty() const { return m_parts.isEmpty(); }
    const QList<Part> &parts() const { return m_parts; }
    // The statement as the office writes it.
    QString officeText() const;
    // The quoted values in order, as their office texts.
    QStringList valueTexts() const;

private:
    void appendText(QStringView text);
    QList<Part> m_parts;
};

// Made of implicitly shared members: moved in memory when a statement grows.
Q_DECLARE_TYPEINFO(Sql::Part, Q_RELOCATABLE_TYPE);
