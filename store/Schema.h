#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "Sql.h"

class Database;

// The office's database file described once: every table with its columns and their types,
// the rows a new file starts with, and the indexes the list and the report runs use. The
// companion makes new files from it, adds what an older file lacks, and brings an old
// Access file over by the same definition; the tests make their files with it too.
namespace Schema {

enum class ColumnType {
    Key,      // ascending and never reused: ordering by ID is the order of registration
    FixedKey, // numbered by whoever inserts the row (the fixed rows of form 2-2)
    Integer,
    Real,
    Text,
};

struct Column {
    QString name;
    ColumnType type;
};

// An index of the program's own: it changes no result, only how fast the engine finds rows.
struct Index {
    QString name;
    QStringList columns;
};

// Rows a new file holds from the start, as values for the columns named.
struct FixedRows {
    QStringList columns;
    QList<QVariantList> rows;
};

struct Table {
    QString name;
    QList<Column> columns;
    QList<Index> indexes;
    FixedRows fixedRows;
    // A report table: every run rewrites it, and on a server each connection has its own.
    bool report = false;

    // The column of that name; nullptr when the table has none.
    const Column *column(const QString &name) const;
    // The names of the columns in the order the table is made with.
    QStringList columnNames() const;
    // Whether the table has an ID of its own (numbered by the engine or fixed), and whether
    // the engine numbers it: the order of registration.
    bool keyed() const;
    bool numbered() const;
};

// The eleven tables in the order the file is made: the ledger, the three master tables
// and the seven report tables.
const QList<Table> &tables();
// The table of that name; nullptr when the file has no such table.
const Table *table(const QString &name);

inline const QString LedgerTable = QStringLiteral("10工事検査台帳");
// The search's folded texts of every case (ID, 年度, 文字列) and the cases to fold again.
inline const QString SearchTable = QStringLiteral("検索文字列");
inline const QString SearchPendingTable = QStringLiteral("検索待ち");

// How the open ledger's tables differ from the program's definition, one line each: a table
// that does not refuse values of another type (not STRICT), a key that is not an integer key,
// a column missing or of another type. Empty when they agree. Tables the file lacks are not
// named here (opening says so where a table is needed).
QStringList definitionDifferences(Database &db);
// The message of a ledger opened for reading only because of those differences: what
// differs, and the companion's command that rebuilds the file into the program's definition.
QString readOnlyMessage(const QString &shownLocation, const QStringList &differences);

// A value typed as text, as a column of that type stores it: a whole number for an integer
// column, a double for a real one, the text itself for a text column. Blanks around a
// number are ignored; a number in an integer column may be written with a point or an
// exponent when its value is whole ("5.0"). Throws EngineError naming the table and column
// when the text is not such a number: the write then fails as a whole, on every engine
// alike.
QVariant storedValue(const QString &table, const Column &column, const QString &text);
// The same for a column named by table and column.
QVariant storedValue(const QString &table, const QString &column, const QString &text);

// "INSERT INTO table (a, b) VALUES (?, ?)": a row written with values given when it runs
// (a PreparedStatement).
Sql insertStatement(const QString &table, const QStringList &columns);

// Creates every table and index of the definition on an open, empty ledger, without rows
// (on a server without the report tables, which each connection makes for itself).
void createTables(Database &db);
// The report tables of the definition.
QList<Table> reportTables();
// Writes the fixed rows of every table (the numbering row of 22諸定義, the seal 市長印,
// the eighteen labelled rows of 41工事成績評定点集計表).
void writeFixedRows(Database &db);
// The same for the report tables only.
void writeReportFixedRows(Database &db);

} // namespace Schema

// Creates a new ledger at `location` (a file path) with every table, index and fixed row.
// The folder must exist. Throws EngineError when `location` already exists (the file is left
// untouched) or when the ledger cannot be made (a partly made file is removed again).
void createLedgerFile(const QString &location);

// Adds to an existing ledger what its definition lacks (the indexes) and returns the names
// of what was added; a ledger that has everything is left as it is. Changes no row. Throws
// EngineError when it cannot be opened, a table is missing or the ledger is busy.
QStringList upgradeLedgerFile(const QString &location);
// Makes the search's tables and triggers in a ledger that lacks them (a file of an older
// version of the program), every case marked to be read; inside the caller's transaction.
void createSearchTables(Database &db);
