#pragma once

#include "ImportPlan.h"

#include <optional>

// One figure of one table, taken from the old file and from the new one after the copy.
struct ImportCheck {
    enum class Unit {
        Count,  // rows, IDs
        Amount, // yen, kept in ten-thousandths
        Score,  // grading points, kept in ten-thousandths
    };
    QString table;
    QString measure; // "行数", "最大の ID", "次の ID", "請負金額の合計", "評定合計の合計"
    Unit unit = Unit::Count;
    std::optional<qint64> legacy; // none: the table has no such value (no row)
    std::optional<qint64> copy;

    // True when the new file holds the same value as the old one, or neither has one.
    bool agrees() const { return legacy == copy; }
    // "1,234", "12,345,678", "81,234.5"; "なし" for none.
    static QString text(Unit unit, const std::optional<qint64> &value);
};

struct ImportOutcome {
    ImportPlan plan;
    QList<ImportCheck> checks; // per table, in the program's order
    bool agreed = false;       // every check agreed, and the new file took the name DB.mdb
    QString ledgerPath;        // DIR/DB.mdb
    QString keptLegacyPath;    // where the old file went when it was DIR/DB.mdb itself
};

// Brings the old file `source` (kept at `legacyPath`) over into `dir`/DB.mdb:
// - the new file is made under a temporary name in `dir` with every table and index of
//   the program, and every row of the eleven tables is copied with its ID; each table's
//   numbering continues after its highest ID;
// - then the old file is read again and the figures of every table (rows, highest ID,
//   next ID, the sums of 請負金額 and 評定合計) are compared with the new file's;
// - only when all agree does the new file take the name DB.mdb. When `legacyPath` is that
//   DB.mdb, the old file is first renamed DB(旧形式).mdb (or DB(旧形式2).mdb … when taken).
// The old file's content is never changed. Throws EngineError, with the folder as it was,
// when the plan is not complete, a value does not fit (the message names table, ID and
// column of each), `dir` holds another DB.mdb, or a file cannot be written or renamed.
// When the figures disagree, returns with `agreed` false and the folder as it was.
ImportOutcome importLedger(LegacySource &source, const QString &legacyPath, const QString &dir);

// Brings `source` (an old Access file, or this program's own DB.mdb) into the empty server
// database at `location` by the same copy and the same comparison (of the ledger and the
// master tables; the report tables are each connection's own), all in one transaction:
// the rows keep their IDs and each table numbers on past the highest. Commits only when
// every figure agrees (`agreed`); otherwise, and on any failure (EngineError), the server
// database is left as it was. `ledgerPath` names the server database as shown.
ImportOutcome importLedgerToServer(LegacySource &source, const QString &location);
