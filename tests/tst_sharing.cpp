// Writes that stay sound when the file is shared: a second clerk registering at the same
// time, a backup while another program writes, a busy file, a file whose rows hold what no
// clerk entered, texts longer than a box would usually hold.
#include "Clock.h"
#include "Database.h"
#include "DemoOffice.h"
#include "Formats.h"
#include "LedgerWindow.h"
#include "LedgerWrites.h"
#include "RecordNavigator.h"
#include "Schema.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString AppendFailed =
    u"DB書込みが失敗しました。(Dat_Append Methodのエラー)\r\rゾルテまで連絡して下さい。"_s;
const QString EditFailed =
    u"DB書込みが失敗しました。(Dat_Edit Methodのエラー)\r\rゾルテまで連絡して下さい。"_s;
const QString Registered = u"台帳に新規登録しました"_s;
const QString BackupDone = u"「バックアップ」終了しました。"_s;

void selectTab(LedgerWindow &w, int index) {
    w.inspectorTabs()->setCurrentIndex(index);
    w.tabChanged(index);
}

QString clerkProgram() {
    return qEnvironmentVariable("KENSA_CLERK");
}

// The rows of the ledger as texts, every column, in ID order.
QList<QStringList> everyCase(const LedgerFolder &f) {
    return f.rows(u"SELECT * FROM 10工事検査台帳 ORDER BY ID"_s);
}

} // namespace

class TestSharing : public QObject {
    Q_OBJECT

private slots:
    void init() { shared().reset(); }
    void twoClerksRegisterAtOnce();
    void busyFileRefusesRegistration();
    void backupWhileAnotherWrites_data();
    void backupWhileAnotherWrites();
    void nonIntegerIdTouchesNothing();
    void longTextsComeBackWhole();
    void noRegistrationWithoutNumbering();
    void noRegistrationWithEmptyNumbering_data();
    void noRegistrationWithEmptyNumbering();
    void demoNumbersContinue();
    void secondSaveIsRefused();
    void refusedSaveKeepsTheInput();
    void anotherClerksRegistrationShows();
    void lostConnectionWritesNothing();
};

// Programs registering cases into one ledger at the same moment (two clerks of 120 on a
// file, four of 250 on a server): every receipt and dispatch number is distinct, and every
// registration is either written and said so or refused and said so.
void TestSharing::twoClerksRegisterAtOnce() {
    LedgerFolder f;
    f.insertInspector(fiscalYearOf(QDate::currentDate()), u"山田"_s, u"土木"_s);
    const int clerks = onServer() ? 4 : 2;
    const int Each = onServer() ? 250 : 120;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int c = 0; c < clerks; ++c) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(clerkProgram(), {u"register"_s, f.dir(), QString::number(Each),
                                                 QString(QChar(u'A' + c))});
    }
    for (auto &clerk : processes)
        QVERIFY(clerk->waitForFinished(240000));
    int written = 0;
    for (auto &clerk : processes) {
        QCOMPARE(clerk->exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(clerk->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), Each);
        for (const QString &line : lines) {
            if (line.startsWith(u"written "_s)) {
                ++written;
            } else {
                QVERIFY2(line == u"refused "_s + QString(AppendFailed).replace(u'\r', u' '),
                         qPrintable(line));
            }
        }
    }
    QVERIFY2(written > Each, qPrintable(QString::number(written)));
    // A server makes a registration wait for another's lock, never refuse it.
    if (onServer())
        QCOMPARE(written, clerks * Each);
    QCOMPARE(f.scalar(u"SELECT count(*) FROM 10工事検査台帳"_s).toInt(), written);
    QCOMPARE(f.scalar(u"SELECT count(DISTINCT 受付番号) FROM 10工事検査台帳"_s).toInt(), written);
    QCOMPARE(f.scalar(u"SELECT count(DISTINCT 発送番号) FROM 10工事検査台帳"_s).toInt(), written);
}

