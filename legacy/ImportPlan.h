#pragma once

#include "LegacySource.h"
#include "Schema.h"

// How one table of the program meets the same table in an old file.
struct TableMatch {
    const Schema::Table *table = nullptr; // the program's table
    QString legacyName;                   // its name in the old file
    QList<LegacyColumn> legacyColumns;    // the old table's columns, in the file's order
    QList<int> sources;         // per column of `table`: index into legacyColumns, -1 missing
    QStringList missingColumns; // columns the program needs that the old table lacks
    QStringList unknownColumns; // old columns the program does not know: not copied
};

// The old file's tables and columns set against the program's eleven tables; no row read.
struct ImportPlan {
    QString format;            // "Jet 3", "Jet 4"
    QList<TableMatch> tables;  // the program's tables found in the file, in the program's order
    QStringList missingTables; // the program's tables the file lacks
    QStringList otherTables;   // the file's tables the program does not use: not copied

    // Every table and every column the program needs is there.
    bool complete() const;
    // Why the file cannot be brought over, one line a reason; empty when complete().
    QStringList problems() const;
};

// Reads the table and column lists of `source`. Names are matched as Access matches them,
// without regard to the case of Latin letters. Throws EngineError when the file cannot be
// read.
ImportPlan planImport(LegacySource &source);
