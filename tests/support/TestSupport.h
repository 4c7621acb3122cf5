#pragma once

#include "Clock.h"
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

// Runs such a statement on the connection; throws EngineError.
void execFixture(Database &db, const QString &statement);
Rows selectFixture(Database &db, const QString &statement);

// A temporary folder holding a fresh DB.mdb made as `kensa init` makes it; the working
// directory is moved into it for the fixture's lifetime (the program finds DB.mdb there).
class LedgerFolder {
public:
    explicit LedgerFolder(bool withFile = true);
    ~LedgerFolder();
    QString dir() const { return m_dir.path(); }
    QString file() const { return m_dir.filePath(QStringLiteral("DB.mdb")); }

    // Runs statements on the file through a connection of its own (identifiers that begin
    // with a digit are bracketed on the way).
    void exec(const QString &statement) const;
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
};
