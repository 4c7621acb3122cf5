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

// What the desktop program and `kensa report` say when `path` is still an Access file: the
// file is in the old format, is not opened, and `legacyImportCommand(path)` converts it. Lines
// are separated by '\n'.
QString legacyFileMessage(const QString &path);
