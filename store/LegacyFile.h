#pragma once

#include <QString>

// The old program kept the ledger in an Access (Jet) database of the same name, DB.mdb. The
// program recognises such a file by its first bytes and points the clerk to the companion's
// conversion; opening it through the engine would only give "file is not a database".

// True when the file begins as an Access database does: "Standard Jet DB" (Access 97 to
// 2003) or "Standard ACE DB" (Access 2007 on) at byte 4. Reads the first bytes only; false
// when the file is missing or cannot be read.
bool isAccessFile(const QString &path);

// The command that converts `path` into this program's DB.mdb in the file's own folder:
// "kensa import DB.mdb" for DB.mdb of the current folder, else with the paths written out.
QString legacyImportCommand(const QString &path);

// Whether the Access file holds the old program's ledger: its catalog names the ledger's
// table 10工事検査台帳, stored as UTF-16 (Access 2000 on) or in the Japanese code page CP932
// (Access 97). Reads the file until the name is found.
bool holdsLedgerTables(const QString &path);

// What the desktop program and `kensa report` say when `path` is still an Access file: the
// file is in the old format, is not opened, and, with the folder named, the command
// `legacyImportCommand(path)` converts it; or, when it holds no ledger, that it is an
// Access file but not a ledger. Lines are separated by '\n'; the command and the folder
// stand on lines of their own.
QString legacyFileMessage(const QString &path);
