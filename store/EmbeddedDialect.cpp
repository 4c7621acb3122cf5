// The embedded ledger file: SQLite through Qt's QSQLITE driver.
#include "Database.h"
#include "Dialect.h"
#include "History.h"
#include "Schema.h"
#include "SqlText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

QString EmbeddedDialect::driver() const {
    return u"QSQLITE"_s;
}

void EmbeddedDialect::configure(QSqlDatabase &db, const QString &location) const {
    db.setDatabaseName(location);
    // A second program writing the file makes this one wait, up to five seconds.
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000"_s);
}

namespace {
// The engine's connection under the driver's, when the driver is the engine's own.
sqlite3 *handleOf(QSqlDatabase &db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// The engine asks this before it runs a statement: on a ledger opened for reading only, no
// row of the office's own tables (the ledger and the master tables) may be inserted,
// changed or deleted. The report tables, which every run rewrites, stay writable.
int refuseLedgerWrites(void *, int action, const char *table, const char *, const char *,
                       const char *) {
    if (action != SQLITE_INSERT && action != SQLITE_UPDATE && action != SQLITE_DELETE)
        return SQLITE_OK;
    if (!table)
        return SQLITE_OK;
    const Schema::Table *t = Schema::table(QString::fromUtf8(table));
    return t && !t->report ? SQLITE_DENY : SQLITE_OK;
}
} // namespace

void EmbeddedDialect::prepareSession(Database &db) const {
    const QStringList differences = Schema::definitionDifferences(db);
    sqlite3 *handle = handleOf(db.connection());
    if (differences.isEmpty()) {
        if (handle)
            sqlite3_set_authorizer(handle, nullptr, nullptr);
        return;
    }
    db.setReadOnlyReason(Schema::readOnlyMessage(db.shownLocation(), differences));
    if (handle)
        sqlite3_set_authorizer(handle, &refuseLedgerWrites, nullptr);
}

namespace {

// One statement prepared on the driver's connection, finalized when it goes. Its failures
// read as the driver's do: the driver's words and the engine's message and code.
class Prepared {
public:
    Prepared(const EmbeddedDialect &dialect, sqlite3 *handle, const QString &text)
        : m_dialect(dialect)
        , m_handle(handle) {
        const int code =
            sqlite3_prepare16_v2(handle, text.utf16(), int(text.size() * 2), &m_statement, nullptr);
        if (code != SQLITE_OK)
            fail(u"Unable to execute statement"_s, code);
    }
    ~Prepared() { sqlite3_finalize(m_statement); }
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;

    sqlite3_stmt *get() const { return m_statement; }

    [[noreturn]] void fail(const QString &driverText, int code) const {
        const QSqlError error(driverText,
                              QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(m_handle))),
                              QSqlError::StatementError, QString::number(code));
        throw EngineError(error.text(), m_dialect.classify(error));
    }

private:
    const EmbeddedDialect &m_dialect;
    sqlite3 *m_handle;
    sqlite3_stmt *m_statement = nullptr;
};

// Binds a value as the driver binds it: null, whole number, real, text. A null text is bound
// as NULL by the driver's rule (nullText), or as an empty text (an Sql value).
enum class NullText { IsNull, IsEmpty };
int bindValue(sqlite3_stmt *statement, int place, const QVariant &value,
              NullText nullText = NullText::IsEmpty) {
    if (value.isNull() || (nullText == NullText::IsNull && value.typeId() == QMetaType::QString &&
                           value.toString().isNull()))
        return sqlite3_bind_null(statement, place);
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, place, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, place, value.toDouble());
    default: {
        // An empty text is a value, never NULL.
        static const char16_t empty[] = u"";
        const QString text = value.toString();
        return sqlite3_bind_text16(statement, place,
                                   text.isNull() ? static_cast<const void *>(empty) : text.utf16(),
                                   int(text.size() * 2), SQLITE_TRANSIENT);
    }
    }
}
} // namespace

bool EmbeddedDialect::insertRowsDirectly(QSqlDatabase &db, const QString &table,
                                         const QStringList &columns,
                                         const QList<QVariantList> &rows) const {
    sqlite3 *handle = handleOf(db);
    if (!handle)
        return false;
    QStringList names, marks;
    for (const QString &c : columns) {
        names.append(quoteName(c));
        marks.append(u"?"_s);
    }
    const QString text = u"INSERT INTO "_s + quoteName(table) + u" ("_s + names.join(u", "_s) +
                         u") VALUES ("_s + marks.join(u", "_s) + u')';
    const Prepared prepared(*this, handle, text);
    sqlite3_stmt *statement = prepared.get();
    for (const QVariantList &row : rows) {
        int code = SQLITE_OK;
        for (int c = 0; c < row.size() && code == SQLITE_OK; ++c)
            code = bindValue(statement, c + 1, row.at(c));
        if (code == SQLITE_OK)
            code = sqlite3_step(statement);
        if (code != SQLITE_DONE)
            prepared.fail(u"Unable to fetch row"_s, code);
        sqlite3_reset(statement);
    }
    return true;
}

