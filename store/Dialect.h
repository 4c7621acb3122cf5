#pragma once

#include "EngineError.h"
#include "Rows.h"
#include "Sql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

class Database;
namespace Schema {
struct Table;
struct Index;
} // namespace Schema

// Everything that differs between the engines the ledger can live in: how names are quoted,
// how tables are made and listed, how a write transaction starts, how a new row's ID comes
// back, how a consistent copy is taken and what a failure means. The rest of the program
// builds its statements as Sql and never names an engine.
class Dialect {
public:
    virtual ~Dialect() = default;

    // The dialect of a ledger location: a `postgresql://` address or a file path.
    static std::unique_ptr<Dialect> forLocation(const QString &location);
    static bool isServerLocation(const QString &location);

    // The Qt driver and the connection's set-up before it opens.
    virtual QString driver() const = 0;
    virtual void configure(QSqlDatabase &db, const QString &location) const = 0;
    // Statements run once on a fresh connection (session settings, per-connection tables).
    // Sets a new connection up. The embedded file's tables are compared with the program's
    // definition here: a file whose tables differ (not typed, no integer key, a column of
    // another type) is opened for reading only (Database::readOnlyReason()).
    virtual void prepareSession(Database &db) const;
    // Whether the location holds no ledger yet (a missing file): it is then never made by
    // opening it.
    virtual bool locationMissing(const QString &location) const = 0;
    // The location as the clerk reads it (the file's full path, or the server's address
    // without a password).
    virtual QString shownLocation(const QString &location) const = 0;
    // Makes the empty location a ledger is then created in (a new file); throws EngineError
    // when something is there already.
    virtual void createLocation(const QString &location) const = 0;
    // Removes what a failed creation left at the location.
    virtual void discardLocation(const QString &location) const = 0;

    // A name as the engine takes it.
    virtual QString quoteName(const QString &name) const = 0;
    // The statement as the engine receives it: names quoted, each value a '?' mark bound to
    // the value in order.
    struct Rendered {
        QString text;
        QVariantList values;
    };
    Rendered render(const Sql &sql) const;

    // The beginning of a transaction that only reads, and of one that writes: the write
    // transaction holds the write lock from its first statement, so that a read and the write
    // that depends on it are one step for every other program.
    virtual QString beginRead() const = 0;
    virtual QString beginWrite() const = 0;
    // The statement, run inside a write transaction, that makes every other writer of the
    // table wait until the transaction ends (empty when beginWrite() already does).
    virtual QString lockTable(const QString &table) const = 0;

    // Whether a failed statement ends the whole transaction (a server), where the embedded
    // engine undoes only the statement.
    virtual bool failureEndsTransaction() const { return false; }

    // Whether the report tables are tables of the ledger itself, shared by every connection
    // (the embedded file, which one clerk writes at a time), or made by each connection for
    // itself (a server; see prepareSession()).
    virtual bool sharedReportTables() const { return true; }

    // Inserts the rows (a value per column each) through the engine's own interface, a row at
    // a time as separate inserts would, without the driver's cost per bound value. A refused
    // row leaves the rows before it written and throws EngineError. False when the engine has
    // no such interface: the rows are then sent as statements.
    virtual bool insertRowsDirectly(QSqlDatabase &, const QString &, const QStringList &,
                                    const QList<QVariantList> &) const {
        return false;
    }

    // Runs a query through the engine's own interface: the rows and column names the driver
    // would give, with the same types (a whole number, a real, a text, bytes; an empty value
    // as a null text), without the driver's cost per value. Nothing when the engine has no
    // such interface: the query then goes through the driver. Throws EngineError.
    virtual std::optional<Rows> selectDirectly(QSqlDatabase &, const QString &,
                                               const QVariantList &) const {
        return std::nullopt;
    }

    // The table made from its definition: one or more statements.
    virtual QStringList createTable(const Schema::Table &table) const = 0;
    // The search's own tables beside the ledger (Schema::SearchTable, SearchPendingTable)
    // and the triggers by which every insert, change and delete of a case, by whatever
    // program, marks the case for the search to read again.
    virtual QStringList createSearchTables() const = 0;
    // The trigger by which the engine refuses every change and delete of the history's
    // entries (History::TableName), whoever asks.
    virtual QStringList guardHistory() const = 0;
    // How other programs learn that the ledger changed: a statement a writing transaction
    // runs to announce its change when it commits (a server's NOTIFY; empty on the file), and
    // a statement reading a counter that moves whenever another connection commits a change
    // (the file's data_version; empty on a server, which announces instead).
    virtual QString announceChange() const { return QString(); }
    virtual QString changeCounter() const { return QString(); }
    // The channel a server announces changes of the ledger on.
    static inline const QString ChangeChannel = QStringLiteral("kensa_ledger");
    // The engine's function of (text, part) that gives the position of part in text, 0 when
    // it is not there: a plain search for a text, no pattern.
    virtual QString positionFunction() const = 0;
    // The index made from its definition; the same words on every engine.
    QString createIndex(const Schema::Table &table, const Schema::Index &index) const;
    // The tables and indexes the open ledger has.
    virtual QStringList tableNames(Database &db) const = 0;
    virtual QStringList indexNames(Database &db) const = 0;
    // One column of a table as the ledger defines it.
    struct ColumnInfo {
        QString name;
        QString type; // as declared: "INTEGER", "TEXT", "REAL", "" when untyped
        bool key = false;
    };
    virtual QList<ColumnInfo> columns(Database &db, const QString &table) const = 0;
    // Whether the table refuses a value of another type than its column's.
    virtual bool typedTable(Database &db, const QString &table) const = 0;

