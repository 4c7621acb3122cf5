#include "PathCheck.h"

#include "Database.h"
#include "EngineError.h"
#include "Formats.h"

#include <QElapsedTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
class RecordedProgress : public ProgressSink {
public:
    void begin(int maximum) override { events << u"begin %1"_s.arg(maximum); }
    void step() override { events << u"step"_s; }
    void end() override { events << u"end"_s; }
    QStringList events;
};
} // namespace

bool RunOutcome::sameResultAs(const RunOutcome &other) const {
    return table == other.table && progress == other.progress && failure == other.failure;
}

RunOutcome runAndRead(Database &db, const QString &fiscalYear, const Roster &roster,
                      const RunSpec &run, FigurePath path) {
    RunOutcome outcome;
    RecordedProgress progress;
    RunContext context(db, fiscalYear, roster, progress, path);
    TDat dat;
    QElapsedTimer timer;
    timer.start();
    try {
        runAggregation(context, [&](RunContext &c) { run.aggregate(dat, c); });
    } catch (const EngineError &error) {
        outcome.failure = error.message();
    }
    outcome.seconds = double(timer.nsecsElapsed()) / 1e9;
    outcome.progress = progress.events;
    outcome.engineStatements = context.engineStatements;

    ReportTable table(db);
    table.setTableName(run.form().tableName);
    table.open();
    outcome.table = tableLines(table.rows());
    return outcome;
}

QStringList tableLines(const ReportRows &rows) {
    QStringList lines;
    for (const QVariantList &row : rows.rows) {
        QStringList cells;
        for (const QVariant &value : row) {
            // Every binary digit of a fraction counts: seventeen significant digits.
            cells << (value.metaType().id() == QMetaType::Double
                          ? QString::number(value.toDouble(), 'g', 17)
                          : Formats::plainText(value));
        }
        lines << cells.join(u'\t');
    }
    return lines;
}

QList<RunSpec> allMenuRuns(const Roster &roster) {
    QList<RunSpec> runs;
    for (int tab = 0; tab < 3; ++tab) {
        for (int item = 0; item < printTabs().at(tab).items.size(); ++item)
            runs << runsOf(tab, item, roster);
    }
    return runs;
}
