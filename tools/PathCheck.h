#pragma once

#include "ReportCatalog.h"
#include "ReportRun.h"

#include <QString>
#include <QStringList>

class Database;

// One report run with what it left behind, for comparing the fast path with the
// per-statement path.
struct RunOutcome {
    ReportRows rows;            // the report table after the run
    QStringList table;          // the same, a line of texts per row
    QStringList progress;       // what the run told its progress display
    QString failure;            // the engine's message when the run failed; empty otherwise
    int countingStatements = 0; // counting statements the run sent to the engine
    // Every counting statement's text and figures, in the order the run read them.
    QList<QPair<QString, QList<FigureValue>>> figures;
    double seconds = 0; // the aggregation and its writes, committed

    // The same table, the same progress and the same failure: every cell equal, but a
    // fraction, which may differ from the other's by 1e-9 of its size (the engine adds up
    // floating-point numbers; the program adds up exactly).
    bool sameResultAs(const RunOutcome &other) const;
    // The first row (1-based) that is not the same as the other's; 0 when none.
    int firstDifferentRow(const RunOutcome &other) const;
};

// How the figures of two runs of the same form compare, statement by statement: the same
// statements, their figures equal (a fraction within 1e-9 of its size).
struct FigureComparison {
    int statements = 0;      // statements both runs read
    QString firstDifference; // the first statement whose figures differ; empty when none
    bool ok() const { return firstDifference.isEmpty(); }
};
FigureComparison compareFigures(const RunOutcome &reference, const RunOutcome &fast);

// Whether a run records every counting statement with its figures (for compareFigures()),
// or only its table, as the benchmark times it.
enum class Tracing { Figures, TableOnly };

// Runs `run` for the fiscal year and roster by the chosen path, as the print menu would
// (one transaction), and reads its report table back in stored order.
RunOutcome runAndRead(Database &db, const QString &fiscalYear, const Roster &roster,
                      const RunSpec &run, FigurePath path, Tracing tracing = Tracing::Figures);

// A report table's rows as lines of texts, every binary digit of a fraction shown.
QStringList tableLines(const ReportRows &rows);

// Every run of the print menu's tabs 1 to 3 for the roster, the series expanded.
QList<RunSpec> allMenuRuns(const Roster &roster);
