#pragma once

#include <QString>

// Where the ledger of a working folder lives: DB.mdb in the folder, or the server database
// that the folder's kensa.ini names in its [database] section:
//
//     [database]
//     url=postgresql://clerk@ledger-server:5432/kensa
//
// The password never stands there: libpq reads it from the clerk's password file or from
// PGPASSWORD.
struct LedgerLocation {
    QString location; // the file path or the server address; empty when `error` is set
    QString error;    // why the folder names no ledger that may be opened
    bool server = false;
};

// The ledger of `folder`: kensa.ini's server database when it names one, DB.mdb otherwise
// (whether or not the file is there). Both at once is refused with a message naming both,
// and so is a kensa.ini whose url is not a server address or holds a password.
LedgerLocation ledgerLocationIn(const QString &folder);

// The name of the settings file of a folder's server ledger.
inline const QString ServerSettingsFile = QStringLiteral("kensa.ini");
