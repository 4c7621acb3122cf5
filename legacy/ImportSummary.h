#pragma once

#include "LegacyImport.h"

#include <QPair>

// The texts the companion prints about an old file, in columns that line up on a console
// (a Japanese character takes two columns).

// `kensa import --list`: the file's tables with their rows (the count of each), then
// whether the program's tables are all there, and what would stay behind.
QStringList listingLines(const QList<QPair<QString, qint64>> &tableRows, const ImportPlan &plan);

// After an import: what stayed behind (tables and columns the program does not use), then
// per table the figures of the old file and of the new one side by side, each marked
// 一致 (agree) or 不一致 (differ).
QStringList summaryLines(const ImportOutcome &outcome);
