#pragma once

#include "Sql.h"

#include <QList>
#include <QString>
#include <QStringList>

// The counting statements of the forms as values: what a statement computes (Count, Sum or
// Avg of a column, each under its alias) and which cases it counts (conditions on columns,
// all of which must hold), in the order and with the blanks and parentheses the forms write.
// A statement's text is exactly the text the office's forms have always sent; its figures
// are computed from the cases by the program (the fast path) or by the engine from that text
// (the per-statement path that defines the forms).
namespace Counting {

enum class Aggregate { Count, Sum, Avg };

// One result column: "Sum(請負金額) as B".
struct Measure {
    Aggregate aggregate;
    QString column;
    QString alias;
};

// The measures of a statement's select list, in order.
using Select = QList<Measure>;

enum class Op { Eq, Lt, Le, Gt, Ge, In };

// One condition with the text around it: lead + column + operator + operand + trail, e.g.
// " AND   (" 年度 "=" 2011 ")". A number stands raw; texts are quoted (one for '=', a list
// for IN). The operator's text is the operator unless the form writes it otherwise
// ("  =").
struct Condition {
    QString lead;
    QString column;
    Op op = Op::Eq;
    QString number;    // a raw number, or empty when the operand is text
    QStringList texts; // the quoted texts: one for '=', several for IN
    QString trail;
    QString opText;              // empty: the operator's own text
    bool columnInParens = false; // "(検査員)=" as form 1-4's row totals write it

    bool isText() const { return number.isEmpty(); }
};

// Conditions with their texts, and text that closes them (appended to the last condition's
// trail). Parts of a statement are built and joined as clauses.
struct Clause {
    QList<Condition> conditions;
    QString closing;

    Clause() = default;
    Clause(const Condition &c)
        : conditions{c} {}
    Clause &operator+=(const Clause &other);
    friend Clause operator+(Clause a, const Clause &b) {
        a += b;
        return a;
    }
};

// Text that closes the conditions before it: close(u")").
Clause close(const QString &text);

// "lead column = number trail" and its kin.
Condition compare(const QString &lead, const QString &column, Op op, const QString &number,
                  const QString &trail = QStringLiteral(")"));
Condition compare(const QString &lead, const QString &column, Op op, qint64 number,
                  const QString &trail = QStringLiteral(")"));
// "lead column='text' trail".
Condition equals(const QString &lead, const QString &column, const QString &text,
                 const QString &trail = QStringLiteral(")"));
// "lead column IN('a','b') trail".
Condition among(const QString &lead, const QString &column, const QStringList &texts,
                const QString &trail = QStringLiteral(")"));

// One counting statement over the ledger.
class Statement {
public:
    Statement() = default;
    Statement(const Select &select)
        : m_select(select) {}

    Statement &operator+=(const Clause &clause);
    // One condition, appended without making a clause of it.
    Statement &operator+=(const Condition &condition);
    friend Statement operator+(Statement s, const Clause &c) {
        s += c;
        return s;
    }
    friend Statement operator+(Statement s, const Condition &c) {
        s += c;
        return s;
    }

    const Select &select() const { return m_select; }
    const QList<Condition> &conditions() const { return m_conditions; }
    // The statement for the engine, and its text as the office writes it.
    Sql sql() const;
    QString text() const { return sql().officeText(); }
    // The position of the measure with that alias in the select list; -1 when none.
    int indexOf(const QString &alias) const;

private:
    Select m_select;
    QList<Condition> m_conditions;
};

// A select list followed by its conditions.
inline Statement operator+(const Select &select, const Clause &c) {
    return Statement(select) + c;
}
inline Statement operator+(const Select &select, const Condition &c) {
    return Statement(select) + c;
}

} // namespace Counting

// Made of implicitly shared members: moved in memory when a list grows.
Q_DECLARE_TYPEINFO(Counting::Measure, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(Counting::Condition, Q_RELOCATABLE_TYPE);
