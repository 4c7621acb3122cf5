#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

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

    // The column of that name; nullptr when the table has none.
    const Column *column(const QString &name) const;
    // The names of the columns in the order the table is made with.
    QStringList columnNames() const;
};

// The eleven tables in the order the file is made: the ledger, the three master tables
// and the seven report tables.
const QList<Table> &tables();
// The table of that name; nullptr when the file has no such table.
const Table *table(const QString &name);

inline const QString LedgerTable = QStringLiteral("10工事検査台帳");

// A table or column name as the engine takes it: bare when it is a plain ASCII word,
// otherwise in brackets ("[10工事検査台帳]", "[4月c]").
QString sqlName(const QString &name);

// "CREATE TABLE …" with the table's columns and their types.
QString createTableStatement(const Table &table);
// "INSERT INTO [table] ([a], [b]) VALUES (?, ?)": a row written with bound values.
QString insertStatement(const QString &table, const QStringList &columns);
// Makes the index unless the file has one of that name already.
QString createIndexStatement(const Table &table, const Index &index);

// Creates every table and index of the definition on an open, empty file, without rows.
void createTables(Database &db);
// Writes the fixed rows of every table (the numbering row of 22諸定義, the seal 市長印,
// the eighteen labelled rows of 41工事成績評定点集計表).
void writeFixedRows(Database &db);

} // namespace Schema

// Creates a new file at `path` with every table, index and fixed row. The folder must
// exist. Throws EngineError when `path` already exists (the file is left untouched) or when
// the file cannot be made (a partly made file is removed again).
void createLedgerFile(const QString &path);

// Adds to an existing file what its definition lacks (the indexes) and returns the names of
// what was added; a file that has everything is left as it is. Changes no row. Throws
// EngineError when the file cannot be opened, a table is missing or the file is busy.
QStringList upgradeLedgerFile(const QString &path);
