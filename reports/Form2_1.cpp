/*
 * Fills the grading summary table. calcForm2_1 empties the table, then writes one row per trade in
 * Classes::trades and a final total row. For each row, bandStatement builds the query for two
 * score bands, readBand reads it, and insertLines builds the insert. A row holds the count and
 * average of AllBand and the count of LowBand. averageText turns a null average into "0.0".
 * Progress steps only inside the trade loop.
 */
#include "Form2_1.h"

#include "Database.h"
#include "EngineError.h"
#include "FiscalCalendar.h"
#include "Formats.h"
#include "SharedState.h"

using namespace Qt::Literals::StringLiterals;
using namespace RunConventions;

namespace Form2_1 {

namespace {
using RunConventions::SelectScores;
// Trade cell of the total row, written in place of the empty trade that bandStatement reads as
// every trade.
const QString TotalMark = u"<合計>"_s;

using RunConventions::gradedTail;
using RunConventions::scoreBandPart;

using Counting::Op;

// The two figures one band yields. The count stays text, and the average stays a FigureValue so
// averageText can still tell a null average from a formatted one.
struct BandResult {
    QString count;
    FigureValue average;
};

// Reads one band's statement and takes its count B and average C.
BandResult readBand(RunContext &context, const Counting::Statement &statement) {
    // The result is keyed by letter: B carries the count and C the average.
    const StatementFigures bc = context.read(statement);
    return {bc.at(u"B"_s).text(), bc.at(u"C"_s)};
}
} // namespace

Counting::Statement bandStatement(const QString &trade, const SummaryBand &band,
                                  const QString &fiscalYear) {
    // An empty trade drops the 職種区分 equality, so the pass-month test opens the condition and the
    // count spans every trade. Otherwise the pass-month test follows the band part.
    if (trade.isEmpty())
        return SelectScores + Counting::compare(u"WHERE (("_s, u"合格月"_s, Op::Gt, 0) +
               scoreBandPart(band) + gradedTail(fiscalYear);
    return SelectScores + Counting::equals(u"WHERE (("_s, u"職種区分"_s, trade) +
           scoreBandPart(band) + Counting::compare(u" AND ("_s, u"合格月"_s, Op::Gt, 0) +
           gradedTail(fiscalYear);
}

QString averageText(const FigureValue &average) {
    // A null average (no case in the band) is written as the literal "0.0" rather than formatted.
    return average.isNull() ? u"0.0"_s : average.format(u"0.0"_s);
}

Sql insertLines(const QString &trade, const QString &count, const QString &average,
                const QString &lowCount) {
    // Values follow the column list in order: trade, count, average, low count. Only the last
    // value has no trailing comma, so the VALUES list closes cleanly.
    return Sql::lines({
        insertHead(TableName),
        Sql(u"{職種区分},"),
        Sql(u"{件数},"),
        Sql(u"{平均点数},"),
        Sql(u"{内50点未満}"),
        Sql(u")"),
        Sql(u"VALUES ("),
        valueComma(trade),
        valueComma(count) + valueComma(average) + Sql::value(lowCount),
        Sql(u")"),
    });
}

} // namespace Form2_1

void calcForm2_1(RunContext &context) {
    using namespace Form2_1;
    const QString fiscalYear = context.fiscalYear;
    // Progress maximum. Steps come only from the trade loop, so the total row adds none.
    const int maximum = 4;

    context.progress.begin(maximum);
    // The table is emptied before any band is read, so each run rebuilds every row.
    context.write(deleteAll(TableName));

    // `trade` empty: the total row, which drops the trade condition.
    auto writeRow = [&](const QString &trade, const QString &rowName) {
        // Both bands are read before the insert, so each row costs two reads and one write.
        const BandResult all = readBand(context, bandStatement(trade, AllBand, fiscalYear));
        const BandResult low = readBand(context, bandStatement(trade, LowBand, fiscalYear));
        context.write(insertLines(rowName, all.count, averageText(all.average), low.count));
    };

    for (const QString &trade : Classes::trades) {
        context.progress.step();
        writeRow(trade, trade);
    }
    // The total row is written last, with an empty trade and TotalMark as its trade cell.
    writeRow(QString(), TotalMark);

    context.progress.end();
}
