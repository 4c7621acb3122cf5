/*
 * Builds and runs forms 1-5 and 1-6, which share one table and one row shape. setStatement builds
 * each statement from a select, a pass-month condition, the row's subject and the set's inspection
 * classes. readFigures reads one such statement per Set, giving a row's six figures, and
 * insertLines writes them after the row's texts. calcForm1_5 walks mergedInspectorList and writes
 * thirteen rows per filled entry. calcForm1_6 walks the three trade groups and adds subtotal and
 * total rows. Both start by deleting every row of the table, so each run replaces what the other
 * wrote.
 */
#include "Form1_5.h"

#include "Database.h"
#include "FiscalCalendar.h"
#include "SharedState.h"

using namespace Qt::Literals::StringLiterals;

namespace Form1_5 {

namespace {
using namespace RunConventions;

using Counting::Op;

// Every passed case of the year; monthStatement swaps this for 合格月=month when it is given a month.
const Counting::Condition PassedInYear = Counting::compare(u"WHERE (("_s, u"合格月"_s, Op::Gt, 0);
// These marks label rows: in 月 for form 1-5's year row, and in 検査員 for form 1-6's subtotal and
// total rows, whose 職種区分 gets Filler.
const QString TotalMark = u"<合計>"_s;
const QString SubtotalMark = u"<小計>"_s;
const QString Filler = u"****"_s;

// The closing part that picks the set's inspection classes.
Counting::Condition classPart(Set set) {
    // Completion and Section share the completion classes; setStatement narrows Section further by
    // 契約区分.
    if (set == Set::Intermediate)
        return Counting::among(u" AND ("_s, u"検査区分"_s,
                               {u"出来高検査"_s, u"中間検査"_s, u"部分完成検査"_s}, u"))"_s);
    return Counting::among(u" AND ("_s, u"検査区分"_s, {u"完成検査"_s, u"清算出来高検査"_s},
                           u"))"_s);
}

// select + pass part, then for the section set the contract class, then the row's subject
// (an inspector or a trade; none for the year total), the year and the classes. The
// section statements write two blanks before the subject's "=".
Counting::Statement setStatement(const Counting::Select &select,
                                 const Counting::Condition &passPart, Set set,
                                 const QString &subjectColumn, const QString &subject,
                                 const QString &fiscalYear) {
    // The parts append in the order the text needs: the pass condition, 契約区分 for Section, the
    // subject, the year, then the classes, whose part closes the parentheses.
    Counting::Statement statement = select + passPart;
    if (set == Set::Section)
        statement += Counting::equals(u" AND ("_s, u"契約区分"_s, u"各課執行"_s);
    // An empty subjectColumn drops the subject condition, which makes the whole-year total.
    if (!subjectColumn.isEmpty()) {
        Counting::Condition c = Counting::equals(u" AND ("_s, subjectColumn, subject);
        if (set == Set::Section)
            c.opText = u"  ="_s;
        statement += c;
    }
    return statement + yearPart(fiscalYear, Blanks::One) + classPart(set);
}

// Reads one statement and adds its count A and its amount B.
void readSet(RunContext &context, const Counting::Statement &statement, Figures &figures) {
    // The figures are taken by their aliases A and B rather than by column position.
    const StatementFigures ab = context.read(statement);
    figures.counts.append(ab.at(u"A"_s).text());
    // Only the amount goes through AmountText; the count is kept as the statement gives it.
    figures.amounts.append(AmountText(ab.at(u"B"_s).text()));
}

template <typename StatementOf> Figures readFigures(RunContext &context, StatementOf statementOf) {
    Figures figures;
    // Three statements per row in Sets order, so counts[0] and amounts[0] are the completion
    // set's.
    for (Set set : Sets)
        readSet(context, statementOf(set), figures);
    return figures;
}

// The insert of one row: its texts (月 first when it has one) each on a line of its own,
// then the three counts, then the three amounts.
Sql insertLines(bool withMonth, const QStringList &texts, const Figures &figures) {
    QList<Sql> lines{insertHead(TableName)};
    if (withMonth)
        lines << Sql(u"{月},");
    lines << Sql(u"{検査員},") << Sql(u"{職種区分},") << Sql(u"{完成検査c},{中間検査c},{主管課c},")
          << Sql(u"{完成検査p},{中間検査p},{主管課p}") << Sql(u")") << Sql(u"VALUES (");
    for (const QString &text : texts)
        lines << valueComma(text);
    Sql counts, amounts;
    // Each count ends with a comma because the amounts follow. Only the first two amounts get one,
    // giving a0,a1,a2 before the closing parenthesis.
    for (int i = 0; i < 3; ++i) {
        counts += valueComma(figures.counts.value(i));
        amounts += Sql::value(figures.amounts.value(i)) + (i < 2 ? Sql(u",") : Sql());
    }
    lines << counts << amounts << Sql(u")");
    return Sql::lines(lines);
}
} // namespace

Counting::Statement monthStatement(Set set, int month, const QString &inspector,
                                   const QString &fiscalYear) {
    const Counting::Condition passPart =
        month == 0 ? PassedInYear : Counting::compare(u"WHERE (("_s, u"合格月"_s, Op::Eq, month);
    return setStatement(SelectSumCount, passPart, set, u"検査員"_s, inspector, fiscalYear);
}

Counting::Statement inspectorStatement(Set set, const QString &inspector,
                                       const QString &fiscalYear) {
    return setStatement(SelectCountSum, PassedInYear, set, u"検査員"_s, inspector, fiscalYear);
}

Counting::Statement tradeStatement(Set set, const QString &trade, const QString &fiscalYear) {
    // Matches the case's own 職種区分, so a subtotal counts a case whatever its inspector's row.
    return setStatement(SelectCountSum, PassedInYear, set, u"職種区分"_s, trade, fiscalYear);
}

Counting::Statement totalStatement(Set set, const QString &fiscalYear) {
    // With no subject column, setStatement leaves out the subject condition.
    return setStatement(SelectSumCount, PassedInYear, set, QString(), QString(), fiscalYear);
}

Sql monthRowInsertLines(const QString &month, const QString &inspector, const QString &trade,
                        const Figures &figures) {
    // The texts go in column order 月, 検査員, 職種区分.
    return insertLines(true, {month, inspector, trade}, figures);
}

Sql yearRowInsertLines(const QString &inspector, const QString &trade, const Figures &figures) {
    return insertLines(false, {inspector, trade}, figures);
}

QStringList mergedInspectorList(const Roster &s) {
    const int count = s.count();
    // Entry 0 stays empty so that entry k holds the k-th inspector.
    QStringList merged{QString()};
    for (const TKensain *group : {&s.civil, &s.building, &s.equipment}) {
        // Adding stops once the list holds count names, so names beyond the roster's count are cut
        // off.
        for (int k = 1; k <= group->count && merged.size() <= count; ++k)
            merged.append(group->name(k));
    }
    // Pads with empty entries to count+1. For example, count 5 with two civil, one building and
    // one equipment inspector gives "", c1, c2, b1, e1, "".
    while (merged.size() <= count)
        merged.append(QString());
    return merged;
}

} // namespace Form1_5

