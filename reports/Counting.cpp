/*
 * Renders Counting statements as SQL text and joins their parts. Every condition carries the text
 * around it, so Statement::sql concatenates the measures, the ledger table, and each condition's
 * lead, column, operator, operand and trail verbatim. Any blank, keyword or parenthesis must
 * therefore be inside those texts. Clause joining moves pending closing text onto the trail of the
 * condition before it, or onto the lead of the next condition when none precedes it.
 */
#include "Counting.h"

#include "Schema.h"

using namespace Qt::Literals::StringLiterals;

namespace Counting {

namespace {
QString operatorText(Op op) {
    switch (op) {
    case Op::Eq:
        return u"="_s;
    case Op::Lt:
        return u"<"_s;
    case Op::Le:
        return u"<="_s;
    case Op::Gt:
        return u">"_s;
    case Op::Ge:
        return u">="_s;
    case Op::In:
        // The opening parenthesis belongs to the operator's text; sql writes the closing one after
        // the list.
        return u" IN("_s;
    }
    return QString();
}

QString aggregateText(Aggregate a) {
    switch (a) {
    case Aggregate::Count:
        return u"Count("_s;
    case Aggregate::Sum:
        return u"Sum("_s;
    case Aggregate::Avg:
        return u"Avg("_s;
    }
    return QString();
}
} // namespace

Clause &Clause::operator+=(const Clause &other) {
    conditions.reserve(qMax<qsizetype>(4, conditions.size() + other.conditions.size()));
    // The pending closing text of this clause goes onto its own last condition first. For example,
    // in (a + close(")")) + b, the ")" ends a's trail.
    if (!closing.isEmpty() && !conditions.isEmpty()) {
        conditions.last().trail += closing;
        closing.clear();
    }
    for (const Condition &c : other.conditions) {
        conditions.append(c);
        // Reached only when this clause had closing text but no condition to carry it. That text
        // then opens the other clause's first condition.
        if (!closing.isEmpty()) {
            // Closing text before any condition of this clause opens the next one.
            conditions.last().lead.prepend(closing);
            closing.clear();
        }
    }
    // The other clause's closing text stays pending until a later join or a Statement consumes it.
    closing += other.closing;
    return *this;
}

Clause close(const QString &text) {
    Clause c;
    c.closing = text;
    return c;
}

Condition compare(const QString &lead, const QString &column, Op op, const QString &number,
                  const QString &trail) {
    Condition c;
    c.lead = lead;
    c.column = column;
    c.op = op;
    c.number = number;
    c.trail = trail;
    return c;
}

Condition compare(const QString &lead, const QString &column, Op op, qint64 number,
                  const QString &trail) {
    return compare(lead, column, op, QString::number(number), trail);
}

Condition equals(const QString &lead, const QString &column, const QString &text,
                 const QString &trail) {
    Condition c;
    c.lead = lead;
    c.column = column;
    c.texts = {text};
    c.trail = trail;
    return c;
}

Condition among(const QString &lead, const QString &column, const QStringList &texts,
                const QString &trail) {
    Condition c;
    c.lead = lead;
    c.column = column;
    c.op = Op::In;
    c.texts = texts;
    c.trail = trail;
    return c;
}

Statement &Statement::operator+=(const Clause &clause) {
    // A statement has a handful of conditions: room for them at once.
    m_conditions.reserve(qMax<qsizetype>(8, m_conditions.size() + clause.conditions.size()));
    for (const Condition &c : clause.conditions)
        m_conditions.append(c);
    // The closing text joins the last condition held so far, even one from an earlier clause. On a
    // statement with no conditions, the closing text is dropped.
    if (!clause.closing.isEmpty() && !m_conditions.isEmpty())
        m_conditions.last().trail += clause.closing;
    return *this;
}

Statement &Statement::operator+=(const Condition &condition) {
    m_conditions.reserve(qMax<qsizetype>(8, m_conditions.size() + 1));
    m_conditions.append(condition);
    return *this;
}

int Statement::indexOf(const QString &alias) const {
    for (int i = 0; i < m_select.size(); ++i) {
        if (m_select.at(i).alias == alias)
            return i;
    }
    return -1;
}

Sql Statement::sql() const {
    Sql s(u"SELECT ");
    for (int i = 0; i < m_select.size(); ++i) {
        const Measure &m = m_select.at(i);
        if (i > 0)
            s += Sql(u",");
        s += Sql(aggregateText(m.aggregate)) + Sql::name(m.column) + Sql(u") as ") +
             Sql::name(m.alias);
    }
    // Only one blank follows the table name; everything after it comes from the conditions' own
    // leads.
    s += Sql(u" FROM ") + Sql::name(Schema::LedgerTable) + Sql(u" ");
    for (const Condition &c : m_conditions) {
        s += Sql(c.lead);
        if (c.columnInParens)
            s += Sql(u"(") + Sql::name(c.column) + Sql(u")");
        else
            s += Sql::name(c.column);
        // A non-empty opText replaces the operator's text entirely, as in the "  =" some forms
        // write.
        s += Sql(c.opText.isEmpty() ? operatorText(c.op) : c.opText);
        // An empty number marks a text operand, so numeric conditions must carry their number as
        // non-empty text.
        if (!c.isText()) {
            s += Sql::number(c.number);
        } else if (c.op == Op::In) {
            for (int i = 0; i < c.texts.size(); ++i)
                s += (i > 0 ? Sql(u",") : Sql()) + Sql::value(c.texts.at(i));
            s += Sql(u")");
        } else {
            s += Sql::value(c.texts.value(0));
        }
        s += Sql(c.trail);
    }
    return s;
}

} // namespace Counting