// A file another program keeps busy longer than the connection waits: the registration
// says it failed and writes nothing.
void TestSharing::busyFileRefusesRegistration() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    selectTab(w, 1);
    w.setBoxText(Box::Edit6, u"市道1号線工事"_s);

    Database other;
    other.open(f.file());
    // Another clerk's write in progress, holding the ledger as a registration would.
    other.execNative(other.dialect().beginWrite());
    if (const QString lock = other.dialect().lockTable(Schema::LedgerTable); !lock.isEmpty())
        other.execNative(lock);
    w.Dat_Append();
    other.execNative(u"ROLLBACK"_s);
    QCOMPARE(p.lastText(), AppendFailed);
    QCOMPARE(f.scalar(u"SELECT count(*) FROM 10工事検査台帳"_s).toInt(), 0);

    // Free again: the same registration goes through.
    w.Dat_Append();
    QCOMPARE(p.lastText(), Registered);
    QCOMPARE(f.scalar(u"SELECT 受付番号 FROM 10工事検査台帳"_s).toString(), u"工検0000"_s);
}

void TestSharing::backupWhileAnotherWrites_data() {
    QTest::addColumn<bool>("spill");
    QTest::newRow("changes still in the other program") << false;
    QTest::newRow("uncommitted pages written into the file") << true;
}

// A backup taken while another program holds a write it has not committed: the copy is sound
// and holds what was committed, or the clerk is told no backup was made; never a success
// message over a bad copy.
void TestSharing::backupWhileAnotherWrites() {
    QFETCH(bool, spill);
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    for (int i = 0; i < 20; ++i)
        f.insertCase({{u"年度"_s, 2011}, {u"工事名"_s, u"工事%1"_s.arg(i)}});
    const QList<QStringList> committed = everyCase(f);

    QProcess holder;
    holder.start(clerkProgram(), {u"hold"_s, f.dir(), spill ? u"1"_s : u"0"_s});
    QVERIFY(holder.waitForReadyRead(60000));
    QCOMPARE(QString::fromUtf8(holder.readLine()).trimmed(), u"holding"_s);

    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    p.clear();
    w.backupClicked();
    holder.write("\n");
    QVERIFY(holder.waitForFinished(60000));

    const QString backup = QDir(f.dir()).filePath(u"DB(2011年06月10日).MDB"_s);
    QCOMPARE(p.prompts.size(), 2);
    if (p.lastText() == BackupDone) {
        Database copy;
        copy.open(backup);
        QCOMPARE(copy.selectNative(u"PRAGMA integrity_check"_s).rows.value(0).value(0).toString(),
                 u"ok"_s);
        QList<QStringList> copied;
        for (const auto &row :
             selectFixture(copy, u"SELECT * FROM 10工事検査台帳 ORDER BY ID"_s).rows) {
            QStringList texts;
            for (const QVariant &v : row)
                texts << Formats::plainText(v);
            copied << texts;
        }
        QCOMPARE(copied, committed);
    } else {
        QVERIFY2(p.lastText().startsWith(u"「バックアップ」できませんでした。"_s),
                 qPrintable(p.lastText()));
        QVERIFY(!QFile::exists(backup));
    }
    // While the other program only holds its changes, the copy is always made.
    if (!spill)
        QCOMPARE(p.lastText(), BackupDone);
    // The ledger file (none on a server) and the copy, nothing half-made beside them.
    QCOMPARE(QDir(f.dir()).entryList({u"DB*"_s}, QDir::Files).size(),
             (onServer() ? 0 : 1) + (QFile::exists(backup) ? 1 : 0));
    QCOMPARE(everyCase(f), committed);
}

