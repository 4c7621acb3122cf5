#include "Form2_1.h"

#include "Database.h"
#include "EngineError.h"
#include "FiscalCalendar.h"
#include "Formats.h"
#include "SharedState.h"
#include "SqlText.h"

using namespace Qt::Literals::StringLiterals;

namespace Form2_1 {

namespace {
using RunConventions::SelectScores;
const QString TotalMark = u"<合計>"_s;

using RunConventions::gradedTail;
using RunConventions::scoreBandPart;

struct BandResult {
    QString count;
    QString average;
};

// Reads one band's statement and takes its count B and average C.
BandResult readBand(RunContext &context, const QString &statement) {
    const QStringList bc = context.read(statement, {u"B"_s, u"C"_s});
    return {bc.at(0), bc.at(1)};
}
} // namespace

QString bandStatement(const QString &trade, const SummaryBand &band, const QString &fiscalYear) {
    if (trade.isEmpty())
        return SelectScores + u"WHERE ((合格月>0)"_s + scoreBandPart(band) + gradedTail(fiscalYear);
    return SelectScores + u"WHERE ((職種区分="_s + SqlText::quote(trade) + u")"_s +
           scoreBandPart(band) + u" AND (合格月>0)"_s + gradedTail(fiscalYear);
}

QString averageText(const QString &average) {
    const QString text = average.isEmpty() ? u"0.0"_s : average;
    const auto value = Formats::parseFloat(text);
    if (!value)
        throw EngineError(u"'"_s + text + u"' は有効な浮動小数点数ではありません。"_s);
    return Formats::formatNumber(*value, u"0.0"_s);
}

QStringList insertLines(const QString &trade, const QString &count, const QString &average,
                        const QString &lowCount) {
    return {
        u"Insert Into "_s + TableName + u" ("_s,
        u"職種区分,"_s,
        u"件数,"_s,
        u"平均点数,"_s,
        u"内50点未満"_s,
        u")"_s,
        u"VALUES ("_s,
        SqlText::quote(trade) + u","_s,
        SqlText::quote(count) + u","_s + SqlText::quote(average) + u","_s +
            SqlText::quote(lowCount),
        u")"_s,
    };
}

} // namespace Form2_1

void calcForm2_1(RunContext &context) {
    using namespace Form2_1;
    const QString fiscalYear = context.fiscalYear;
    const int maximum = 4;

    context.progress.begin(maximum);
    context.write({u"Delete From "_s + TableName});

    // `trade` empty: the total row, which drops the trade condition.
    auto writeRow = [&](const QString &trade, const QString &rowName) {
        const BandResult all = readBand(context, bandStatement(trade, AllBand, fiscalYear));
        const BandResult low = readBand(context, bandStatement(trade, LowBand, fiscalYear));
        context.write(insertLines(rowName, all.count, averageText(all.average), low.count));
    };

    for (const QString &trade : Classes::trades) {
        context.progress.step();
        writeRow(trade, trade);
    }
    writeRow(QString(), TotalMark);

    context.progress.end();
}
