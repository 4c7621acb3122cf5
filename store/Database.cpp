#include "Database.h"

#include "EngineError.h"
#include "Formats.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <climits>
#include <utility>

using namespace Qt::Literals::StringLiterals;

Database::Database()
    : m_connectionName(u"kensa-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_dialect(std::make_unique<EmbeddedDialect>()) {}

Database::~Database() {
    close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::open(const QString &location) {
    close();
    m_readOnlyReason.clear();
    m_dialect = Dialect::forLocation(location);
    m_location = location;
    connection();
}

void Database::create(const QString &location) {
    close();
    auto dialect = Dialect::forLocation(location);
    dialect->createLocation(location);
    m_dialect = std::move(dialect);
    m_location = location;
    connection();
    // A ledger is only ever made where nothing is yet.
    if (!m_dialect->tableNames(*this).isEmpty()) {
        close();
        throw EngineError(u"データベースには既に表があります: "_s + shownLocation());
    }
}

void Database::close() {
    m_shapes.clear();
    if (m_db.isValid() && m_db.isOpen())
        m_db.close();
}

bool Database::isOpen() const {
    return m_db.isValid() && m_db.isOpen();
}

QString Database::shownLocation() const {
    return m_location.isEmpty() ? QString() : m_dialect->shownLocation(m_location);
}

QSqlDatabase &Database::connection() {
    if (isOpen())
        return m_db;
    if (m_location.isEmpty())
        throw EngineError(m_unopenedReason.isEmpty() ? u"データベースが指定されていません。"_s
                                                     : m_unopenedReason);
    // The engine would make a missing file silently; the ledger must already exist.
    if (m_dialect->locationMissing(m_location))
        throw EngineError(u"データベースファイルが見つかりません: "_s + shownLocation());
    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(m_dialect->driver(), m_connectionName);
    m_dialect->configure(m_db, m_location);
    if (!m_db.open())
        throw failure(m_db.lastError());
    try {
        m_dialect->prepareSession(*this);
    } catch (...) {
        m_db.close();
        throw;
    }
    ++m_sessions;
    return m_db;
}

EngineError Database::failure(const QSqlError &error) {
    const EngineError::Kind kind = m_dialect->classify(error);
    if (kind == EngineError::Kind::ReadOnly && !m_readOnlyReason.isEmpty())
        return EngineError(m_readOnlyReason, kind);
    if (kind == EngineError::Kind::ConnectionLost) {
        // The session is gone even where the driver still calls it open: the next statement
        // opens a new one. Nothing of the failed transaction was written (the server undoes
        // what a session leaves uncommitted).
        const QString text = error.text();
        m_shapes.clear();
        m_db.close();
        return EngineError(
            ConnectionLostMessage + u"\r\r("_s + shownLocation() + u"："_s + text + u")"_s, kind);
    }
    return EngineError(error.text(), kind);
}

void Database::remember(const Sql &statement) {
    if (m_logging)
        m_log.append(statement.officeText());
}

QSqlQuery &Database::prepared(const QString &text, const QVariantList &values) {
    auto it = m_shapes.find(text);
    if (it == m_shapes.end()) {
        // A run writes a handful of shapes; keep no more than a few dozen prepared.
        if (m_shapes.size() >= 64)
            m_shapes.clear();
        QSqlQuery q(connection());
        if (!q.prepare(text))
            throw failure(q.lastError());
        it = m_shapes.insert(text, q);
    }
    for (int v = 0; v < values.size(); ++v)
        it->bindValue(v, values.at(v));
    return *it;
}

bool Database::journaling() const {
    return m_keepWritten > 0 && m_dialect->failureEndsTransaction();
}

template <typename Run> auto Database::journaled(const Dialect::Rendered *write, Run &&run) {
    if (!journaling())
        return run();
    try {
        auto result = run();
        if (write)
            m_journal.append(*write);
        return result;
    } catch (const EngineError &) {
        m_journalFailed = true;
        throw;
    }
}

void Database::execRendered(const Dialect::Rendered &r) {
    if (r.values.isEmpty()) {
        QSqlQuery q(connection());
        if (!q.exec(r.text))
            throw failure(q.lastError());
        return;
    }
    QSqlQuery &q = prepared(r.text, r.values);
    if (!q.exec())
        throw failure(q.lastError());
}

void Database::execJournaled(const Dialect::Rendered &r) {
    journaled(&r, [&] {
        execRendered(r);
        return true;
    });
}

void Database::exec(const Sql &statement) {
    remember(statement);
    execJournaled(m_dialect->render(statement));
}

namespace {
// "INSERT INTO table (a, b) VALUES " and one "(?, ?)" per row: for the engine, each value
// bound as given, or as the office reads it.
Sql insertStatement(const QString &table, const QStringList &columns,
                    const QList<QVariantList> &rows, qsizetype from, qsizetype count) {
    Sql s = Sql(u"INSERT INTO ") + Sql::name(table) + Sql(u" (");
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (c > 0)
            s += Sql(u", ");
        s += Sql::name(columns.at(c));
    }
    s += Sql(u") VALUES ");
    for (qsizetype r = from; r < from + count; ++r) {
        const QVariantList &row = rows.at(r);
        s += Sql(r == from ? u"(" : u", (");
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                s += Sql(u", ");
            s += Sql::value(row.at(c).toString(), row.at(c));
        }
        s += Sql(u")");
    }
    return s;
}
} // namespace