// A file whose ID column takes any text (a table without a strict integer key) with a row
// whose ID would rewrite every row if it went into a statement: the update and the delete
// refuse it and no row changes.
void TestSharing::nonIntegerIdTouchesNothing() {
    EMBEDDED_FILE_ONLY("a server's ID column takes whole numbers alone");
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    QString create = EmbeddedDialect().createTable(*Schema::table(Schema::LedgerTable)).first();
    create.replace(u"[ID] INTEGER PRIMARY KEY AUTOINCREMENT"_s, u"[ID]"_s)
        .chop(u" STRICT"_s.size());
    f.exec(u"DROP TABLE 10工事検査台帳"_s);
    f.exec(create);
    for (const QString &id : {u"1"_s, u"2"_s, u"'0 or 1=1'"_s, u"4"_s})
        f.exec(u"INSERT INTO 10工事検査台帳 (ID, 年度, 工事名, 合格月, 請負金額) VALUES ("_s + id +
               u", 2011, '工事', 0, 1000)"_s);
    const QList<QStringList> before = everyCase(f);

    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    LedgerDataset &list = file.list();
    for (int r = 0; r < list.recordCount(); ++r) {
        if (list.text(r, u"ID"_s) == u"0 or 1=1"_s)
            list.setCurrentRow(r);
    }
    QCOMPARE(list.fieldText(u"ID"_s), u"0 or 1=1"_s);
    w.LoadCase();
    w.setBoxText(Box::Edit6, u"書き換え"_s);
    p.clear();
    w.Dat_Edit();
    QCOMPARE(p.lastText(), EditFailed);
    w.Dat_EditResult();
    QCOMPARE(p.lastText(), EditFailed);
    QCOMPARE(everyCase(f), before);

    w.setDeletePanelVisible(true);
    p.clear();
    emit w.findChild<RecordNavigator *>(u"DBNavigator2"_s)->deleteClicked();
    QCOMPARE(p.prompts.size(), 2); // the question, then the refusal
    QCOMPARE(p.prompts.at(1).kind, Prompt::Kind::Error);
    QVERIFY2(p.lastText().contains(u"0 or 1=1"_s), qPrintable(p.lastText()));
    QCOMPARE(everyCase(f), before);
}

// A case with texts of 100,000 characters is loaded and saved again: every character comes
// back.
void TestSharing::longTextsComeBackWhole() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    QString name;
    for (int i = 0; name.size() < 100000; ++i)
        name += u"市道%1号線工事、"_s.arg(i);
    name.truncate(100000);
    const QString remark = QString(100000, u'備');
    f.insertCase({{u"年度"_s, 2011},
                  {u"工事名"_s, name},
                  {u"備考"_s, remark},
                  {u"検査員"_s, u"山田"_s},
                  {u"職種区分"_s, u"土木"_s},
                  {u"受付月"_s, 6},
                  {u"請負金額"_s, 1000}});
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    selectTab(w, 1);
    file.list().first();
    w.LoadCase();
    QCOMPARE(w.boxText(Box::Edit6).size(), 100000);
    w.Dat_Edit();
    QCOMPARE(p.lastText(), u"台帳を修正登録しました"_s);
    QCOMPARE(f.scalar(u"SELECT 工事名 FROM 10工事検査台帳"_s).toString(), name);
    QCOMPARE(f.scalar(u"SELECT 備考 FROM 10工事検査台帳"_s).toString(), remark);
}

// Start-up could not read the numbering definitions: registration says so and writes
// nothing, instead of numbers without a book name.
void TestSharing::noRegistrationWithoutNumbering() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    f.exec(u"ALTER TABLE 22諸定義 RENAME TO 22諸定義_"_s);
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    QCOMPARE(p.prompts.size(), 1); // start-up ends with the engine's message
    QCOMPARE(p.prompts.first().kind, Prompt::Kind::Error);
    f.exec(u"ALTER TABLE 22諸定義_ RENAME TO 22諸定義"_s); // mended, but not read again
    selectTab(w, 1);
    w.setBoxText(Box::Edit6, u"市道1号線工事"_s);
    p.clear();
    w.Dat_Append();
    QCOMPARE(p.texts(),
             QStringList{u"受付番号・発送番号の定義（22諸定義）を起動時に読めませんでした。"
                         u"\r\rこのままでは番号を付けられないため、登録しません。\r"
                         u"ファイルを直してから、もう一度起動して下さい。"_s});
    QCOMPARE(f.scalar(u"SELECT count(*) FROM 10工事検査台帳"_s).toInt(), 0);
}

