#pragma once

#include "ReportCatalog.h"
#include "ReportRun.h"

#include <QString>
#include <QStringList>

class Database;

// One report run with what it left behind, for comparing the fast path with the
// per-statement path.
struct RunOutcome {
    QStringList table;        // the report table after the run, a line of texts per row
    QStringList progress;     // what the run told its progress display
    QString failure;          // the engine's message when the run failed; empty otherwise
    int engineStatements = 0; // statements the fast path left to the engine
    double seconds = 0;       // the aggregation and its writes, committed

    // The same table, the same progress and the same failure.
    bool sameResultAs(const RunOutcome &other) const;
};

// Runs `run` for the fiscal year and roster by the chosen path, as the print menu would
// (one transaction), and reads its report table back in stored order.
RunOutcome runAndRead(Database &db, const QString &fiscalYear, const Roster &roster,
                      const RunSpec &run, FigurePath path);

// A report table's rows as lines of texts, every binary digit of a fraction shown.
QStringList tableLines(const ReportRows &rows);

// Every run of the print menu's tabs 1 to 3 for the roster, the series expanded.
QList<RunSpec> allMenuRuns(const Roster &roster);
