#pragma once

#include "Clock.h"
#include "LedgerLocation.h"
#include "Prompter.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QWidget>
#include <QWindow>

// A prompter that records every prompt and answers from a script (Yes when the script is
// empty). Installed for its lifetime.
class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter() { Prompter::install(this); }
    ~ScriptedPrompter() override { Prompter::install(nullptr); }

    bool show(const Prompt &prompt) override {
        prompts.append(prompt);
        // Whether the window that asks is on the screen as the prompt appears.
        const QWidget *asking = prompt.parent ? prompt.parent->window() : nullptr;
        parentOnScreen.append(asking && asking->windowHandle() &&
                              asking->windowHandle()->isVisible());
        return answers.isEmpty() ? true : answers.takeFirst();
    }

    QStringList texts() const {
        QStringList t;
        for (const Prompt &p : prompts)
            t << p.text;
        return t;
    }
    QString lastText() const { return prompts.isEmpty() ? QString() : prompts.last().text; }
    void clear() {
        prompts.clear();
        parentOnScreen.clear();
    }

    QList<Prompt> prompts;
    QList<bool> parentOnScreen;
    QList<bool> answers;
};

// A clock fixed to one day, installed for its lifetime.
// While alive, every file this process writes is cut short at `bytes` (the kernel refuses
// the write past it, as a full disk does).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    // Whether the system has such a limit (Windows has none: there the object does nothing).
    static bool supported();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    [[maybe_unused]] qint64 m_saved = -1;
};

// Skips a test that stands for a full disk by the file size limit where the system has none.
#define KENSA_REQUIRE_FILE_SIZE_LIMIT()                                                            \
    do {                                                                                           \
        if (!FileSizeLimit::supported())                                                           \
            QSKIP("Windows has no per-process file size limit to stand for a full disk");          \
    } while (false)

class ScopedClock {
public:
    explicit ScopedClock(const QDate &day)
        : m_clock(day) {
        Clock::install(&m_clock);
    }
    ~ScopedClock() { Clock::install(nullptr); }
    void set(const QDate &day) { m_clock.set(day); }

private:
    FixedClock m_clock;
};

class Database;
struct Rows;

// A statement of a test's fixture in the engine's words: every name of the ledger's tables
// and columns, and every word that begins with a digit, quoted as the engine needs it
// ([10工事検査台帳] on the embedded file). Names already in brackets are quoted the same way.
QString fixtureStatement(const Database &db, const QString &statement);
// A statement's office text, line by line.
class Sql;
QStringList officeLines(const Sql &statement);

// Makes the engine refuse a write, with `message`, on the connection: `event` as
// "BEFORE INSERT ON 様式2：月別検査調書", `when` a condition on NEW's columns
// ("NEW.職種区分 = '小計'") or empty for every row. A report table on a server belongs to
// the connection, so the trigger must be made on the program's own.
void refuseWrites(Database &db, const QString &event, const QString &when, const QString &message);

// Runs such a statement on the connection; throws EngineError.
void execFixture(Database &db, const QString &statement);
// Every row of a query as lists of plain texts.
QList<QStringList> textRows(Database &db, const QString &query);
Rows selectFixture(Database &db, const QString &statement);

// The server the suite's second pass runs on (KENSA_TEST_SERVER, set by the test command:
// "postgresql://user@host:port"); empty on the pass over embedded files.
QString testServer();
inline bool onServer() {
    return !testServer().isEmpty();
}
// A fresh, empty server database made with the C collation, as the README tells an office
// to make its own; dropped again by dropServerDatabase(). Only on the server pass.
QString newServerDatabase();
void dropServerDatabase(const QString &location);

// What the engine says of a table that is not there.
inline QString missingTableText() {
    return onServer() ? QStringLiteral("does not exist") : QStringLiteral("no such table");
}

// Skips the rest of a test that is about the embedded file itself (its bytes, its locks,
// the engine's own tool), saying so, on the server pass.
#define EMBEDDED_FILE_ONLY(why)                                                                    \
    do {                                                                                           \
        if (onServer())                                                                            \
            QSKIP("the embedded file only: " why);                                                 \
    } while (false)

// A temporary folder holding a fresh ledger made as `kensa init` makes it: DB.mdb on the
// embedded pass; on the server pass a new server database, named by the folder's kensa.ini.
// The working directory is moved into it for the fixture's lifetime (the program finds its
// ledger there).
class LedgerFolder {
public:
    explicit LedgerFolder(bool withFile = true);
    ~LedgerFolder();
    QString dir() const { return m_dir.path(); }
    // The ledger's location: the file's path, or the server database's address.
    QString file() const {
        return m_server.isEmpty() ? m_dir.filePath(QStringLiteral("DB.mdb")) : m_server;
    }

    // Runs statements on the file through a connection of its own (identifiers that begin
    // with a digit are bracketed on the way).
    void exec(const QString &statement) const;
    // refuseWrites() through a connection of its own: for the ledger and master tables.
    void refuseWrites(const QString &event, const QString &when, const QString &message) const;
    // Inserts one ledger case; columns not given stay null. Returns its ID.
    qint64 insertCase(const QVariantMap &columns) const;
    void insertInspector(int year, const QString &name, const QString &trade, int number = 1) const;
    // The first column of the first row of a query, as a variant (null when no row).
    QVariant scalar(const QString &query) const;
    // Every row of a query as lists of plain texts.
    QList<QStringList> rows(const QString &query) const;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    QString m_server;
};