void TestSharing::noRegistrationWithEmptyNumbering_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("no row") << u"DELETE FROM 22諸定義"_s;
    QTest::newRow("blank names") << u"UPDATE 22諸定義 SET 収受名=' ', 発送名=NULL"_s;
    QTest::newRow("no start number") << u"UPDATE 22諸定義 SET 収受開始番号=NULL"_s;
    QTest::newRow("start beyond") << u"UPDATE 22諸定義 SET 発送開始番号=9223372036854775807"_s;
}

// A numbering row that is there but empty, or whose numbers the ledger cannot use, is no
// numbering at all: registration says so and writes nothing.
void TestSharing::noRegistrationWithEmptyNumbering() {
    QFETCH(QString, damage);
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    f.exec(damage);
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    selectTab(w, 1);
    w.setBoxText(Box::Edit6, u"市道1号線工事"_s);
    p.clear();
    w.Dat_Append();
    QCOMPARE(p.texts().size(), 1);
    QVERIFY2(p.texts().first().startsWith(u"受付番号・発送番号の定義（22諸定義）を"_s),
             qPrintable(p.texts().first()));
    QCOMPARE(f.scalar(u"SELECT count(*) FROM 10工事検査台帳"_s).toInt(), 0);
}

// The first registration in a demo file continues the demo's numbers.
void TestSharing::demoNumbersContinue() {
    const QDate day(2011, 11, 15);
    ScopedClock clock(day);
    LedgerFolder f;
    fillDemo(f.file(), day);
    QStringList numbers;
    for (const QStringList &r :
         f.rows(u"SELECT 受付番号 FROM 10工事検査台帳 WHERE 年度 = 2011 ORDER BY ID"_s))
        numbers << r.first();
    QVERIFY(numbers.size() > 10);
    QCOMPARE(numbers.first(), u"工検0000"_s);
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    selectTab(w, 1);
    w.setBoxText(Box::Edit6, u"市道1号線工事"_s);
    w.Dat_Append();
    QCOMPARE(p.lastText(), Registered);
    const QString next =
        f.scalar(u"SELECT 受付番号 FROM 10工事検査台帳 ORDER BY ID DESC"_s).toString();
    QCOMPARE(next, u"工検%1"_s.arg(numbers.size(), 4, 10, QChar(u'0')));
    QVERIFY(!numbers.contains(next));
}

