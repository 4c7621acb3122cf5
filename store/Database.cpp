#include "Database.h"

#include "EngineError.h"
#include "Formats.h"
#include "SqlText.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

Database::Database()
    : m_connectionName(QStringLiteral("kensa-") +
                       QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

Database::~Database() {
    close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::open(const QString &filePath) {
    close();
    m_filePath = filePath;
    connection();
}

void Database::create(const QString &filePath) {
    close();
    const QFileInfo info(filePath);
    if (info.exists() || info.isSymLink())
        throw EngineError(QStringLiteral("既にファイルがあります: ") + filePath);
    m_filePath = filePath;
    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(m_filePath);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_db.open())
        throw EngineError(m_db.lastError().text());
}

void Database::close() {
    m_shapes.clear();
    if (m_db.isValid() && m_db.isOpen())
        m_db.close();
}

bool Database::isOpen() const {
    return m_db.isValid() && m_db.isOpen();
}

QSqlDatabase &Database::connection() {
    if (isOpen())
        return m_db;
    if (m_filePath.isEmpty())
        throw EngineError(QStringLiteral("データベースが指定されていません。"));
    // SQLite would create a missing file silently; the ledger file must already exist.
    if (!QFileInfo::exists(m_filePath))
        throw EngineError(QStringLiteral("データベースファイルが見つかりません: ") + m_filePath);
    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(m_filePath);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_db.open())
        throw EngineError(m_db.lastError().text());
    return m_db;
}

void Database::remember(const QString &statement) {
    if (m_logging)
        m_log.append(statement);
}

void Database::execLines(const QStringList &lines) {
    exec(SqlText::joinLines(lines));
}

void Database::exec(const QString &statement) {
    remember(statement);
    QSqlQuery q(connection());
    if (!q.exec(SqlText::adaptForEngine(statement)))
        throw EngineError(q.lastError().text());
}

QSqlQuery Database::prepared(const QString &statement, const QVariantList &values) {
    remember(statement);
    QSqlQuery q(connection());
    if (!q.prepare(SqlText::adaptForEngine(statement)))
        throw EngineError(q.lastError().text());
    for (const QVariant &value : values)
        q.addBindValue(value);
    return q;
}

void Database::execLinesBound(const QStringList &lines) {
    const QString statement = SqlText::joinLines(lines);
    remember(statement);
    // The statement's shape: every quoted value replaced by a '?' mark.
    QString shape;
    shape.reserve(statement.size());
    QVariantList values;
    const qsizetype n = statement.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = statement.at(i);
        if (c != u'\'') {
            shape += c;
            continue;
        }
        QString value;
        for (++i; i < n; ++i) {
            if (statement.at(i) == u'\'') {
                if (i + 1 < n && statement.at(i + 1) == u'\'') {
                    value += u'\'';
                    ++i;
                    continue;
                }
                break;
            }
            value += statement.at(i);
        }
        shape += u'?';
        values.append(value);
    }
    if (values.isEmpty()) {
        QSqlQuery q(connection());
        if (!q.exec(SqlText::adaptForEngine(statement)))
            throw EngineError(q.lastError().text());
        return;
    }
    auto it = m_shapes.find(shape);
    if (it == m_shapes.end()) {
        // A run writes a handful of shapes; keep no more than a few dozen prepared.
        if (m_shapes.size() >= 64)
            m_shapes.clear();
        QSqlQuery q(connection());
        if (!q.prepare(SqlText::adaptForEngine(shape)))
            throw EngineError(q.lastError().text());
        it = m_shapes.insert(shape, q);
    }
    for (int v = 0; v < values.size(); ++v)
        it->bindValue(v, values.at(v));
    if (!it->exec())
        throw EngineError(it->lastError().text());
}

void Database::control(const QString &statement) {
    QSqlQuery q(connection());
    if (!q.exec(statement))
        throw EngineError(q.lastError().text());
}

void Database::exec(const QString &statement, const QVariantList &values) {
    QSqlQuery q = prepared(statement, values);
    if (!q.exec())
        throw EngineError(q.lastError().text());
}

namespace {
Database::Rows readAll(QSqlQuery &q) {
    Database::Rows result;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        result.columns.append(rec.fieldName(i));
    while (q.next()) {
        QVariantList row(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row[i] = q.value(i);
        result.rows.append(std::move(row));
    }
    if (q.lastError().isValid())
        throw EngineError(q.lastError().text());
    return result;
}
} // namespace

Database::Rows Database::select(const QString &statement) {
    remember(statement);
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.exec(SqlText::adaptForEngine(statement)))
        throw EngineError(q.lastError().text());
    return readAll(q);
}

Database::Rows Database::select(const QString &statement, const QVariantList &values) {
    QSqlQuery q = prepared(statement, values);
    q.setForwardOnly(true);
    if (!q.exec())
        throw EngineError(q.lastError().text());
    return readAll(q);
}

PreparedStatement::PreparedStatement(Database &db, const QString &statement)
    : m_query(db.prepared(statement, {})) {}

void PreparedStatement::exec(const QVariantList &values) {
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, values.at(i));
    if (!m_query.exec())
        throw EngineError(m_query.lastError().text());
}

Transaction::Transaction(Database &db, Kind kind)
    : m_db(db) {
    m_db.control(kind == Kind::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                         : QStringLiteral("BEGIN"));
    m_open = true;
}

Transaction::~Transaction() {
    if (!m_open)
        return;
    try {
        m_db.control(QStringLiteral("ROLLBACK"));
    } catch (const EngineError &) {
        // The engine already ended the transaction (a failed statement can do that).
    }
}

void Transaction::commit() {
    m_db.control(QStringLiteral("COMMIT"));
    m_open = false;
}

void Query::open(const QString &statement) {
    close();
    m_rows = m_db.select(statement);
    m_open = true;
    m_pos = m_rows.rows.isEmpty() ? -1 : 0;
}

void Query::close() {
    m_rows = Database::Rows();
    m_open = false;
    m_pos = -1;
}

QVariant Query::value(const QString &column) const {
    if (eof())
        return QVariant();
    const int c = m_rows.columnIndex(column);
    if (c < 0)
        throw EngineError(QStringLiteral("項目 ") + column + QStringLiteral(" がありません。"));
    return m_rows.rows.at(m_pos).at(c);
}

QString Query::text(const QString &column) const {
    return Formats::plainText(value(column));
}

qint64 Query::integer(const QString &column) const {
    const QVariant v = value(column);
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        throw EngineError(QStringLiteral("'") + v.toString() +
                          QStringLiteral("' は整数ではありません。"));
    return n;
}