void Database::insertRows(const QString &table, const QStringList &columns,
                          const QList<QVariantList> &rows) {
    if (columns.isEmpty() || rows.isEmpty())
        return;
    if (m_logging) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            remember(insertStatement(table, columns, rows, i, 1));
    }
    if (m_dialect->insertRowsDirectly(connection(), table, columns, rows))
        return;
    // A row on its own, as the run's own insert of it would be written.
    auto writeOne = [&](qsizetype i) {
        execJournaled(m_dialect->render(insertStatement(table, columns, rows, i, 1)));
    };
    // A few thousand values to a statement (the engines bind up to 32,766 and 65,535), the
    // same text prepared once for every full group of rows.
    const qsizetype perStatement = qMax<qsizetype>(1, 4000 / columns.size());
    QString fullText;
    for (qsizetype from = 0; from < rows.size(); from += perStatement) {
        const qsizetype count = qMin(perStatement, rows.size() - from);
        if (count == 1) {
            writeOne(from);
            continue;
        }
        Dialect::Rendered r;
        if (count == perStatement && !fullText.isEmpty())
            r.text = fullText;
        else
            r = m_dialect->render(insertStatement(table, columns, rows, from, count));
        if (count == perStatement)
            fullText = r.text;
        r.values.clear();
        r.values.reserve(count * columns.size());
        for (qsizetype i = from; i < from + count; ++i) {
            for (const QVariant &v : rows.at(i))
                r.values.append(Sql::boundValue(v));
        }

        // A refused row undoes only its statement, on every engine: the rows of the
        // statement are then written one at a time, up to the refused one.
        control(u"SAVEPOINT kensa_rows"_s);
        bool refused = false;
        try {
            execRendered(r);
        } catch (const EngineError &) {
            refused = true;
        }
        if (refused) {
            control(u"ROLLBACK TO SAVEPOINT kensa_rows"_s);
            control(u"RELEASE SAVEPOINT kensa_rows"_s);
            for (qsizetype i = from; i < from + count; ++i)
                writeOne(i);
            continue;
        }
        control(u"RELEASE SAVEPOINT kensa_rows"_s);
        if (journaling())
            m_journal.append(std::move(r));
    }
}

namespace {
Database::Rows readAll(QSqlQuery &q, Database &db) {
    Database::Rows result;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        result.columns.append(rec.fieldName(i));
    while (q.next()) {
        QVariantList row(rec.count());
        for (int i = 0; i < rec.count(); ++i) {
            row[i] = q.value(i);
            // A server's driver gives a positive whole number as unsigned; the program
            // reads every whole number as signed 64 bits, as the embedded file gives it.
            if (row[i].typeId() == QMetaType::ULongLong &&
                row[i].toULongLong() <= quint64(LLONG_MAX))
                row[i] = QVariant(qint64(row[i].toULongLong()));
        }
        result.rows.append(std::move(row));
    }
    if (q.lastError().isValid())
        throw db.failure(q.lastError());
    return result;
}
} // namespace

Database::Rows Database::select(const Sql &statement) {
    remember(statement);
    const Dialect::Rendered r = m_dialect->render(statement);
    return journaled(nullptr, [&] {
        if (r.values.isEmpty())
            return selectNative(r.text, r.values);
        // A shape read many times with other values (the counting statements of a run) is
        // prepared once, through the driver, which keeps it.
        ++m_reads;
        QSqlQuery &q = prepared(r.text, r.values);
        q.setForwardOnly(true);
        if (!q.exec())
            throw failure(q.lastError());
        Rows rows = readAll(q, *this);
        q.finish();
        return rows;
    });
}