// Clerk A loads a case; clerk B, in a program of its own, corrects its remark and saves. A's
// correction, its result and its delete from what A loaded are each refused, naming the
// column with both values, and B's correction stays; loaded again, A's correction is written.
// A case B deleted meanwhile is named as deleted.
void TestSharing::secondSaveIsRefused() {
    LedgerFolder f;
    // The case as a registration writes it, by a clerk of its own.
    f.insertInspector(fiscalYearOf(QDate::currentDate()), u"山田"_s, u"土木"_s);
    QProcess registration;
    registration.start(clerkProgram(), {u"register"_s, f.dir(), u"1"_s, u"市道改良工事"_s});
    QVERIFY(registration.waitForFinished(60000));
    const qint64 id = f.scalar(u"SELECT max(ID) FROM 10工事検査台帳"_s).toLongLong();
    f.exec(u"UPDATE 10工事検査台帳 SET 備考 = '当初'"_s);
    Database db;
    db.open(f.file());
    const LedgerWrites::LoadedCase loaded = *LedgerWrites::readCase(db, id);

    QProcess clerkB;
    clerkB.start(clerkProgram(), {u"remark"_s, f.dir(), QString::number(id), u"Bの修正"_s});
    QVERIFY(clerkB.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(clerkB.readAllStandardOutput()).trimmed(),
             u"written 台帳を修正登録しました"_s);

    LedgerStatements::BoxTexts boxes = LedgerWrites::boxesOf(loaded);
    boxes.insert(writingBox(u"備考"_s), u"Aの修正"_s);
    const QString idText = QString::number(id);
    const QString year = loaded.values.value(u"年度"_s).toString();
    const QString changed = u"備考：当初 → Bの修正"_s;
    const QList<LedgerWrites::Outcome> refused{
        LedgerWrites::editCase(db, idText, year, u"山田"_s, u"土木"_s, boxes, loaded),
        LedgerWrites::recordResult(db, idText, boxes, loaded),
        LedgerWrites::deleteCase(db, idText, loaded)};
    for (const LedgerWrites::Outcome &outcome : refused) {
        QVERIFY(outcome.conflict());
        QVERIFY2(
            outcome.message.startsWith(u"ほかの端末でこの件（ID %1）が変更されたため"_s.arg(id)),
            qPrintable(outcome.message));
        QVERIFY2(outcome.message.contains(changed), qPrintable(outcome.message));
    }
    QCOMPARE(f.scalar(u"SELECT 備考 FROM 10工事検査台帳"_s).toString(), u"Bの修正"_s);

    // Loaded again, A's correction goes through, and the next write compares with it.
    const LedgerWrites::Outcome edited = LedgerWrites::editCase(
        db, idText, year, u"山田"_s, u"土木"_s, boxes, *LedgerWrites::readCase(db, id));
    QVERIFY2(edited.written(), qPrintable(edited.message));
    QCOMPARE(f.scalar(u"SELECT 備考 FROM 10工事検査台帳"_s).toString(), u"Aの修正"_s);
    QVERIFY(LedgerWrites::recordResult(db, idText, boxes, *edited.current).written());

    // Deleted by B meanwhile: A's write is refused as on a deleted case, nothing comes back.
    const LedgerWrites::LoadedCase beforeDelete = *LedgerWrites::readCase(db, id);
    f.exec(u"DELETE FROM 10工事検査台帳 WHERE ID = "_s + idText);
    const LedgerWrites::Outcome gone =
        LedgerWrites::recordDispatch(db, idText, boxes, beforeDelete);
    QVERIFY(gone.conflict());
    QVERIFY2(gone.message.contains(u"削除されたため"_s), qPrintable(gone.message));
    QCOMPARE(f.scalar(u"SELECT count(*) FROM 10工事検査台帳"_s).toInt(), 0);
}

// On the desktop: a correction refused because the case changed meanwhile says so, the boxes
// keep what the clerk typed unless the clerk chooses to load the case as it now is.
void TestSharing::refusedSaveKeepsTheInput() {
    LedgerFolder f;
    f.insertInspector(fiscalYearOf(QDate::currentDate()), u"山田"_s, u"土木"_s);
    QProcess registration;
    registration.start(clerkProgram(), {u"register"_s, f.dir(), u"1"_s, u"公園整備工事"_s});
    QVERIFY(registration.waitForFinished(60000));
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    QCOMPARE(file.list().recordCount(), 1);
    w.LoadCase();
    f.exec(u"UPDATE 10工事検査台帳 SET 備考 = 'ほかの端末'"_s);
    const Box remark = writingBox(u"備考"_s);
    w.setBoxText(remark, u"この端末"_s);

    p.clear();
    p.answers = {true, true, false}; // the ID question, the message, then: do not load it
    w.Dat_Edit();
    QCOMPARE(p.prompts.size(), 3);
    QVERIFY2(p.prompts.at(1).text.contains(u"備考："_s) &&
                 p.prompts.at(1).text.contains(u" → ほかの端末"_s),
             qPrintable(p.prompts.at(1).text));
    QCOMPARE(w.boxText(remark), u"この端末"_s);
    QCOMPARE(f.scalar(u"SELECT 備考 FROM 10工事検査台帳"_s).toString(), u"ほかの端末"_s);

    p.clear();
    p.answers = {true, true, true}; // load it this time
    w.Dat_Edit();
    QCOMPARE(w.boxText(remark), u"ほかの端末"_s);
    // Loaded again, the correction goes through.
    w.setBoxText(remark, u"この端末"_s);
    p.clear();
    w.Dat_Edit();
    QCOMPARE(p.lastText(), u"台帳を修正登録しました"_s);
    QCOMPARE(f.scalar(u"SELECT 備考 FROM 10工事検査台帳"_s).toString(), u"この端末"_s);
}

