/*
 * Runs one report form and keeps everything the run left behind, so that two runs of the same form
 * by different figure paths can be compared. The outcome holds the report table as rows and as
 * text lines, the progress calls, any engine failure, the count of counting statements and, when
 * traced, each statement's figures. Fractions count as the same when they lie within a relative
 * 1e-9 of each other; every other value must match as plain text.
 */
#include "PathCheck.h"

#include "Database.h"
#include "EngineError.h"
#include "Formats.h"

#include <QElapsedTimer>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
// Keeps each progress call as a text such as "begin 12", "step" or "end", so two runs' progress
// compares as plain string lists.
class RecordedProgress : public ProgressSink {
public:
    void begin(int maximum) override { events << u"begin %1"_s.arg(maximum); }
    void step() override { events << u"step"_s; }
    void end() override { events << u"end"_s; }
    QStringList events;
};
} // namespace

namespace {
// Two fractions as the same figure: within 1e-9 of their size.
bool closeEnough(double x, double y) {
    // The exact test comes first because equal infinities give NaN when subtracted. For example,
    // 1.0 and 1.0000000005 differ by 5e-10, within 1e-9, so they match.
    return x == y || std::fabs(x - y) <= 1e-9 * std::max(std::fabs(x), std::fabs(y));
}
} // namespace

bool sameFigure(const QVariant &a, const QVariant &b) {
    const bool aReal = a.metaType().id() == QMetaType::Double;
    const bool bReal = b.metaType().id() == QMetaType::Double;
    if (aReal && bReal)
        return closeEnough(a.toDouble(), b.toDouble());
    // A double never equals a non-double, even when both print the same text.
    return a.isNull() == b.isNull() && Formats::plainText(a) == Formats::plainText(b) &&
           aReal == bReal;
}

int RunOutcome::firstDifferentRow(const RunOutcome &other) const {
    // Rows are walked up to the longer table, and a row missing on one side counts as a
    // difference: 3 rows against 5 gives 4.
    const int n = std::max(rows.rowCount(), other.rows.rowCount());
    for (int r = 0; r < n; ++r) {
        if (r >= rows.rowCount() || r >= other.rows.rowCount())
            return r + 1;
        const QVariantList &x = rows.rows.at(r);
        const QVariantList &y = other.rows.rows.at(r);
        if (x.size() != y.size())
            return r + 1;
        for (int c = 0; c < x.size(); ++c) {
            if (!sameFigure(x.at(c), y.at(c)))
                return r + 1;
        }
    }
    return 0;
}

bool RunOutcome::sameResultAs(const RunOutcome &other) const {
    return firstDifferentRow(other) == 0 && progress == other.progress && failure == other.failure;
}

RunOutcome runAndRead(Database &db, const QString &fiscalYear, const Roster &roster,
                      const RunSpec &run, FigurePath path, Tracing tracing) {
    RunOutcome outcome;
    RecordedProgress progress;
    RunContext context(db, fiscalYear, roster, progress, path);
    // With TableOnly the trace stays unset, so figures stays empty and the run does no
    // per-statement recording.
    if (tracing == Tracing::Figures)
        context.trace = &outcome.figures;
    TDat dat;
    QElapsedTimer timer;
    timer.start();
    try {
        runAggregation(context, [&](RunContext &c) { run.aggregate(dat, c); });
    } catch (const EngineError &error) {
        outcome.failure = error.message();
    }
    // The time covers the aggregation only and is taken whether the run ended normally or threw.
    outcome.seconds = double(timer.nsecsElapsed()) / 1e9;
    outcome.progress = progress.events;
    outcome.countingStatements = context.countingStatements();

    // The table is read even after a failure, so a failed run's partial table is compared too.
    ReportTable table(db);
    table.setTableName(run.form().tableName);
    table.open();
    outcome.rows = table.rows();
    outcome.table = tableLines(outcome.rows);
    return outcome;
}

FigureComparison compareFigures(const RunOutcome &reference, const RunOutcome &fast) {
    FigureComparison c;
    // Only the shorter list is compared. With 10 and 12 statements, statements is 10, the message
    // names both counts, and the loop never runs.
    c.statements = int(std::min(reference.figures.size(), fast.figures.size()));
    if (reference.figures.size() != fast.figures.size())
        c.firstDifference = u"the runs read %1 and %2 statements"_s.arg(reference.figures.size())
                                .arg(fast.figures.size());
    for (int i = 0; i < c.statements && c.firstDifference.isEmpty(); ++i) {
        const auto &[text, ref] = reference.figures.at(i);
        const auto &[fastText, mine] = fast.figures.at(i);
        if (text != fastText || ref.size() != mine.size()) {
            c.firstDifference = text + u" / "_s + fastText;
            break;
        }
        for (int k = 0; k < ref.size(); ++k) {
            const FigureValue &r = ref.at(k);
            const FigureValue &f = mine.at(k);
            // This break leaves only the inner loop; the outer loop stops because firstDifference
            // is no longer empty.
            if (r.isNull() != f.isNull() || !closeEnough(r.toDouble(), f.toDouble())) {
                c.firstDifference = text + u": "_s + r.text() + u" / "_s + f.text();
                break;
            }
        }
    }
    return c;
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
    // Indexes 0 to 2 are the menu's tabs 1 to 3, each item expanded to its runs for the roster.
    for (int tab = 0; tab < 3; ++tab) {
        for (int item = 0; item < printTabs().at(tab).items.size(); ++item)
            runs << runsOf(tab, item, roster);
    }
    return runs;
}
