// Finding a case of any fiscal year: the folded comparison, the texts kept up to date by
// every write, the desktop's results window and the companion's list.
#include "CaseSearch.h"
#include "Database.h"
#include "LedgerFile.h"
#include "LedgerWindow.h"
#include "SearchIndex.h"
#include "SharedState.h"
#include "TableDataset.h"
#include "TestSupport.h"

#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

QList<qint64> idsOf(const CaseSearch::Result &result) {
    QList<qint64> ids;
    for (const CaseSearch::Hit &h : result.hits)
        ids << h.id;
    return ids;
}

// Three cases of two years: kana in a name and in contractors, one receipt number in both
// years, a case at each state.
void fillCases(LedgerFolder &f) {
    f.insertCase({{"年度", 2011},
                  {"工事名", u"市道カワムラ線改良工事"_s},
                  {"請負業者名", u"株式会社ミドリ建設"_s},
                  {"受付番号", u"工検0412"_s},
                  {"検査員", u"山田"_s},
                  {"請負金額", 1000},
                  {"合格日", u" "_s}});
    f.insertCase({{"年度", 2012},
                  {"工事名", u"公園トイレ改修工事"_s},
                  {"請負業者名", u"ミドリ造園有限会社"_s},
                  {"受付番号", u"工検0007"_s},
                  {"検査員", u"佐藤"_s},
                  {"請負金額", 2000},
                  {"合格日", u"06/10"_s},
                  {"財務チェック", u"○"_s}});
    f.insertCase({{"年度", 2012},
                  {"工事名", u"学校プール改修工事"_s},
                  {"請負業者名", u"山田建設"_s},
                  {"受付番号", u"工検0412"_s},
                  {"担当課", u"教育委員会学校施設課"_s},
                  {"検査員", u"佐藤"_s},
                  {"請負金額", 3000},
                  {"合格日", u"07/01"_s},
                  {"財務チェック", u"×"_s}});
}

} // namespace

class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void init() { shared().reset(); }
    void finds_data();
    void finds();
    void everyWriteIsSeen();
    void desktopOpensTheCase();
    void companionLists();
};

void TestSearch::finds_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<qint64>>("ids"); // newest first
    QTest::newRow("half-width katakana") << u"ｶﾜﾑﾗ"_s << QList<qint64>{1};
    QTest::newRow("hiragana for katakana") << u"かわむら"_s << QList<qint64>{1};
    QTest::newRow("full-width digits of a receipt number")
        << u"工検０４１２"_s << QList<qint64>{3, 1};
    QTest::newRow("two words, full-width blank between") << u"みどり　造園"_s << QList<qint64>{2};
    QTest::newRow("a word in two years, newest first") << u"ミドリ"_s << QList<qint64>{2, 1};
    QTest::newRow("words from two columns") << u"プール 教育委員会"_s << QList<qint64>{3};
    QTest::newRow("a word of one column and one of another case")
        << u"カワムラ 造園"_s << QList<qint64>{};
    QTest::newRow("blanks inside a word") << u"公園 トイレ 改 修"_s << QList<qint64>{2};
    QTest::newRow("no hit") << u"該当なし"_s << QList<qint64>{};
}

void TestSearch::finds() {
    QFETCH(QString, query);
    QFETCH(QList<qint64>, ids);
    LedgerFolder f;
    fillCases(f);
    Database db;
    db.open(f.file());
    const CaseSearch::Result result = CaseSearch::find(db, query);
    QCOMPARE(idsOf(result), ids);
    QCOMPARE(result.total, ids.size());
    if (ids == QList<qint64>{3, 1}) {
        QCOMPARE(result.hits.at(0).fiscalYear, 2012);
        QCOMPARE(result.hits.at(0).state, u"合格"_s);
        QCOMPARE(result.hits.at(1).state, u"受付"_s);
    }
    if (ids == QList<qint64>{2})
        QCOMPARE(result.hits.at(0).state, u"発送済"_s);
}

// A case added, changed or deleted by another program is found as it now is: the engine
// marks it, the next search folds it again.
void TestSearch::everyWriteIsSeen() {
    LedgerFolder f;
    fillCases(f);
    Database db;
    db.open(f.file());
    QCOMPARE(idsOf(CaseSearch::find(db, u"ミドリ"_s)), (QList<qint64>{2, 1}));
    f.exec(u"UPDATE 10工事検査台帳 SET 請負業者名 = 'アオバ建設' WHERE ID = 1"_s);
    f.exec(u"DELETE FROM 10工事検査台帳 WHERE ID = 2"_s);
    const qint64 added =
        f.insertCase({{"年度", 2013}, {"工事名", u"みどり公園整備工事"_s}, {"請負金額", 10}});
    QCOMPARE(idsOf(CaseSearch::find(db, u"ミドリ"_s)), QList<qint64>{added});
    QCOMPARE(idsOf(CaseSearch::find(db, u"あおば"_s)), QList<qint64>{1});
    QCOMPARE(SearchIndex::refresh(db), 0); // nothing left to fold
}

// Ctrl+F, the words, Enter: the results window lists the cases; opening one switches the
// year and makes the case the list's current row with its entry pages loaded.
void TestSearch::desktopOpensTheCase() {
    ScopedClock clock(QDate(2013, 3, 1)); // fiscal 2012
    LedgerFolder f;
    fillCases(f);
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(shared().fiscalYear, u"2012"_s);

    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(w.searchBox()->hasFocus());
    w.searchBox()->setText(u"かわむら"_s); // typed through an input method
    int listed = -1;
    QTimer::singleShot(0, this, [&] {
        auto *results = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(results);
        auto *table = results->findChild<QTableWidget *>(u"SearchTable"_s);
        listed = table->rowCount();
        QCOMPARE(table->item(0, 0)->text(), u"2011"_s);
        QCOMPARE(table->item(0, 1)->text(), u"工検0412"_s);
        QCOMPARE(table->item(0, 6)->text(), u"受付"_s);
        QTest::keyClick(table, Qt::Key_Return);
    });
    QTest::keyClick(w.searchBox(), Qt::Key_Return);
    QCOMPARE(listed, 1);
    QCOMPARE(shared().fiscalYear, u"2011"_s);
    QCOMPARE(w.file().list().fieldText(u"ID"_s), u"1"_s);
    QCOMPARE(w.boxText(Box::Edit6), u"市道カワムラ線改良工事"_s);
    QCOMPARE(prompts.texts(), QStringList());
}

// `kensa search` prints the same list.
void TestSearch::companionLists() {
    LedgerFolder f;
    fillCases(f);
    QProcess kensa;
    kensa.setWorkingDirectory(f.dir());
    kensa.start(qEnvironmentVariable("KENSA_BIN"),
                {u"search"_s, u"工検０４１２"_s, u"--db"_s, f.file()});
    QVERIFY(kensa.waitForFinished(60000));
    QCOMPARE(kensa.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(kensa.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(
        lines,
        (QStringList{u"年度\t受付番号\t工事名\t請負業者名\t検査員\t合格日\t状態"_s,
                     u"2012\t工検0412\t学校プール改修工事\t山田建設\t佐藤\t07/01\t合格"_s,
                     u"2011\t工検0412\t市道カワムラ線改良工事\t株式会社ミドリ建設\t山田\t\t受付"_s,
                     u"2 件"_s}));
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
