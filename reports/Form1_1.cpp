/*
 * Fills the form 1-1 table with counts of cases passed in each month of the fiscal year, one row
 * per trade and then a total row. Each figure comes from a counting statement read through the run
 * context. Each month count and row total is paired with its share of one year total, which is
 * read first. The table is emptied before any row is written.
 */
#include "Form1_1.h"

#include "Database.h"
#include "FiscalCalendar.h"
#include "SharedState.h"

using namespace Qt::Literals::StringLiterals;

namespace Form1_1 {

namespace {
using namespace RunConventions;
const QString TotalMark = u"<合計>"_s;

using Counting::Op;

// The statement's condition after the year, with its own blanks.
Counting::Clause tradePart(const QString &trade) {
    // An empty trade closes the clause with only the parenthesis, so no trade condition applies;
    // the total row relies on this.
    return trade.isEmpty()
               ? Counting::close(u")"_s)
               : Counting::Clause(Counting::equals(u" AND   ("_s, u"職種区分"_s, trade, u"))"_s));
}

// Reads one counting statement and takes A.
FigureValue readCount(RunContext &context, const Counting::Statement &statement) {
    return context.read(statement).at(u"A"_s);
}

// The thirteen figures of one row, months 1 … 12 by calendar and the row total, put in
// the table's order.
QStringList fiscalOrder(const QStringList &byCalendarMonth, const QString &rowTotal) {
    QStringList ordered;
    // The calendar-indexed list is reordered as FiscalCalendar::Months lists the months. That
    // order must match the 4月 … 3月 columns written by insertLines.
    for (int m : FiscalCalendar::Months)
        ordered.append(byCalendarMonth.at(m - 1));
    ordered.append(rowTotal);
    return ordered;
}
} // namespace

Counting::Statement yearTotalStatement(const QString &fiscalYear) {
    // Only a pass month above 0 counts, so cases without a pass month stay out of the total every
    // share divides by.
    return SelectCount + Counting::compare(u"WHERE (("_s, u"合格月"_s, Op::Gt, 0) +
           Counting::compare(u" and ("_s, u"年度"_s, Op::Eq, fiscalYear, u"))"_s);
}

Counting::Statement monthStatement(int month, const QString &fiscalYear, const QString &trade) {
    return SelectCount + Counting::compare(u"WHERE (("_s, u"合格月"_s, Op::Eq, month) +
           yearPart(fiscalYear, Blanks::Three) + tradePart(trade);
}

Counting::Statement rowTotalStatement(const QString &fiscalYear, const QString &trade) {
    return SelectCount + Counting::compare(u"WHERE (("_s, u"合格月"_s, Op::Gt, 0) +
           yearPart(fiscalYear, Blanks::Three) + tradePart(trade);
}

Sql insertLines(const QString &trade, const QStringList &counts, const QStringList &percents) {
    QList<Sql> lines{
        insertHead(TableName),
        Sql(u"{職種区分},"),
        Sql(u"{見出しc},{4月c},{5月c},{6月c},{7月c},{8月c},{9月c},{10月c},{11月c},{12月c},{1月c},{"
            u"2月c},{3月c},{横計c},"),
        Sql(u"{見出しp},{4月p},{5月p},{6月p},{7月p},{8月p},{9月p},{10月p},{11月p},{12月p},{1月p},{"
            u"2月p},{3月p},{横計p}"),
        Sql(u")"),
        Sql(u"VALUES ("),
        valueComma(trade),
        valueComma(u"件数"_s),
    };
    // The values must follow the column list above: trade, the 件数 heading, thirteen counts, the
    // (%) heading, then thirteen shares.
    addMonthValueLines(lines, counts, true);
    lines.append(valueComma(u"(%)"_s));
    addMonthValueLines(lines, percents, false);
    lines.append(Sql(u")"));
    return Sql::lines(lines);
}

} // namespace Form1_1

void TDat::Calc_Form1_1(RunContext &context) {
    using namespace Form1_1;
    const QString fiscalYear = context.fiscalYear;
    const int maximum = context.roster.count();

    context.progress.begin(maximum);
    context.write(deleteAll(TableName));

    // Every share is taken of the same year total.
    const FigureValue yearTotal = readCount(context, yearTotalStatement(fiscalYear));

    // One row: the counts of months 1 … 12 and of the year, with their shares.
    auto writeRow = [&](const QString &trade, const QString &rowName) {
        QStringList counts, percents;
        for (int m = 1; m <= 12; ++m) {
            // Each row reads thirteen statements: one per calendar month, then the row total.
            const FigureValue count = readCount(context, monthStatement(m, fiscalYear, trade));
            counts.append(count.text());
            percents.append(PercentText(count, yearTotal));
        }
        const FigureValue rowTotal = readCount(context, rowTotalStatement(fiscalYear, trade));
        context.write(insertLines(rowName, fiscalOrder(counts, rowTotal.text()),
                                  fiscalOrder(percents, PercentText(rowTotal, yearTotal))));
    };

    for (const QString &trade : Classes::trades) {
        context.progress.step();
        writeRow(trade, trade);
    }
    // The total row passes an empty trade, which drops the trade condition, and is labelled <合計>.
    writeRow(QString(), TotalMark);

    context.progress.end();
}
