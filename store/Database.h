#pragma once

#include "Rows.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The one connection on WorkDir/DB.mdb (ADOConnection1). Every window reads and writes
// through it. After close() the next read or write opens it again with the same file.
class Database {
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Remembers the file and opens it; throws EngineError when the file cannot be opened
    // or does not exist (the engine would silently make an empty one).
    void open(const QString &filePath);
    // Makes a new, empty file and opens it; throws EngineError when the file already
    // exists or cannot be made. Only the companion makes files.
    void create(const QString &filePath);
    void close();
    bool isOpen() const;
    QString filePath() const { return m_filePath; }

    // Opens the connection again when it was closed; throws EngineError when no file was
    // ever given or the file cannot be opened.
    QSqlDatabase &connection();

    // Executes one statement given as lines (joined with line breaks); no result.
    // Throws EngineError with the engine's text on failure.
    void execLines(const QStringList &lines);
    void exec(const QString &statement);
    // Executes one statement given as lines, as execLines() does, but with its quoted values
    // bound rather than read by the engine: statements that differ only in their quoted
    // values are prepared once. The same rows result; used where many such statements
    // follow one another (the writes of a report run).
    void execLinesBound(const QStringList &lines);
    // Executes one statement with its '?' marks bound to values, in order. Used where the
    // program writes values that are not typed by a clerk (file set-up, import, demo).
    void exec(const QString &statement, const QVariantList &values);

    // Runs a query and returns every row, with the column names of the result.
    using Rows = ::Rows;
    Rows select(const QString &statement);
    Rows select(const QString &statement, const QVariantList &values);

    // Every statement sent since the last clearLog(), before adaptation.
    const QStringList &statementLog() const { return m_log; }
    void clearLog() { m_log.clear(); }
    void setLogging(bool on) { m_logging = on; }

private:
    friend class PreparedStatement;
    friend class Transaction;
    void remember(const QString &statement);
    // Transaction control: not part of the statement log, which holds what the office's
    // operations send.
    void control(const QString &statement);
    QSqlQuery prepared(const QString &statement, const QVariantList &values);

    QString m_connectionName;
    QString m_filePath;
    QSqlDatabase m_db;
    QStringList m_log;
    QHash<QString, QSqlQuery> m_shapes; // prepared statements by their text with '?' marks
    bool m_logging = false;
};

// One statement prepared once and executed many times with different values (rows of a
// new file). Lives no longer than its Database.
class PreparedStatement {
public:
    PreparedStatement(Database &db, const QString &statement);
    // Binds the values to the '?' marks in order and executes; throws EngineError.
    void exec(const QVariantList &values);

private:
    QSqlQuery m_query;
};

// Statements that stand or fall together. The constructor begins the transaction (IMMEDIATE
// takes the file's write lock at once, so that a second program waits here rather than
// between a read and the write that depends on it); commit() ends it; leaving the scope
// without commit() rolls everything back. Throws EngineError when the file is busy for
// longer than the connection waits.
class Transaction {
public:
    enum class Kind { Deferred, Immediate };
    explicit Transaction(Database &db, Kind kind = Kind::Deferred);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Makes the statements since the constructor permanent; throws EngineError when the
    // engine refuses (the transaction is then rolled back).
    void commit();

private:
    Database &m_db;
    bool m_open = false;
};

// A query dataset (ADOQuery_Temp, ADOQuery_Ka): its statement is set and opened, rows are
// visited with first/next/last and columns are read by name.
class Query {
public:
    explicit Query(Database &db)
        : m_db(db) {}

    // Runs the statement and holds its rows, the first of them current; throws EngineError.
    void open(const QString &statement);
    // Forgets the rows.
    void close();
    bool isOpen() const { return m_open; }

    // The number of rows held.
    int recordCount() const { return int(m_rows.rows.size()); }
    // Moves to the first, the following or the last row; eof() is true past the last row
    // and on an empty result.
    void first() { m_pos = 0; }
    void next() { ++m_pos; }
    void last() { m_pos = recordCount() - 1; }
    bool eof() const { return m_pos < 0 || m_pos >= recordCount(); }

    // A column of the current row as text; "" on an empty result or a null.
    QString text(const QString &column) const;
    // A column of the current row as an integer; 0 on an empty result or a null. Throws
    // EngineError when the value is not a whole number.
    qint64 integer(const QString &column) const;
    // A column of the current row as stored; an invalid QVariant on an empty result. All
    // three throw EngineError for a column the result does not have.
    QVariant value(const QString &column) const;

    // The connection the query reads through (not owned).
    Database &database() const { return m_db; }

private:
    Database &m_db;
    Database::Rows m_rows;
    int m_pos = -1;
    bool m_open = false;
};