qint64 Database::insertReturningId(const Sql &insert) {
    const Rows rows = select(insert + m_dialect->returningId());
    bool ok = false;
    const qint64 id = rows.rows.isEmpty() ? 0 : rows.rows.first().value(0).toLongLong(&ok);
    if (!ok)
        throw EngineError(u"新しい行の ID を読めませんでした。"_s);
    return id;
}

void Database::execNative(const QString &statement, const QVariantList &values) {
    QSqlQuery q(connection());
    if (values.isEmpty()) {
        if (!q.exec(statement))
            throw failure(q.lastError());
        return;
    }
    if (!q.prepare(statement))
        throw failure(q.lastError());
    for (int v = 0; v < values.size(); ++v)
        q.bindValue(v, values.at(v));
    if (!q.exec())
        throw failure(q.lastError());
}

Database::Rows Database::selectNative(const QString &statement, const QVariantList &values) {
    ++m_reads;
    if (auto rows = m_dialect->selectDirectly(connection(), statement, values))
        return std::move(*rows);
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (values.isEmpty()) {
        if (!q.exec(statement))
            throw failure(q.lastError());
        return readAll(q, *this);
    }
    if (!q.prepare(statement))
        throw failure(q.lastError());
    for (int v = 0; v < values.size(); ++v)
        q.bindValue(v, values.at(v));
    if (!q.exec())
        throw failure(q.lastError());
    return readAll(q, *this);
}

void Database::lockTable(const QString &table) {
    if (const QString lock = m_dialect->lockTable(table); !lock.isEmpty())
        execNative(lock);
}

void Database::control(const QString &statement) {
    QSqlQuery q(connection());
    if (!q.exec(statement))
        throw failure(q.lastError());
}

PreparedStatement::PreparedStatement(Database &db, const Sql &statement)
    : m_db(db)
    , m_query(db.connection()) {
    if (!m_query.prepare(db.dialect().render(statement).text))
        throw db.failure(m_query.lastError());
}

void PreparedStatement::exec(const QVariantList &values) {
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, values.at(i));
    if (!m_query.exec())
        throw m_db.failure(m_query.lastError());
}

Transaction::Transaction(Database &db, Kind kind, OnFailure onFailure)
    : m_db(db)
    , m_kind(kind) {
    m_db.control(kind == Kind::Write ? m_db.dialect().beginWrite() : m_db.dialect().beginRead());
    m_open = true;
    m_keepWritten = onFailure == OnFailure::KeepWritten;
    if (m_keepWritten) {
        ++m_db.m_keepWritten;
        m_db.m_journal.clear();
        m_db.m_journalFailed = false;
    }
}

Transaction::~Transaction() {
    if (m_keepWritten) {
        --m_db.m_keepWritten;
        m_db.m_journal.clear();
    }
    if (!m_open)
        return;
    try {
        m_db.control(u"ROLLBACK"_s);
    } catch (const EngineError &) {
        // The engine already ended the transaction (a failed statement can do that).
    }
}

void Transaction::commit() {
    if (m_keepWritten && m_db.m_journalFailed) {
        // The engine ended the transaction at the failure: what was written before it is
        // written again, in order, in a fresh one.
        const QList<Dialect::Rendered> written = std::exchange(m_db.m_journal, {});
        m_db.m_journalFailed = false;
        --m_db.m_keepWritten;
        m_keepWritten = false;
        try {
            m_db.control(u"ROLLBACK"_s);
        } catch (const EngineError &) {
        }
        m_db.control(m_kind == Kind::Write ? m_db.dialect().beginWrite()
                                           : m_db.dialect().beginRead());
        // Not sent by the office's operations a second time: kept out of the log.
        for (const Dialect::Rendered &statement : written)
            m_db.execRendered(statement);
    }
    m_db.control(u"COMMIT"_s);
    m_open = false;
}

void Query::open(const Sql &statement) {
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
        throw EngineError(u"項目 "_s + column + u" がありません。"_s);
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
        throw EngineError(u"'"_s + v.toString() + u"' は整数ではありません。"_s);
    return n;
}
