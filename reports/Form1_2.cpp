/*
 * Builds form 1-2's counting statements and inserts, and runs them. calcForm1_2 empties the table,
 * then reads and writes one row for each inspector of the civil, building and equipment groups. It
 * closes each non-empty group with a subtotal row and the run with a total row. readRow takes a
 * callback that makes the statement for one figure and month, so the inspector, trade and total
 * statements share one way of reading and ordering a row. They differ only in their last condition
 * and in the blanks before the year part.
 */
#include "Form1_2.h"

#include "Database.h"
#include "FiscalCalendar.h"
#include "SharedState.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace Form1_2 {

namespace {

using namespace RunConventions;
// The 見出しc and 見出しp values of every row, which head its counts and its amounts.
const QString CountMark = u"件数"_s;
const QString AmountMark = u"金額"_s;
// The total row puts TotalMark in 検査員 and TotalFiller in 職種区分. A subtotal row puts its trade in
// 検査員 and SubtotalMark in 職種区分.
const QString TotalMark = u"<合計>"_s;
const QString TotalFiller = u"****"_s;
const QString SubtotalMark = u"小計"_s;

using Counting::Op;

// 合格月>0 takes every passed case of the year for the WholeYear column. A month is compared for
// equality, e.g. 合格月=4 for April.
Counting::Condition monthPart(int month) {
    return month == WholeYear ? Counting::compare(u"WHERE (("_s, u"合格月"_s, Op::Gt, 0)
                              : Counting::compare(u"WHERE (("_s, u"合格月"_s, Op::Eq, month);
}

// Amounts add up the completion-type inspections only.
Counting::Clause figurePart(Figure figure) {
    // Count statements add nothing here, so a count and an amount of the same cell differ only in
    // this part.
    return figure == Figure::Amount ? Counting::Clause(completionTypesPart(u")"_s))
                                    : Counting::Clause();
}

// One row's thirteen counts and thirteen amounts, read month 1 … 12 by calendar and then
// for the year, and put in the table's order (April … March, year).
RowFigures readRow(RunContext &context,
                   const std::function<Counting::Statement(Figure, int)> &statement) {
    // Indexed by calendar month 1 … 12 and by WholeYear for the year. The statements are sent in
    // this order: twelve counts, twelve amounts, the year's count, then the year's amount.
    QString counts[13], amounts[13];
    for (int m = 1; m <= 12; ++m)
        counts[m] = readFigure(context, Figure::Count, statement(Figure::Count, m));
    for (int m = 1; m <= 12; ++m)
        amounts[m] = readFigure(context, Figure::Amount, statement(Figure::Amount, m));
    counts[WholeYear] = readFigure(context, Figure::Count, statement(Figure::Count, WholeYear));
    amounts[WholeYear] = readFigure(context, Figure::Amount, statement(Figure::Amount, WholeYear));

    RowFigures row;
    // Months gives the table's order, so with April first counts[4] becomes the row's first count.
    // The year's figure goes last, into 横計.
    for (int m : FiscalCalendar::Months) {
        row.counts.append(counts[m]);
        row.amounts.append(amounts[m]);
    }
    row.counts.append(counts[WholeYear]);
    row.amounts.append(amounts[WholeYear]);
    return row;
}

} // namespace

Counting::Statement inspectorStatement(Figure figure, int month, const QString &fiscalYear,
                                       const QString &inspector) {
    // Three blanks before the year part for every month and the year. The inspector is matched by
    // name only, with no trade condition.
    return SelectCountSum + monthPart(month) + yearPart(fiscalYear, Blanks::Three) +
           figurePart(figure) + Counting::equals(u" AND ("_s, u"検査員"_s, inspector, u"))"_s);
}