    // The end of an insert that gives back the new row's ID.
    virtual Sql returningId() const = 0;
    // The ID the next insert into a keyed table gets, and setting it past the highest ID.
    virtual qint64 nextId(Database &db, const QString &table) const = 0;
    virtual void setNextId(Database &db, const QString &table, qint64 next) const = 0;

    // The order in which a table without key gives back its rows as they were inserted.
    virtual Sql insertionOrder(const QString &table) const = 0;
    // Ascending order with empty values first, as the embedded file sorts them.
    virtual Sql ascending() const = 0;

    // A consistent copy of what is committed, written as a new embedded ledger file at
    // `target` (which must not exist) and checked. Throws EngineError.
    virtual void snapshot(Database &db, const QString &target) const = 0;

    // What a failure of the engine means.
    virtual EngineError::Kind classify(const QSqlError &error) const = 0;
};

// The embedded file: SQLite. Tables are STRICT, a write transaction begins IMMEDIATE.
class EmbeddedDialect : public Dialect {
public:
    QString driver() const override;
    void configure(QSqlDatabase &db, const QString &location) const override;
    void prepareSession(Database &db) const override;
    bool locationMissing(const QString &location) const override;
    QString shownLocation(const QString &location) const override;
    void createLocation(const QString &location) const override;
    void discardLocation(const QString &location) const override;
    QString quoteName(const QString &name) const override;
    bool insertRowsDirectly(QSqlDatabase &db, const QString &table, const QStringList &columns,
                            const QList<QVariantList> &rows) const override;
    std::optional<Rows> selectDirectly(QSqlDatabase &db, const QString &statement,
                                       const QVariantList &values) const override;
    QString beginRead() const override;
    QString beginWrite() const override;
    QString lockTable(const QString &table) const override;
    QStringList createTable(const Schema::Table &table) const override;
    QStringList createSearchTables() const override;
    QStringList guardHistory() const override;
    QString changeCounter() const override;
    QString positionFunction() const override;
    QStringList tableNames(Database &db) const override;
    QStringList indexNames(Database &db) const override;
    QList<ColumnInfo> columns(Database &db, const QString &table) const override;
    bool typedTable(Database &db, const QString &table) const override;
    Sql returningId() const override;
    qint64 nextId(Database &db, const QString &table) const override;
    void setNextId(Database &db, const QString &table, qint64 next) const override;
    Sql insertionOrder(const QString &table) const override;
    Sql ascending() const override;
    void snapshot(Database &db, const QString &target) const override;
    EngineError::Kind classify(const QSqlError &error) const override;
};

// A server database: PostgreSQL, made with the C collation. Report tables are temporary
// tables of each connection; a write that numbers locks the ledger table.
class PostgresDialect : public Dialect {
public:
    void prepareSession(Database &db) const override;
    bool sharedReportTables() const override { return false; }
    bool failureEndsTransaction() const override { return true; }
    QString driver() const override;
    void configure(QSqlDatabase &db, const QString &location) const override;
    bool locationMissing(const QString &location) const override;
    QString shownLocation(const QString &location) const override;
    void createLocation(const QString &location) const override;
    void discardLocation(const QString &location) const override;
    QString quoteName(const QString &name) const override;
    QString beginRead() const override;
    QString beginWrite() const override;
    QString lockTable(const QString &table) const override;
    QStringList createTable(const Schema::Table &table) const override;
    QStringList createSearchTables() const override;
    QStringList guardHistory() const override;
    QString announceChange() const override;
    QString positionFunction() const override;
    QStringList tableNames(Database &db) const override;
    QStringList indexNames(Database &db) const override;
    QList<ColumnInfo> columns(Database &db, const QString &table) const override;
    bool typedTable(Database &db, const QString &table) const override;
    Sql returningId() const override;
    qint64 nextId(Database &db, const QString &table) const override;
    void setNextId(Database &db, const QString &table, qint64 next) const override;
    Sql insertionOrder(const QString &table) const override;
    Sql ascending() const override;
    void snapshot(Database &db, const QString &target) const override;
    EngineError::Kind classify(const QSqlError &error) const override;
};
