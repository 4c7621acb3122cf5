// The history of every change: a case's life recorded entry by entry with its columns, a
// deleted case brought back whole, entries the engine keeps from change, the master tables'
// writes, the companion's listing and the window that shows it.
#include "Database.h"
#include "EngineError.h"
#include "EntryBoxes.h"
#include "History.h"
#include "HistoryWindow.h"
#include "LedgerFile.h"
#include "LedgerWindow.h"
#include "LedgerWrites.h"
#include "ReportTestSupport.h"
#include "SettingsWrites.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Registers a case as the window would, for the inspector 山田 of 2011.
qint64 registerCase(Database &db, const QString &name) {
    Query query(db);
    LedgerWrites::Registration r;
    r.fiscalYear = u"2011"_s;
    r.inspector = u"山田"_s;
    r.trade = u"土木"_s;
    r.numbering = readNumbering(query);
    r.numberingRead = r.numbering.defined;
    for (const EntryBox &box : entryBoxes())
        r.boxes.insert(box.box, box.initial);
    r.boxes.insert(Box::Edit6, name);
    const LedgerWrites::Outcome outcome = LedgerWrites::registerCase(db, r);
    if (!outcome.written())
        throw EngineError(outcome.message);
    return outcome.id;
}

QStringList operations(const QList<History::Entry> &entries) {
    QStringList ops;
    for (const History::Entry &e : entries)
        ops << e.operation;
    return ops;
}

const History::Change *change(const History::Entry &e, const QString &column) {
    for (const History::Change &c : e.changes) {
        if (c.column == column)
            return &c;
    }
    return nullptr;
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    // The clerk's name is a setting of the computer: the tests keep theirs apart.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { shared().reset(); }
    void aCaseLifeInFiveEntries();
    void entriesCannotBeChanged();
    void settingsWritesAreRecorded();
    void windowRestoresAVersion();
};

// Registered, corrected, given its results, deleted and brought back: five entries newest
// first, each with the columns it changed; the case brought back equals the deleted one, its
// ID included. The companion lists the same.
void TestHistory::aCaseLifeInFiveEntries() {
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    Database db;
    db.open(f.file());
    const qint64 id = registerCase(db, u"市道改良工事"_s);
    const QString idText = QString::number(id);

    LedgerStatements::BoxTexts boxes = LedgerWrites::boxesOf(*LedgerWrites::readCase(db, id));
    boxes.insert(writingBox(u"備考"_s), u"至急"_s);
    const LedgerWrites::Outcome edited = LedgerWrites::editCase(
        db, idText, u"2011"_s, u"山田"_s, u"土木"_s, boxes, *LedgerWrites::readCase(db, id));
    QVERIFY2(edited.written(), qPrintable(edited.message));
    boxes = LedgerWrites::boxesOf(*edited.current);
    boxes.insert(writingBox(u"評定合計"_s), u"82.4"_s);
    const LedgerWrites::Outcome result =
        LedgerWrites::recordResult(db, idText, boxes, *edited.current);
    QVERIFY2(result.written(), qPrintable(result.message));
    const LedgerWrites::LoadedCase beforeDelete = *result.current;
    QVERIFY(LedgerWrites::deleteCase(db, idText, beforeDelete).written());
    QVERIFY(!LedgerWrites::readCase(db, id));

    const QList<History::Entry> deleted = History::deletedCases(db);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.first().rowId, id);
    const LedgerWrites::Outcome restored = LedgerWrites::restoreDeleted(db, deleted.first());
    QVERIFY2(restored.written(), qPrintable(restored.message));
    QVERIFY(History::deletedCases(db).isEmpty());
    // Whole again, its ID included.
    QCOMPARE(LedgerWrites::readCase(db, id)->values, beforeDelete.values);

    const QList<History::Entry> entries = History::entries(db, id);
    QCOMPARE(operations(entries),
             (QStringList{u"復元"_s, u"削除"_s, u"結果"_s, u"修正"_s, u"登録"_s}));
    for (const History::Entry &e : entries) {
        QCOMPARE(e.table, u"10工事検査台帳"_s);
        QCOMPARE(e.rowId, id);
        QVERIFY(!e.clerk.isEmpty());
        QVERIFY2(QDateTime::fromString(e.when, u"yyyy-MM-dd HH:mm:ss"_s).isValid(),
                 qPrintable(e.when));
    }
    // Registered: the name among the values it came with.
    QCOMPARE(change(entries.at(4), u"工事名"_s)->after.toString(), u"市道改良工事"_s);
    QVERIFY(change(entries.at(4), u"工事名"_s)->before.isNull());
    // Corrected: the remark alone changed.
    QCOMPARE(entries.at(3).changes.size(), 1);
    QCOMPARE(entries.at(3).changes.first().column, u"備考"_s);
    QCOMPARE(entries.at(3).changes.first().after.toString(), u"至急"_s);
    // The results: the total score from none to 82.4.
    QVERIFY(change(entries.at(2), u"評定合計"_s));
    QCOMPARE(change(entries.at(2), u"評定合計"_s)->after.toDouble(), 82.4);
    QVERIFY(!change(entries.at(2), u"備考"_s));
    // Deleted: the whole row kept, every value going.
    QCOMPARE(entries.at(1).row, beforeDelete.values);
    QVERIFY(change(entries.at(1), u"工事名"_s)->after.isNull());
    // Brought back: every value returns.
    QCOMPARE(entries.at(0).row, beforeDelete.values);

    const KensaRun listed = runKensa({u"history"_s, u"--case"_s, idText, u"--db"_s, f.file()});
    QVERIFY2(listed.exitCode == 0, qPrintable(listed.err));
    const QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 5 + 1);
    QVERIFY2(
        lines.at(4).contains(u"\t修正\t10工事検査台帳\t"_s + idText + u"\t備考：（空欄） → 至急"_s),
        qPrintable(lines.at(4)));
    QCOMPARE(lines.last(), u"5 件"_s);
}