Counting::Statement tradeStatement(Figure figure, int month, const QString &fiscalYear,
                                   const QString &trade) {
    // Only the year's amount has three blanks before its year part.
    const Blanks blanks =
        month == WholeYear && figure == Figure::Amount ? Blanks::Three : Blanks::One;
    // Matches the case's own 職種区分, so a subtotal can differ from the sum of its group's inspector
    // rows.
    return SelectCountSum + monthPart(month) + yearPart(fiscalYear, blanks) + figurePart(figure) +
           Counting::equals(u" AND ("_s, u"職種区分"_s, trade, u"))"_s);
}

Counting::Statement totalStatement(Figure figure, int month, const QString &fiscalYear) {
    // No subject condition: only the month, the year and, for amounts, the inspection classes
    // narrow the cases.
    return SelectCountSum + monthPart(month) + yearPart(fiscalYear, Blanks::Three) +
           figurePart(figure) + Counting::close(u")"_s);
}

Sql insertLines(const QString &inspector, const QString &trade, const QStringList &counts,
                const QStringList &amounts) {
    // Names 検査員, 職種区分 and the 28 figure columns, then opens the values with the inspector, the
    // trade and the count heading.
    QList<Sql> lines{
        insertHead(TableName),
        Sql(u"{検査員},"),
        Sql(u"{職種区分},"),
        Sql(u"{見出しc},{4月c},{5月c},{6月c},{7月c},{8月c},{9月c},{10月c},{11月c},{12月c},{1月c},{"
            u"2月c},{3月c},{横計c},"),
        Sql(u"{見出しp},{4月p},{5月p},{6月p},{7月p},{8月p},{9月p},{10月p},{11月p},{12月p},{1月p},{"
            u"2月p},{3月p},{横計p}"),
        Sql(u")"),
        Sql(u"VALUES ("),
        valueComma(inspector),
        valueComma(trade),
        valueComma(CountMark),
    };
    // The counts are followed by the amount heading and the amounts by the closing parenthesis;
    // this is the only difference between the two calls.
    addMonthValueLines(lines, counts, true);
    lines.append(valueComma(AmountMark));
    addMonthValueLines(lines, amounts, false);
    lines.append(Sql(u")"));
    return Sql::lines(lines);
}

} // namespace Form1_2

void calcForm1_2(RunContext &context) {
    using namespace Form1_2;
    const Roster &state = context.roster;
    const QString fiscalYear = context.fiscalYear;
    // The progress maximum is the roster's count, while steps come only from the inspector rows of
    // the three groups.
    const int maximum = state.count();

    auto writeRow = [&](const QString &inspector, const QString &trade, const RowFigures &row) {
        context.write(insertLines(inspector, trade, row.counts, row.amounts));
    };

    context.progress.begin(maximum);
    // Every row is deleted before the first insert, so the table holds only this run's rows.
    context.write(deleteAll(TableName));

    // Civil, building and equipment inspectors, each group closed by its trade's subtotal;
    // an inspector of any other trade is in no group and counts only in the total row.
    for (const TKensain *group : {&state.civil, &state.building, &state.equipment}) {
        // Names are 1-based. A group with no inspectors writes neither inspector rows nor a
        // subtotal.
        const int n = group->count;
        for (int k = 1; k <= n; ++k) {
            const QString name = group->name(k);
            context.progress.step();
            writeRow(name, context.roster.tradeOf(name),
                     readRow(context, [&](Figure figure, int month) {
                         return inspectorStatement(figure, month, fiscalYear, name);
                     }));
            // The subtotal follows the group's last inspector and takes that inspector's trade as
            // the group's.
            if (k == n) {
                // The subtotal counts the cases of the group's trade, whoever inspected them.
                const QString trade = context.roster.tradeOf(name);
                writeRow(trade, SubtotalMark, readRow(context, [&](Figure figure, int month) {
                             return tradeStatement(figure, month, fiscalYear, trade);
                         }));
            }
        }
    }

    // The total row comes last. For example, three civil and two building inspectors give
    // 3+1+2+1+1 = 8 rows and 8 × 26 = 208 statements.
    writeRow(TotalMark, TotalFiller, readRow(context, [&](Figure figure, int month) {
                 return totalStatement(figure, month, fiscalYear);
             }));

    context.progress.end();
}
