/*
 * Fixture support for both test passes, the embedded file and a server named by KENSA_TEST_SERVER.
 * fixtureStatement rewrites a statement written in the embedded engine's bracket style into the
 * connected dialect's quoting. exec, insertCase, scalar, rows, selectFixture, execFixture and
 * refuseWrites all pass their text through it. LedgerFolder opens a new Database for each call,
 * and after fixture inserts that may carry their own IDs it moves a server's numbering past them.
 * FileSizeLimit lowers only the soft file size limit on Unix and puts the saved value back when
 * destroyed.
 */
#include "TestSupport.h"

#include "Database.h"
#include "EngineError.h"
#include "Formats.h"
#include "LedgerLocation.h"
#include "Schema.h"
#include "SqlText.h"

#include <QSet>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {
// Characters an identifier or a number is made of: ASCII letters, digits, '_' and
// everything outside ASCII (Japanese names, the full-width colon).
bool isWordChar(QChar c) {
    // Everything from 0x80 up counts, so a name such as 様式2：月別検査調書 with its full-width colon stays
    // one word.
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
           u == u'_' || u >= 0x80;
}

// Every name of the ledger's definition: tables, columns, indexes.
const QSet<QString> &knownNames() {
    // Built from Schema once, on the first call, and shared by every later call.
    static const QSet<QString> names = [] {
        QSet<QString> n;
        for (const Schema::Table &t : Schema::tables()) {
            n.insert(t.name);
            for (const Schema::Column &c : t.columns)
                n.insert(c.name);
            for (const Schema::Index &i : t.indexes)
                n.insert(i.name);
        }
        return n;
    }();
    return names;
}
} // namespace