// Neither the program nor anyone else changes or deletes an entry: the engine refuses it.
void TestHistory::entriesCannotBeChanged() {
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    Database db;
    db.open(f.file());
    registerCase(db, u"公園整備工事"_s);
    for (const QString &statement :
         {u"UPDATE {変更履歴} SET {担当者} = 'だれか'"_s, u"DELETE FROM {変更履歴}"_s}) {
        QVERIFY_THROWS_EXCEPTION(EngineError, db.exec(Sql(statement)));
    }
    QCOMPARE(History::entries(db).size(), 1);
    QVERIFY(History::entries(db).first().clerk != u"だれか"_s);
}

// The master tables' writes are recorded too, under the clerk's name set on the computer: a
// seal added and renamed.
void TestHistory::settingsWritesAreRecorded() {
    LedgerFolder f;
    Database db;
    db.open(f.file());
    History::setClerkName(u" 佐藤 花子 "_s);
    QVERIFY(SettingsWrites::addSeal(db, u"副市長印"_s).status ==
            SettingsWrites::Outcome::Status::Written);
    const QList<History::Entry> added = History::entries(db);
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().operation, u"設定"_s);
    QCOMPARE(added.first().table, u"21公印"_s);
    QCOMPARE(added.first().clerk, u"佐藤 花子"_s);
    QCOMPARE(change(added.first(), u"公印種類"_s)->after.toString(), u"副市長印"_s);
    const QString sealId = QString::number(added.first().rowId);
    QVERIFY(SettingsWrites::editSeal(db, u"市長印（新）"_s, sealId).status ==
            SettingsWrites::Outcome::Status::Written);
    const History::Entry renamed = History::entries(db).first();
    QCOMPARE(renamed.changes.size(), 1);
    QCOMPARE(renamed.changes.first().before.toString(), u"副市長印"_s);
    QCOMPARE(renamed.changes.first().after.toString(), u"市長印（新）"_s);
    // Without a name set, the login name.
    History::setClerkName(QString());
    QVERIFY(History::clerkNameSet().isEmpty());
    QVERIFY(History::clerkName() != u"佐藤 花子"_s);
}

// The window lists the case's changes newest first; a version put back is a new change
// under the rule of the loaded case.
void TestHistory::windowRestoresAVersion() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    qint64 id = 0;
    {
        Database db;
        db.open(f.file());
        id = registerCase(db, u"学校改修工事"_s);
    }
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    w.LoadCase();
    w.setBoxText(writingBox(u"備考"_s), u"一回目"_s);
    w.Dat_Edit();
    w.setBoxText(writingBox(u"備考"_s), u"二回目"_s);
    w.Dat_Edit();
    QCOMPARE(f.scalar(u"SELECT 備考 FROM 10工事検査台帳"_s).toString(), u"二回目"_s);

    HistoryWindow window(file.database(), id, u"学校改修工事"_s);
    QCOMPARE(window.table()->rowCount(), 3);
    QCOMPARE(window.table()->item(0, 2)->text(), u"修正"_s);
    QVERIFY2(window.table()->item(0, 3)->text().contains(u"備考：一回目 → 二回目"_s),
             qPrintable(window.table()->item(0, 3)->text()));
    // Back to the version after the first correction.
    const History::Entry first = History::entries(file.database(), id).at(1);
    p.clear();
    w.restoreVersion(first);
    QCOMPARE(p.lastText(), LedgerWrites::Restored);
    QCOMPARE(f.scalar(u"SELECT 備考 FROM 10工事検査台帳"_s).toString(), u"一回目"_s);
    QCOMPARE(w.boxText(writingBox(u"備考"_s)), u"一回目"_s);
    const History::Entry newest = History::entries(file.database(), id).first();
    QCOMPARE(newest.operation, u"復元"_s);
    QCOMPARE(History::changesText(newest), u"備考：二回目 → 一回目"_s);
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
