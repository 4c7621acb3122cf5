#pragma once

#include <QStringList>

class Database;

// The search's folded texts of the cases (Schema::SearchTable), kept beside the ledger.
namespace SearchIndex {

// The columns of a case the search looks in, in the order their folded texts are kept.
const QStringList &searchedColumns();

// Brings the folded texts up to date: the cases every write since the last time marked (by
// whatever program, through the ledger's triggers) are read and folded again; a ledger
// without the search's tables gets them. Runs in a write transaction of its own. Returns the
// cases folded.
int refresh(Database &db);

} // namespace SearchIndex
