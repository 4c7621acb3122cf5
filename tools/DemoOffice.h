#pragma once

#include <QDate>
#include <QString>

// Fills a ledger made by createLedgerFile (a file or a server database) with a believable office:
// inspectors, seal types, numbering definitions and a few hundred cases in each of the fiscal year
// of `today` and the year before, in every state from received to dispatched. Nothing is passed or
// dispatched after `today`. The same `today` always gives the same rows. Everything is
// written in one transaction; on failure nothing is written and EngineError is thrown.
void fillDemo(const QString &path, const QDate &today);