std::optional<Rows> EmbeddedDialect::selectDirectly(QSqlDatabase &db, const QString &text,
                                                    const QVariantList &values) const {
    sqlite3 *handle = handleOf(db);
    if (!handle)
        return std::nullopt;
    const Prepared prepared(*this, handle, text);
    sqlite3_stmt *statement = prepared.get();
    int code = SQLITE_OK;
    for (int v = 0; v < values.size() && code == SQLITE_OK; ++v)
        code = bindValue(statement, v + 1, values.at(v), NullText::IsNull);
    if (code != SQLITE_OK)
        prepared.fail(u"Unable to bind parameters"_s, code);

    Rows result;
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c)
        result.columns.append(
            QString(reinterpret_cast<const QChar *>(sqlite3_column_name16(statement, c))));
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        QVariantList row(columns);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                row[c] = QVariant(qint64(sqlite3_column_int64(statement, c)));
                break;
            case SQLITE_FLOAT:
                row[c] = QVariant(sqlite3_column_double(statement, c));
                break;
            case SQLITE_BLOB: {
                const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, c));
                row[c] = QVariant(QByteArray(bytes, sqlite3_column_bytes(statement, c)));
                break;
            }
            case SQLITE_NULL:
                row[c] = QVariant(QMetaType::fromType<QString>());
                break;
            default: {
                const auto *chars = static_cast<const QChar *>(sqlite3_column_text16(statement, c));
                row[c] = QVariant(QString(chars, sqlite3_column_bytes16(statement, c) / 2));
                break;
            }
            }
        }
        result.rows.append(std::move(row));
    }
    if (code != SQLITE_DONE)
        prepared.fail(u"Unable to fetch row"_s, code);
    return result;
}

bool EmbeddedDialect::locationMissing(const QString &location) const {
    return !QFileInfo::exists(location);
}

QString EmbeddedDialect::shownLocation(const QString &location) const {
    return QDir::toNativeSeparators(QFileInfo(location).absoluteFilePath());
}

void EmbeddedDialect::createLocation(const QString &location) const {
    const QFileInfo info(location);
    if (info.exists() || info.isSymLink())
        throw EngineError(u"既にファイルがあります: "_s + shownLocation(location));
    if (!info.absoluteDir().exists())
        throw EngineError(u"フォルダがありません: "_s +
                          QDir::toNativeSeparators(info.absolutePath()));
    // An empty file is an empty database to the engine.
    QFile file(location);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw EngineError(file.errorString() + u": "_s + shownLocation(location));
}

void EmbeddedDialect::discardLocation(const QString &location) const {
    // The file did not exist before: whatever was made of it is ours to remove.
    QFile::remove(location);
}

QString EmbeddedDialect::quoteName(const QString &name) const {
    return u'[' + name + u']';
}

QString EmbeddedDialect::beginRead() const {
    return u"BEGIN"_s;
}

QString EmbeddedDialect::beginWrite() const {
    // IMMEDIATE takes the file's write lock at once.
    return u"BEGIN IMMEDIATE"_s;
}

QString EmbeddedDialect::lockTable(const QString &) const {
    return QString();
}

QStringList EmbeddedDialect::createTable(const Schema::Table &table) const {
    static const QString types[] = {u"INTEGER PRIMARY KEY AUTOINCREMENT"_s,
                                    u"INTEGER PRIMARY KEY"_s, u"INTEGER"_s, u"REAL"_s, u"TEXT"_s};
    QStringList definitions;
    for (const Schema::Column &column : table.columns)
        definitions.append(quoteName(column.name) + u' ' + types[int(column.type)]);
    // STRICT: a value that does not convert to its column's type is refused, never kept as
    // it came.
    return {u"CREATE TABLE "_s + quoteName(table.name) + u" ("_s + definitions.join(u", "_s) +
            u") STRICT"_s};
}

QString EmbeddedDialect::positionFunction() const {
    return u"instr"_s;
}

QStringList EmbeddedDialect::createSearchTables() const {
    const QString ledger = quoteName(Schema::LedgerTable);
    const QString pending = quoteName(Schema::SearchPendingTable);
    const auto mark = [&](const char *row) -> QString {
        return u"INSERT INTO "_s + pending + u" ([ID]) VALUES ("_s + QLatin1String(row) +
               u".[ID]);"_s;
    };
    return {
        u"CREATE TABLE "_s + quoteName(Schema::SearchTable) +
            u" ([ID] INTEGER PRIMARY KEY, [年度] INTEGER, [文字列] TEXT) STRICT"_s,
        u"CREATE TABLE "_s + pending + u" ([ID] INTEGER) STRICT"_s,
        u"CREATE TRIGGER [検索待ち_登録] AFTER INSERT ON "_s + ledger + u" BEGIN "_s + mark("NEW") +
            u" END"_s,
        u"CREATE TRIGGER [検索待ち_修正] AFTER UPDATE ON "_s + ledger + u" BEGIN "_s + mark("OLD") +
            u' ' + mark("NEW") + u" END"_s,
        u"CREATE TRIGGER [検索待ち_削除] AFTER DELETE ON "_s + ledger + u" BEGIN "_s + mark("OLD") +
            u" END"_s,
    };
}

