#pragma once

#include <QString>
#include <QStringList>

// `kensa report all [--year FY] [--db FILE] --out DIR [--formats pdf,xlsx,csv] [--force]`:
// every page of the print menu for the fiscal year (the series of tab 2 one page per class
// and inspector, the three scopes of form 3-1) and the three registers of the whole year,
// each written in every format asked for (PDF and xlsx by default) into DIR, named as the
// preview names them. `args` are the words after "all". Returns 0 done, 1 refused or failed
// (the message on stderr; the files written before a failure stay), 2 wrong arguments.
int reportAllCommand(const QStringList &args);

// The command's line in the usage.
QString reportAllSynopsis();