void calcForm1_5(RunContext &context) {
    using namespace Form1_5;
    const QString fiscalYear = context.fiscalYear;
    const int maximum = context.roster.count();

    context.progress.begin(maximum);
    const QStringList merged = mergedInspectorList(context.roster);
    context.write(deleteAll(TableName));

    // Starts past the empty entry 0 and skips the padding at the end.
    for (int k = 1; k < merged.size(); ++k) {
        const QString &inspector = merged.at(k);
        if (inspector.isEmpty())
            continue;
        const QString trade = context.roster.tradeOf(inspector);
        // Twelve month rows of three statements each, then the year row: 39 statements and 13 rows
        // per inspector.
        for (int month : FiscalCalendar::Months) {
            context.progress.step();
            const Figures figures = readFigures(context, [&](Set set) {
                return monthStatement(set, month, inspector, fiscalYear);
            });
            context.write(monthRowInsertLines(QString::number(month), inspector, trade, figures));
        }
        const Figures year = readFigures(
            context, [&](Set set) { return monthStatement(set, 0, inspector, fiscalYear); });
        // The year row keeps the month layout and puts TotalMark in 月.
        context.write(monthRowInsertLines(TotalMark, inspector, trade, year));
    }

    context.progress.end();
}

void calcForm1_6(RunContext &context) {
    using namespace Form1_5;
    const Roster &s = context.roster;
    const QString fiscalYear = context.fiscalYear;
    const int maximum = s.count();

    context.progress.begin(maximum);
    context.write(deleteAll(TableName));

    // Unlike the inspector loop, the subtotal runs for a group without inspectors too.
    for (const TKensain *group : {&s.civil, &s.building, &s.equipment}) {
        for (int k = 1; k <= group->count; ++k) {
            const QString inspector = group->name(k);
            context.progress.step();
            const Figures figures = readFigures(
                context, [&](Set set) { return inspectorStatement(set, inspector, fiscalYear); });
            context.write(
                yearRowInsertLines(inspector, context.roster.tradeOf(inspector), figures));
        }
        // The group's trade is that of its last inspector; a group without inspectors
        // looks up the empty entry 0, which gives "未定義" and so, normally, zeros.
        const QString trade = context.roster.tradeOf(group->name(group->count));
        const Figures subtotal =
            readFigures(context, [&](Set set) { return tradeStatement(set, trade, fiscalYear); });
        // The subtotal row puts SubtotalMark in 検査員 and Filler in 職種区分.
        context.write(yearRowInsertLines(SubtotalMark, Filler, subtotal));
    }

    // Three statements without a subject. For example, four inspectors in the groups give 4 + 3 +
    // 1 = 8 rows from 24 statements.
    const Figures total =
        readFigures(context, [&](Set set) { return totalStatement(set, fiscalYear); });
    context.write(yearRowInsertLines(TotalMark, Filler, total));

    context.progress.end();
}