QString EmbeddedDialect::changeCounter() const {
    return u"PRAGMA data_version"_s;
}

QStringList EmbeddedDialect::guardHistory() const {
    const QString history = quoteName(History::TableName);
    const QString refuse = u" BEGIN SELECT RAISE(ABORT, '変更履歴は変更も削除もできません'); END"_s;
    return {u"CREATE TRIGGER [変更履歴_変更禁止] BEFORE UPDATE ON "_s + history + refuse,
            u"CREATE TRIGGER [変更履歴_削除禁止] BEFORE DELETE ON "_s + history + refuse};
}

namespace {
QStringList namesOfType(Database &db, const QString &type) {
    QStringList names;
    const Rows rows = db.selectNative(
        u"SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' ORDER BY name"_s,
        {type});
    for (const QVariantList &row : rows.rows)
        names.append(row.value(0).toString());
    return names;
}
} // namespace

QStringList EmbeddedDialect::tableNames(Database &db) const {
    return namesOfType(db, u"table"_s);
}

QStringList EmbeddedDialect::indexNames(Database &db) const {
    return namesOfType(db, u"index"_s);
}

QList<Dialect::ColumnInfo> EmbeddedDialect::columns(Database &db, const QString &table) const {
    QList<ColumnInfo> columns;
    const Rows rows =
        db.selectNative(u"SELECT name, type, pk FROM pragma_table_info(?)"_s, {table});
    for (const QVariantList &row : rows.rows)
        columns.append(
            {row.value(0).toString(), row.value(1).toString().toUpper(), row.value(2).toInt() > 0});
    return columns;
}

bool EmbeddedDialect::typedTable(Database &db, const QString &table) const {
    const Rows rows =
        db.selectNative(u"SELECT strict FROM pragma_table_list WHERE name = ?"_s, {table});
    return !rows.rows.isEmpty() && rows.rows.first().value(0).toInt() == 1;
}

Sql EmbeddedDialect::returningId() const {
    return Sql(u" RETURNING {ID}");
}

qint64 EmbeddedDialect::nextId(Database &db, const QString &table) const {
    // The engine numbers past the highest ID it ever gave, which it keeps per table.
    const Rows seq = db.selectNative(u"SELECT seq FROM sqlite_sequence WHERE name = ?"_s, {table});
    const Rows highest = db.selectNative(u"SELECT max([ID]) FROM "_s + quoteName(table));
    qint64 next = 1;
    if (!seq.rows.isEmpty())
        next = std::max(next, seq.rows.first().value(0).toLongLong() + 1);
    if (!highest.rows.isEmpty() && !highest.rows.first().value(0).isNull())
        next = std::max(next, highest.rows.first().value(0).toLongLong() + 1);
    return next;
}

void EmbeddedDialect::setNextId(Database &db, const QString &table, qint64 next) const {
    db.execNative(u"DELETE FROM sqlite_sequence WHERE name = ?"_s, {table});
    db.execNative(u"INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"_s, {table, next - 1});
}

Sql EmbeddedDialect::insertionOrder(const QString &) const {
    // A table without a key of its own gives its rows back by rowid in the order they
    // were inserted.
    return Sql(u"rowid");
}

Sql EmbeddedDialect::ascending() const {
    // Empty values (NULL) sort first on this engine by itself.
    return Sql();
}

void EmbeddedDialect::snapshot(Database &db, const QString &target) const {
    db.execNative(u"VACUUM INTO "_s + SqlText::quote(target));
    Database check;
    check.open(target);
    const Rows result = check.selectNative(u"PRAGMA integrity_check"_s);
    const QString verdict =
        result.rows.size() == 1 ? result.rows.first().value(0).toString() : QString();
    if (verdict != u"ok"_s)
        throw EngineError(u"複製が壊れています: "_s + verdict);
}

EngineError::Kind EmbeddedDialect::classify(const QSqlError &error) const {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        return EngineError::Kind::Other;
    switch (code & 0xff) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return EngineError::Kind::Busy;
    case 10: // SQLITE_IOERR: the file system refused a write (a size limit, a failing disk)
    case 13: // SQLITE_FULL
        return EngineError::Kind::DiskFull;
    case 23: // SQLITE_AUTH: a write the ledger opened for reading only refuses
        return EngineError::Kind::ReadOnly;
    default:
        return EngineError::Kind::Other;
    }
}
