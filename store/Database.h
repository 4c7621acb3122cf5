#pragma once

#include "Dialect.h"
#include "Rows.h"
#include "Sql.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

// The one connection on the ledger (ADOConnection1): DB.mdb of the working folder, or a
// server database. Every window reads and writes through it. After close() the next read or
// write opens it again at the same location.
class Database {
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Remembers the location (a file path or a server address) and opens it; throws
    // EngineError when it cannot be opened or holds no ledger (a file that does not exist is
    // never made by opening it).
    void open(const QString &location);
    // Makes a new, empty ledger location and opens it; throws EngineError when one is there
    // already or it cannot be made. Only the companion makes ledgers.
    void create(const QString &location);
    void close();
    bool isOpen() const;
    // Why no location was opened (the folder's DB.mdb is the old program's file, …): what
    // every later read or write says instead of naming no database.
    void setUnopenedReason(const QString &reason) { m_unopenedReason = reason; }
    // Why the open ledger is for reading only (a file whose tables differ from the
    // program's: see Dialect::prepareSession); empty when it may be written. A write of the
    // ledger's own tables then fails with this text.
    QString readOnlyReason() const { return m_readOnlyReason; }
    void setReadOnlyReason(const QString &reason) { m_readOnlyReason = reason; }
    QString location() const { return m_location; }
    // The location as the clerk reads it.
    QString shownLocation() const;

    // The engine's dialect; the embedded file's until a location is given.
    const Dialect &dialect() const { return *m_dialect; }

    // Opens the connection again when it was closed; throws EngineError when no location was
    // ever given or it cannot be opened.
    QSqlDatabase &connection();

    // Executes one statement; no result. Throws EngineError with the engine's text.
    void exec(const Sql &statement);
    // Runs a query and returns every row, with the column names of the result.
    using Rows = ::Rows;
    Rows select(const Sql &statement);
    // Executes an insert into a keyed table and returns the new row's ID, as the insert
    // itself gives it back.
    qint64 insertReturningId(const Sql &insert);
    // Inserts rows into a table in order, many rows to a statement: what one insert per row
    // would write, with a fraction of the statements (on a server, of the round trips). Each
    // row holds a value per column, bound as Sql::value binds it. When a row is refused, the rows
    // before it stay written and the failure is thrown as that row's own insert gives it. Runs
    // inside a transaction.
    void insertRows(const QString &table, const QStringList &columns,
                    const QList<QVariantList> &rows);

    // Inside a write transaction: makes every other writer of the table wait until the
    // transaction ends (nothing more on an engine whose write transaction already does).
    void lockTable(const QString &table);

    // A statement in the engine's own words, with '?' marks bound to the values in order:
    // for the dialect, and for set-up that only one engine knows.
    void execNative(const QString &statement, const QVariantList &values = {});
    Rows selectNative(const QString &statement, const QVariantList &values = {});

    // The number of queries (statements that give rows) run on this connection so far.
    int readCount() const { return m_reads; }

    // Every statement sent since the last clearLog(), in its office text.
    const QStringList &statementLog() const { return m_log; }
    void clearLog() { m_log.clear(); }
    void setLogging(bool on) { m_logging = on; }

    // The failure the engine's error means, as EngineError. A lost server connection is
    // closed here, so that the next statement connects again, and said in the clerk's words.
    EngineError failure(const QSqlError &error);
    // The sessions opened on this connection so far: a new one after a lost connection tells
    // the windows to read their lists again and subscribe again to announcements.
    int sessions() const { return m_sessions; }
    static inline const QString ConnectionLostMessage =
        QStringLiteral("サーバに接続できません（サーバが止まったか、接続が切れました）。\r"
                       "この操作では何も書き込んでいません。次の操作で接続し直します。");

private:
    friend class PreparedStatement;
    friend class Transaction;
    // Runs one statement. Inside a KeepWritten transaction on an engine where a failure ends
    // the transaction, the statements that wrote are kept in order, and a failure is noted:
    // the commit then writes them again in a fresh transaction.
    template <typename Run> auto journaled(const Dialect::Rendered *write, Run &&run);
    bool journaling() const;
    int m_keepWritten = 0;
    QList<Dialect::Rendered> m_journal;
    bool m_journalFailed = false;
    int m_sessions = 0;
    void remember(const Sql &statement);
    // Transaction control: not part of the statement log, which holds what the office's
    // operations send.
    void control(const QString &statement);
    // Executes a rendered statement on the connection, outside the journal; and inside it.
    void execRendered(const Dialect::Rendered &r);
    void execJournaled(const Dialect::Rendered &r);
    // A query prepared for the engine's text, bound to the values; prepared statements are
    // kept by their text, so that statements that differ only in their values are prepared
    // once.
    QSqlQuery &prepared(const QString &text, const QVariantList &values);

    QString m_connectionName;
    QString m_location;
    QString m_unopenedReason;
    QString m_readOnlyReason;
    std::unique_ptr<Dialect> m_dialect;
    QSqlDatabase m_db;
    QStringList m_log;
    QHash<QString, QSqlQuery> m_shapes;
    bool m_logging = false;
    int m_reads = 0;
};

// One statement prepared once and executed many times with different values (rows of a
// new ledger). Its Value parts are the places the values go, in order. Lives no longer than
// its Database.
class PreparedStatement {
public:
    PreparedStatement(Database &db, const Sql &statement);
    // Binds the values in order and executes; throws EngineError.
    void exec(const QVariantList &values);

private:
    Database &m_db;
    QSqlQuery m_query;
};

// Statements that stand or fall together. The constructor begins the transaction; a write
// transaction holds the ledger's write lock from the start, so that a second program waits
// here rather than between a read and the write that depends on it. commit() ends it;
// leaving the scope without commit() rolls everything back. Throws EngineError when the
// ledger is busy for longer than the connection waits.
class Transaction {
public:
    enum class Kind { Read, Write };
    // What a failed statement leaves: the transaction as it was before that statement, so
    // that what was written before it can still be committed (KeepWritten), or a transaction
    // only good for rolling back on an engine where a failure ends it (the default).
    enum class OnFailure { EndsTransaction, KeepWritten };
    explicit Transaction(Database &db, Kind kind = Kind::Read,
                         OnFailure onFailure = OnFailure::EndsTransaction);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Makes the statements since the constructor permanent; throws EngineError when the
    // engine refuses (the transaction is then rolled back).
    void commit();

private:
    Database &m_db;
    Kind m_kind;
    bool m_open = false;
    bool m_keepWritten = false;
};

// A query dataset (ADOQuery_Temp, ADOQuery_Ka): its statement is set and opened, rows are
// visited with first/next/last and columns are read by name.
class Query {
public:
    explicit Query(Database &db)
        : m_db(db) {}

    // Runs the statement and holds its rows, the first of them current; throws EngineError.
    void open(const Sql &statement);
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