// A registration by another program shows in the list within two seconds: the current row,
// the scroll position and what the clerk is typing stay as they are.
void TestSharing::anotherClerksRegistrationShows() {
    LedgerFolder f;
    f.insertInspector(fiscalYearOf(QDate::currentDate()), u"山田"_s, u"土木"_s);
    QProcess first;
    first.start(clerkProgram(), {u"register"_s, f.dir(), u"30"_s, u"既存"_s});
    QVERIFY(first.waitForFinished(60000));
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.resize(1026, 648);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    LedgerDataset &list = file.list();
    QCOMPARE(list.recordCount(), 30);
    list.setCurrentRow(20);
    w.LoadCase();
    const QString current = list.fieldText(u"ID"_s);
    auto *grid = w.findChild<QTableView *>(u"DBGrid1"_s);
    QVERIFY(grid);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    const int scrolled = grid->verticalScrollBar()->value();
    QVERIFY(scrolled > 0); // the list is longer than the grid
    w.setBoxText(writingBox(u"備考"_s), u"入力中"_s);

    QProcess second;
    second.start(clerkProgram(), {u"register"_s, f.dir(), u"1"_s, u"新規"_s});
    QVERIFY(second.waitForFinished(60000));
    QTRY_COMPARE_WITH_TIMEOUT(list.recordCount(), 31, 2000);
    QCOMPARE(list.fieldText(u"ID"_s), current);
    QCOMPARE(grid->verticalScrollBar()->value(), scrolled);
    QCOMPARE(w.boxText(writingBox(u"備考"_s)), u"入力中"_s);
    QVERIFY(p.prompts.isEmpty());
}

// The server ends the clerk's session between two actions: the write says the server cannot
// be reached and writes nothing; the next action connects again and writes, and the list is
// read again and announcements heard again.
void TestSharing::lostConnectionWritesNothing() {
    if (!onServer())
        QSKIP("a server's session only: the file has none to lose");
    LedgerFolder f;
    f.insertInspector(fiscalYearOf(QDate::currentDate()), u"山田"_s, u"土木"_s);
    QProcess registration;
    registration.start(clerkProgram(), {u"register"_s, f.dir(), u"1"_s, u"道路改良工事"_s});
    QVERIFY(registration.waitForFinished(60000));
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    w.LoadCase();
    const int sessions = file.database().sessions();
    const auto endSessions = [&] {
        f.exec(u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
               u"current_database() AND pid <> pg_backend_pid()"_s);
    };
    endSessions();
    w.setBoxText(writingBox(u"備考"_s), u"切断後"_s);
    p.clear();
    w.Dat_Edit();
    QVERIFY2(p.lastText().startsWith(Database::ConnectionLostMessage), qPrintable(p.lastText()));
    QVERIFY(f.scalar(u"SELECT 備考 FROM 10工事検査台帳"_s).toString() != u"切断後"_s);
    QCOMPARE(f.scalar(u"SELECT count(*) FROM 変更履歴 WHERE 操作 = '修正'"_s).toInt(), 0);

    // The next action connects again.
    p.clear();
    w.Dat_Edit();
    QCOMPARE(p.lastText(), u"台帳を修正登録しました"_s);
    QCOMPARE(f.scalar(u"SELECT 備考 FROM 10工事検査台帳"_s).toString(), u"切断後"_s);
    QVERIFY(file.database().sessions() > sessions);
    // Announcements are heard on the new session: another clerk's registration shows.
    QProcess another;
    another.start(clerkProgram(), {u"register"_s, f.dir(), u"1"_s, u"公園工事"_s});
    QVERIFY(another.waitForFinished(60000));
    QTRY_COMPARE_WITH_TIMEOUT(file.list().recordCount(), 2, 2000);
}

QTEST_MAIN(TestSharing)
#include "tst_sharing.moc"