// One pass from left to right: literals are copied unchanged, bracketed names and qualifying words
// are quoted by the dialect, and any other character is copied as it stands.
QString fixtureStatement(const Database &db, const QString &statement) {
    QString out;
    const qsizetype n = statement.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = statement.at(i);
        // A doubled quote inside a literal is an escape and does not end it; names inside a
        // literal are never quoted, and an unclosed literal runs to the end.
        if (c == u'\'') {
            qsizetype j = i + 1;
            while (j < n) {
                if (statement.at(j) == u'\'') {
                    if (j + 1 < n && statement.at(j + 1) == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype end = j < n ? j + 1 : n;
            out += QStringView(statement).mid(i, end - i);
            i = end;
            continue;
        }
        // Without a closing ']' the rest of the statement is taken as the name.
        if (c == u'[') {
            const qsizetype close = statement.indexOf(u']', i);
            const qsizetype end = close < 0 ? n : close;
            out += db.dialect().quoteName(statement.mid(i + 1, end - i - 1));
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(statement.at(j)))
                ++j;
            const QString word = statement.mid(i, j - i);
            // A word counts as a number only if it is digits and dots: "2011" stays bare, while
            // "10工事検査台帳" is led by a digit but is not a number, so it is quoted even when unknown.
            bool number = true;
            for (QChar w : word)
                number = number && ((w >= u'0' && w <= u'9') || w == u'.');
            const bool digitLed = c >= u'0' && c <= u'9';
            // A known name is quoted whatever its first character, e.g. 年度.
            out += knownNames().contains(word) || (digitLed && !number)
                       ? db.dialect().quoteName(word)
                       : word;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString testServer() {
    return qEnvironmentVariable("KENSA_TEST_SERVER");
}

namespace {
// A connection to the server's maintenance database, for making and dropping databases.
void onMaintenance(const QString &statement) {
    // Goes to the postgres database rather than the one being made or dropped.
    Database admin;
    admin.open(testServer() + u"/postgres"_s);
    admin.execNative(statement);
}
} // namespace

QString newServerDatabase() {
    // A fresh random name for each fixture, so tests never share a database.
    const QString name = u"kensa_t_"_s + QUuid::createUuid().toString(QUuid::Id128).left(20);
    // template0 lets the database take the C collation and UTF8 regardless of how template1 was
    // made.
    onMaintenance(u"CREATE DATABASE "_s + name +
                  u" TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'"_s);
    return testServer() + u'/' + name;
}

void dropServerDatabase(const QString &location) {
    const QString name = location.mid(location.lastIndexOf(u'/') + 1);
    // WITH (FORCE) ends connections still open on it, so a test's leftover connection does not
    // block the drop.
    onMaintenance(u"DROP DATABASE IF EXISTS "_s + name + u" WITH (FORCE)"_s);
}

// The previous working directory is saved before it changes, for the destructor to restore.
LedgerFolder::LedgerFolder(bool withFile)
    : m_previousDir(QDir::currentPath()) {
    // m_server is set before createLedgerFile, so file() already names the server database when
    // the ledger is made there.
    if (withFile && onServer()) {
        m_server = newServerDatabase();
        QSettings ini(m_dir.filePath(ServerSettingsFile), QSettings::IniFormat);
        ini.setValue(u"database/url"_s, m_server);
    }
    if (withFile)
        createLedgerFile(file());
    // The working directory moves into the folder even when no ledger is made.
    QDir::setCurrent(m_dir.path());
}

LedgerFolder::~LedgerFolder() {
    QDir::setCurrent(m_previousDir);
    if (!m_server.isEmpty()) {
        try {
            dropServerDatabase(m_server);
        } catch (const EngineError &) {
            // The cluster goes away with the pass; a database left behind harms nothing.
        }
    }
}

void refuseWrites(Database &db, const QString &event, const QString &when, const QString &message) {
    const QString event_ = fixtureStatement(db, event);
    const QString when_ = fixtureStatement(db, when);
    // A unique name lets several refusals stand on one table.
    const QString name = u"refuse_"_s + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // The embedded engine takes RAISE(ABORT) in the trigger body; the server needs a plpgsql
    // function that a row trigger calls.
    if (!onServer()) {
        db.execNative(u"CREATE TRIGGER "_s + name + u' ' + event_ +
                      (when.isEmpty() ? QString() : u" WHEN "_s + when_) +
                      u" BEGIN SELECT RAISE(ABORT, "_s + SqlText::quote(message) + u"); END"_s);
        return;
    }
    // The message is passed as the argument of '%', so percent signs in it stay literal.
    db.execNative(u"CREATE FUNCTION "_s + name +
                  u"() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION '%', "_s +
                  SqlText::quote(message) + u"; END $$"_s);
    // The server needs the WHEN condition in parentheses.
    db.execNative(u"CREATE TRIGGER "_s + name + u' ' + event_ + u" FOR EACH ROW"_s +
                  (when.isEmpty() ? QString() : u" WHEN ("_s + when_ + u')') +
                  u" EXECUTE FUNCTION "_s + name + u"()"_s);
}

void LedgerFolder::refuseWrites(const QString &event, const QString &when,
                                const QString &message) const {
    Database db;
    db.open(file());
    ::refuseWrites(db, event, when, message);
}

namespace {
// A fixture may insert rows with IDs of its own; a server's numbering then goes on past them,
// as an import leaves it.
void numberPastFixtureIds(Database &db) {
    // Nothing to move on the embedded pass.
    if (!onServer())
        return;
    for (const Schema::Table &table : Schema::tables()) {
        if (table.numbered())
            db.dialect().setNextId(db, table.name, db.dialect().nextId(db, table.name));
    }
}
} // namespace

void LedgerFolder::exec(const QString &statement) const {
    Database db;
    db.open(file());
    const QString text = fixtureStatement(db, statement);
    // An empty reason means the program can write the file through its own connection.
    if (db.readOnlyReason().isEmpty()) {
        db.execNative(text);
    } else {
        // A file made unlike the program's (a test of such files) is written as another
        // program would: the program itself only reads it.
        const QString name = QStringLiteral("fixture writer");
        {
            // raw and q live in the inner block, so both are gone before removeDatabase, which Qt
            // needs in order to drop the connection cleanly.
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            raw.setDatabaseName(file());
            QSqlQuery q(raw);
            if (!raw.open() || !q.exec(text))
                throw EngineError(q.lastError().text());
        }
        QSqlDatabase::removeDatabase(name);
    }
    // Any INSERT whose text contains "ID" anywhere counts as possibly giving its own IDs.
    if (statement.trimmed().startsWith(u"INSERT"_s, Qt::CaseInsensitive) &&
        statement.contains(u"ID"_s))
        numberPastFixtureIds(db);
}

qint64 LedgerFolder::insertCase(const QVariantMap &columns) const {
    QStringList names, values;
    // QVariantMap iterates in key order, and names and values are built in the same loop, so they
    // stay aligned.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << it.key();
        const QVariant &v = it.value();
        // Nulls become NULL, strings are quoted, and other values are written through toString,
        // e.g. the integer 2011 as 2011.
        if (v.isNull())
            values << QStringLiteral("NULL");
        else if (v.typeId() == QMetaType::QString)
            values << SqlText::quote(v.toString());
        else
            values << v.toString();
    }
    Database db;
    db.open(file());
    db.execNative(fixtureStatement(db, QStringLiteral("INSERT INTO 10工事検査台帳 (") +
                                           names.join(QLatin1Char(',')) +
                                           QStringLiteral(") VALUES (") +
                                           values.join(QLatin1Char(',')) + QStringLiteral(")")));
    if (columns.contains(u"ID"_s))
        numberPastFixtureIds(db);
    // The result is the table's largest ID, which is the new row's as long as no row has a larger
    // one.
    return selectFixture(db, QStringLiteral("SELECT max(ID) FROM 10工事検査台帳"))
        .rows.at(0)
        .at(0)
        .toLongLong();
}

void LedgerFolder::insertInspector(int year, const QString &name, const QString &trade,
                                   int number) const {
    // 職員コード gets a single blank.
    exec(QStringLiteral("INSERT INTO 20検査員 (年度,検査員番号,検査員,職種区分,職員コード) VALUES "
                        "(%1,%2,%3,%4,' ')")
             .arg(year)
             .arg(number)
             .arg(SqlText::quote(name), SqlText::quote(trade)));
}

QVariant LedgerFolder::scalar(const QString &query) const {
    Database db;
    db.open(file());
    const Database::Rows r = selectFixture(db, query);
    return r.rows.isEmpty() ? QVariant() : r.rows.at(0).at(0);
}

QList<QStringList> LedgerFolder::rows(const QString &query) const {
    Database db;
    db.open(file());
    return textRows(db, query);
}

QList<QStringList> textRows(Database &db, const QString &query) {
    QList<QStringList> out;
    for (const auto &row : selectFixture(db, query).rows) {
        QStringList texts;
        for (const QVariant &v : row)
            texts << Formats::plainText(v);
        out << texts;
    }
    return out;
}

void execFixture(Database &db, const QString &statement) {
    db.execNative(fixtureStatement(db, statement));
}

Rows selectFixture(Database &db, const QString &statement) {
    return db.selectNative(fixtureStatement(db, statement));
}

QStringList officeLines(const Sql &statement) {
    return statement.officeText().split(QLatin1Char('\n'));
}

#ifdef Q_OS_UNIX
bool FileSizeLimit::supported() {
    return true;
}

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is changed; the hard limit is left as it was.
    m_saved = qint64(limit.rlim_cur);
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_saved);
    setrlimit(RLIMIT_FSIZE, &limit);
}
#else
bool FileSizeLimit::supported() {
    return false;
}

// On systems without the limit the object holds nothing and does nothing.
FileSizeLimit::FileSizeLimit(qint64) {}

FileSizeLimit::~FileSizeLimit() = default;
#endif
