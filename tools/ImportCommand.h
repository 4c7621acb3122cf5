#pragma once

#include <QStringList>

// `kensa import LEGACY [DIR]`: brings the old program's Access file over into DIR/DB.mdb
// (DIR defaults to the current folder), verified table by table, the old file kept.
// `kensa import --list LEGACY`: the file's format, its tables with their rows, and whether
// it holds the tables the program needs. `args` are the words after "import". Returns 0
// done, 1 refused or failed (the reason on stderr, the folder as it was), 2 wrong arguments.
int importLedgerCommand(const QStringList &args);
