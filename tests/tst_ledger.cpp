// The ledger window: start-up, inspector tabs, the list's filter and orders, loading and
// clearing the entry pages.
#include "LedgerWindow.h"
#include "RadioGroup.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {
// Builds one row for the case table, keyed by column name. The receipt date is made from the
// month, padded to two digits: month 4 gives "04/01" and month 12 gives "12/01". The pass year,
// pass month and score total start at zero, so a test that needs a passed, scored case sets 合格年
// and 評定合計 itself, as sortReturnsToIdOrder does.
QVariantMap caseOf(int year, const QString &name, const QString &inspector, qint64 amount,
                   int month = 4) {
    return {{"年度", year},
            {"工事名", name},
            {"検査員", inspector},
            {"請負金額", amount},
            {"受付月", month},
            {"受付日", QStringLiteral("%1/01").arg(month, 2, 10, QLatin1Char('0'))},
            {"合格年", 0},
            {"合格月", 0},
            {"評定合計", 0.0},
            {"職種区分", "土木"},
            {"契約区分", "契約依頼"},
            {"検査区分", "完成検査"}};
}

// Clicks the centre of the tab's rectangle instead of calling setCurrentIndex, so the window
// reacts as it would to a user's click. Index 0 is the all-inspectors tab; inspector tabs follow
// it.
void clickTab(LedgerWindow &w, int index) {
    QTabBar *tabs = w.inspectorTabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// Clicks column 1 of the given row. If the row does not exist, the index is invalid and visualRect
// is an empty rectangle, so the click lands at the viewport's top-left corner. loadCase relies on
// this for its empty-list check.
void clickGridRow(LedgerWindow &w, const char *grid, int row) {
    auto *view = w.findChild<QTableView *>(QString::fromLatin1(grid));
    // A failing QVERIFY in a void helper returns only from the helper; the test is already marked
    // failed, but its remaining lines still run.
    QVERIFY(view);
    const QRect r = view->visualRect(view->model()->index(row, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

// Reads the ID column of every record in the list's current order, so a comparison against it
// checks the filter and the sort together.
QList<qint64> listedIds(LedgerWindow &w) {
    QList<qint64> ids;
    for (int r = 0; r < w.file().list().recordCount(); ++r)
        ids << w.file().list().value(r, QStringLiteral("ID")).toLongLong();
    return ids;
}
} // namespace

// Each test declares its clock and folder first, then the prompter, the file and the window, so
// the window is destroyed before the file it was built on. Local objects are destroyed in reverse
// order.
class TestLedger : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so a fiscal year or working directory set by one test
    // cannot carry into the next.
    void init() { shared().reset(); }
    void startUpFiscalYear_data();
    void startUpFiscalYear();
    void tabWidths_data();
    void tabWidths();
    void missingFile();
    void missingTableEndsStartUp();
    void exitAsks();
    void filtersFollowTabMonthBand();
    void sortReturnsToIdOrder();
    void yearChangeAndTypedYear();
    void frameAndHeader();
    void loadCase();
    void clearEntry();
    void listsShowEveryColumn();
};

void TestLedger::startUpFiscalYear_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("status");
    // The fiscal year starts in April: 15 March 2012 still belongs to 2011, and 1 April 2012 opens
    // 2012. The status text also carries the weekday.
    QTest::newRow("15 March 2012") << QDate(2012, 3, 15) << "2011"
                                   << "今日は 2012/03/15 (木曜日)";
    QTest::newRow("1 April 2012") << QDate(2012, 4, 1) << "2012"
                                  << "今日は 2012/04/01 (日曜日)";
}

void TestLedger::startUpFiscalYear() {
    QFETCH(QDate, today);
    QFETCH(QString, year);
    QFETCH(QString, status);
    // Fixes "today" for the window, so the year chosen at start-up depends only on the data row.
    ScopedClock clock(today);
    LedgerFolder f;
    // Two cases in different years; only the one in the chosen year is listed, which gives a
    // record count of 1 for either row.
    f.insertCase(caseOf(2011, "市道1号線改良工事", "山田", 1000000));
    f.insertCase(caseOf(2012, "公園整備工事", "佐藤", 2000000));
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    QCOMPARE(shared().fiscalYear, year);
    QCOMPARE(w.findChild<QComboBox *>("ComboBox1")->currentText(), year);
    QCOMPARE(w.file().list().recordCount(), 1);
    // With no amount band chosen, the filter still carries 請負金額>=0. The year is compared as a
    // quoted string.
    QCOMPARE(w.file().list().filter(), QStringLiteral("年度='%1' and 請負金額>=0").arg(year));
    QCOMPARE(w.findChild<QGroupBox *>("GroupBox2")->title(),
             QStringLiteral("一覧表( 登録件数=1件 )"));
    bool found = false;
    // The status text may sit in any label of the status bar, so every label is searched.
    for (QLabel *l : w.statusBar()->findChildren<QLabel *>())
        found = found || l->text() == status;
    QVERIFY2(found, qPrintable(status));
    // Start-up makes the current directory the working directory and records it in shared state
    // with native separators.
    QCOMPARE(QDir::toNativeSeparators(QDir::currentPath()), shared().workDir);
    // A normal start-up shows no prompt at all.
    QVERIFY(prompts.prompts.isEmpty());
}

void TestLedger::tabWidths_data() {
    QTest::addColumn<int>("inspectors");
    QTest::addColumn<int>("width");
    // With three inspectors the four tabs at 249 each total 996, within the 999 a lone tab takes.
    // With thirty, 31 tabs at 40 go beyond that, so the width is not just the space divided among
    // the tabs.
    QTest::newRow("none") << 0 << 999;
    QTest::newRow("three") << 3 << 249;
    QTest::newRow("thirty") << 30 << 40;
}

void TestLedger::tabWidths() {
    QFETCH(int, inspectors);
    QFETCH(int, width);
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    for (int i = 1; i <= inspectors; ++i)
        f.insertInspector(2011, QStringLiteral("検査員%1").arg(i), QStringLiteral("土木"), i);
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    QTabBar *tabs = w.inspectorTabs();
    QCOMPARE(tabs->count(), inspectors + 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("全検査員"));
    // The width is checked both as the tab bar's property and as the laid-out rectangle, so the
    // property must actually reach the layout. The height is fixed at 22.
    QCOMPARE(tabs->property("tabWidth").toInt(), width);
    QCOMPARE(tabs->tabRect(0).width(), width);
    QCOMPARE(tabs->tabRect(0).height(), 22);
}

void TestLedger::missingFile() {
    ScopedClock clock(QDate(2011, 6, 10));
    // The folder is made with false, and the test checks at its end that f.file() still does not
    // exist, so start-up must not create a missing database.
    LedgerFolder f(false);
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    // Exactly one message is shown, and the list stays empty.
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("サーバへの接続が出来ていません。")});
    // The message stands over the window, which is on the screen before it.
    QCOMPARE(prompts.parentOnScreen, QList<bool>{true});
    QCOMPARE(w.file().list().recordCount(), 0);
    QVERIFY(!QFile::exists(f.file()));
}

void TestLedger::missingTableEndsStartUp() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertCase(caseOf(2011, "市道1号線改良工事", "山田", 1000000));
    // Removing the definitions table makes start-up stop partway through.
    f.exec(QStringLiteral("DROP TABLE 22諸定義"));
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    // Exactly one prompt, of kind Error, naming the missing table.
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts.at(0).kind, Prompt::Kind::Error);
    QVERIFY2(prompts.lastText().contains(QStringLiteral("22諸定義")),
             qPrintable(prompts.lastText()));
    // The sequence ended at the numbering read: the list was never opened.
    QCOMPARE(shared().fiscalYear, QStringLiteral("2011"));
    QVERIFY(!w.file().list().isOpen());
}

void TestLedger::exitAsks() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    // Moving the window off the origin makes the prompt-position check meaningful: after moving to
    // (100, 50), the prompt must sit at the window's position plus (6, 85).
    w.move(100, 50);
    QSignalSpy closed(&w, &LedgerWindow::closed);
    // Each prompt takes the next scripted answer. false means "do not exit", so no closed signal
    // is emitted and the database stays open.
    prompts.answers = {false};
    QTest::mouseClick(w.findChild<QToolButton *>("ToolButton1"), Qt::LeftButton);
    QCOMPARE(prompts.lastText(), QStringLiteral("終了しますか。"));
    QCOMPARE(prompts.prompts.last().pos, std::optional<QPoint>(w.pos() + QPoint(6, 85)));
    QCOMPARE(closed.count(), 0);
    QVERIFY(w.file().database().isOpen());
    // Answering true emits closed once and closes the database.
    prompts.answers = {true};
    QTest::mouseClick(w.findChild<QToolButton *>("ToolButton1"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!w.file().database().isOpen());
}

void TestLedger::filtersFollowTabMonthBand() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, QStringLiteral("山田"), QStringLiteral("土木"));
    // This inspector's name contains an apostrophe, to check that the filter doubles it inside the
    // SQL literal.
    f.insertInspector(2011, QStringLiteral("O'Neil"), QStringLiteral("建築"));
    // Both cases are in month 6; one sits exactly on the 25000000 boundary and one just below it,
    // so >= keeps only the first.
    const qint64 edge = f.insertCase(caseOf(2011, "境界工事", "山田", 25000000, 6));
    f.insertCase(caseOf(2011, "境界未満工事", "山田", 24999999, 6));
    const qint64 jan = f.insertCase(caseOf(2011, "一月工事", "O'Neil", 50000000, 1));
    const qint64 dec = f.insertCase(caseOf(2011, "十二月工事", "O'Neil", 100, 12));
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    // At start-up the all-inspectors tab lists every case of the year, whatever its month or
    // amount.
    QCOMPARE(w.file().list().recordCount(), 4);
    auto *band = w.findChild<RadioGroup *>("RadioGroup2");
    auto *month = w.findChild<RadioGroup *>("RadioGroup1");

    clickTab(w, 1);
    QCOMPARE(w.findChild<QLabel *>("Label21")->text(), QStringLiteral("山田 検査員"));
    QCOMPARE(w.findChild<QLabel *>("Label26")->text(), QStringLiteral("土木"));
    // SpeedButton12 is enabled on an inspector's tab; clicking back to tab 0 disables it again.
    QVERIFY(w.findChild<QToolButton *>("SpeedButton12")->isEnabled());
    // Month buttons run from April: button k is month k+4 up to button 8 (December), and button 9
    // is January. So button 2 picks June.
    QTest::mouseClick(month->button(2), Qt::LeftButton);
    QTest::mouseClick(band->button(1), Qt::LeftButton);
    QCOMPARE(w.file().list().filter(),
             QStringLiteral("年度='2011' and 検査員='山田' and 受付月=6 and 請負金額>=25000000"));
    QCOMPARE(listedIds(w), QList<qint64>{edge});
    // The group title count follows the filtered list, here 1 case.
    QCOMPARE(w.findChild<QGroupBox *>("GroupBox8")->title(),
             QStringLiteral("一覧表( 登録件数=1件 )"));

    // Switching tabs changes only the inspector term; the month and band chosen earlier stay in
    // the filter, so no June case over the band exists for this inspector.
    clickTab(w, 2);
    QCOMPARE(
        w.file().list().filter(),
        QStringLiteral("年度='2011' and 検査員='O''Neil' and 受付月=6 and 請負金額>=25000000"));
    QCOMPARE(w.file().list().recordCount(), 0);
    QTest::mouseClick(month->button(9), Qt::LeftButton); // 1月
    QCOMPARE(listedIds(w), QList<qint64>{jan});
    QTest::mouseClick(month->button(8), Qt::LeftButton); // 12月
    // Band button 0 admits the 100-yen December case that band 1 shut out.
    QTest::mouseClick(band->button(0), Qt::LeftButton);
    QCOMPARE(listedIds(w), QList<qint64>{dec});

    clickTab(w, 0);
    // On the all-inspectors tab the trade label shows "***", and SpeedButton11 and SpeedButton12
    // are both disabled.
    QCOMPARE(w.findChild<QLabel *>("Label26")->text(), QStringLiteral("***"));
    QVERIFY(!w.findChild<QToolButton *>("SpeedButton12")->isEnabled());
    QVERIFY(!w.findChild<QToolButton *>("SpeedButton11")->isEnabled());
}

void TestLedger::sortReturnsToIdOrder() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    // Two passed cases with scores 90 and 60, and one left at score 0 with no pass year.
    QVariantMap high = caseOf(2011, "高得点工事", "山田", 1000);
    high["合格年"] = 2011;
    high["評定合計"] = 90.0;
    QVariantMap low = caseOf(2011, "低得点工事", "山田", 1000);
    low["合格年"] = 2011;
    low["評定合計"] = 60.0;
    const qint64 a = f.insertCase(high);
    const qint64 b = f.insertCase(low);
    const qint64 c = f.insertCase(caseOf(2011, "未合格工事", "山田", 1000));
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    QTest::mouseClick(w.findChild<QToolButton *>("ToolButton4"), Qt::LeftButton); // 評定点でソート
    // The score sort is ascending: the case scored 0 first, then 60, then 90.
    QCOMPARE(listedIds(w), (QList<qint64>{c, b, a}));
    // All three cases are in April, so these month clicks re-filter without removing any, and the
    // list falls back to ID order.
    QTest::mouseClick(w.findChild<RadioGroup *>("RadioGroup1")->button(0), Qt::LeftButton);
    QTest::mouseClick(w.findChild<RadioGroup *>("RadioGroup1")->button(12), Qt::LeftButton);
    QCOMPARE(listedIds(w), (QList<qint64>{a, b, c}));
    // The menu entry gives the same order as ToolButton4.
    w.findChild<QAction *>("MenuSort11")->trigger();
    QCOMPARE(listedIds(w), (QList<qint64>{c, b, a}));
}

void TestLedger::yearChangeAndTypedYear() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, QStringLiteral("山田"), QStringLiteral("土木"));
    f.insertInspector(2012, QStringLiteral("佐藤"), QStringLiteral("建築"));
    f.insertInspector(2012, QStringLiteral("鈴木"), QStringLiteral("設備"));
    f.insertCase(caseOf(2011, "一年目工事", "山田", 1000));
    f.insertCase(caseOf(2012, "二年目工事A", "佐藤", 1000));
    f.insertCase(caseOf(2012, "二年目工事B", "鈴木", 1000));
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    auto *year = w.findChild<QComboBox *>("ComboBox1");
    // The year box runs from 2011 to 2020 here.
    QCOMPARE(year->itemText(0), QStringLiteral("2011"));
    QCOMPARE(year->itemText(year->count() - 1), QStringLiteral("2020"));

    // Typing a year and pressing Enter chooses nothing, nor do the arrow keys; nothing
    // completes a typed year into one that Enter would choose.
    year->lineEdit()->selectAll();
    QTest::keyClicks(year->lineEdit(), QStringLiteral("2012"));
    QTest::keyClick(year->lineEdit(), Qt::Key_Return);
    QTest::keyClick(year->lineEdit(), Qt::Key_Down);
    // PageDown goes to the combo box itself rather than its line edit.
    QTest::keyClick(year, Qt::Key_PageDown);
    QCOMPARE(shared().fiscalYear, QStringLiteral("2011"));
    QCOMPARE(w.file().list().recordCount(), 1);
    QCOMPARE(year->completer(), nullptr);
    // Nor does leaving the box with the typed year, as opening the list or a click elsewhere
    // does: the box's editing ends, and the year stays.
    emit year->lineEdit()->editingFinished();
    QCOMPARE(shared().fiscalYear, QStringLiteral("2011"));
    QCOMPARE(w.file().list().recordCount(), 1);

    clickTab(w, 1);
    // A half-typed entry, which a year change must discard.
    w.setBoxText(Box::Edit6, QStringLiteral("入力途中"));
    // Only the activated signal changes the year. Choosing 2012 rebuilds the tabs from that year's
    // two inspectors plus the all tab, returns to tab 0, and lists 2012's two cases.
    emit year->activated(1);
    QCOMPARE(shared().fiscalYear, QStringLiteral("2012"));
    QCOMPARE(w.tabIndex(), 0);
    QCOMPARE(w.inspectorTabs()->count(), 3);
    QCOMPARE(w.inspectorTabs()->tabText(2), QStringLiteral("鈴木"));
    QVERIFY(!w.findChild<QToolButton *>("SpeedButton9")->isEnabled());
    QCOMPARE(w.findChild<QLabel *>("Label26")->text(), QStringLiteral("***"));
    QCOMPARE(w.file().list().recordCount(), 2);
    QCOMPARE(w.boxText(Box::Edit6), QString());
    // The list opens on the year shown.
    QCOMPARE(year->currentIndex(), year->findText(QStringLiteral("2012")));
    // FirstYearId is the start-up year's.
    QCOMPARE(shared().firstYearId, 1);
}

// The frame at its size with the list's columns under a scroll bar, every window's caption
// its own text alone, and a header that does not move when the case's inspector shows.
void TestLedger::frameAndHeader() {
    ScopedClock clock(QDate(2013, 6, 10));
    LedgerFolder f;
    f.insertInspector(2013, QStringLiteral("山田"), QStringLiteral("土木"));
    f.insertCase(caseOf(2013, "市道1号線改良工事", "山田", 1000000));
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    // Waits until the window is exposed, so its size and child geometry are final before they are
    // measured.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(1026, 648));
    QCOMPARE(w.windowTitle(), QStringLiteral("ミルフォス"));
    // The caption is checked on both the widget and its native window.
    QCOMPARE(w.windowHandle()->title(), QStringLiteral("ミルフォス"));

    // The drop-down list opens on the year shown.
    auto *year = w.findChild<QComboBox *>("ComboBox1");
    QCOMPARE(year->currentText(), QStringLiteral("2013"));
    QCOMPARE(year->currentIndex(), year->findText(QStringLiteral("2013")));

    auto *inspector = w.findChild<QLabel *>("Label21");
    auto *assigned = w.findChild<QLabel *>("Label33");
    const QRect before(inspector->mapTo(&w, QPoint()), inspector->size());
    QVERIFY(!assigned->isVisible());
    // Moves to the first record and loads it directly, rather than through a grid click.
    w.file().list().first();
    w.LoadCase();
    QVERIFY(assigned->isVisible());
    // Lets the layout settle after Label33 appears, before Label21's rectangle is compared with
    // its earlier one.
    QCoreApplication::processEvents();
    QCOMPARE(QRect(inspector->mapTo(&w, QPoint()), inspector->size()), before);
}

void TestLedger::loadCase() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, QStringLiteral("山田"), QStringLiteral("土木"));
    QVariantMap a = caseOf(2011, "市道1号線改良工事", "山田", 12345678);
    // Fields holding a single space are shown as stored (Edit36 shows " "). A 変更工期 of " " does not
    // count as a changed period, so Edit42 stays empty.
    a["請負業者名"] = " ";
    a["工期自"] = "H23/04/01";
    a["変更工期"] = " ";
    // A score of 82.0 is shown without decimals as "82".
    a["評定監督員"] = 82.0;
    a["受付番号"] = "工検0001";
    QVariantMap b = caseOf(2011, "変更工期のある工事", "山田", 4999);
    b["工期自"] = "H23/05/01";
    b["変更工期"] = "H24/03/15";
    const qint64 idA = f.insertCase(a);
    f.insertCase(b);
    // A raw row in another year, inserted without the helper, must stay out of the 2011 list,
    // which keeps the count at 2.
    f.exec(QStringLiteral(
        "INSERT INTO 10工事検査台帳 (年度,工事名,請負金額) VALUES (2013,'別年度',0)"));
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    QCOMPARE(w.file().list().recordCount(), 2);

    // Moving with the navigator loads nothing.
    w.file().list().next();
    QCOMPARE(w.boxText(Box::Edit1), QString());
    clickGridRow(w, "DBGrid1", 0);
    QCOMPARE(w.boxText(Box::Edit1), QString::number(idA));
    QCOMPARE(w.boxText(Box::Edit21), QStringLiteral("12345678"));
    // The amount is shown in ten-thousands, rounded: 12345678 / 10000 = 1234.57 gives "1,235", and
    // case b's 4999 gives "0".
    QCOMPARE(w.boxText(Box::Edit8), QStringLiteral("1,235"));
    QCOMPARE(w.boxText(Box::Edit35), QStringLiteral("1,235"));
    QCOMPARE(w.boxText(Box::Edit36), QStringLiteral(" "));
    QCOMPARE(w.boxText(Box::Edit42), QString());
    QCOMPARE(w.boxText(Box::Edit14), QStringLiteral("82"));
    QCOMPARE(w.boxText(Box::Edit39), QStringLiteral("工検0001"));
    QCOMPARE(w.boxText(Box::Edit26), QString()); // null reads empty
    auto *label33 = w.findChild<QLabel *>("Label33");
    QVERIFY(label33->isVisible());
    QCOMPARE(label33->text(), QStringLiteral("担当は[ 山田 検査員 ]です"));

    // A changed period end brings the period start into Edit42; a key release loads too.
    auto *grid3 = w.findChild<QTableView *>("DBGrid3");
    // Page index 1 holds DBGrid3. Pressing Down there moves the list to row 1, and the key release
    // loads that case.
    w.findChild<QTabWidget *>("PageControl1")->setCurrentIndex(1);
    grid3->setFocus();
    QTest::keyClick(grid3, Qt::Key_Down);
    QCOMPARE(w.file().list().currentRow(), 1);
    QCOMPARE(w.boxText(Box::Edit42), QStringLiteral("H23/05/01"));
    QCOMPARE(w.boxText(Box::Edit8), QStringLiteral("0"));

    // On an inspector's tab the label stays hidden. Loading puts the case's year into the
    // year box, whatever was typed there, and changes neither FiscalYear nor the list.
    clickTab(w, 1);
    QVERIFY(!label33->isVisible());
    w.findChild<QTabWidget *>("PageControl1")->setCurrentIndex(0);
    auto *yearBox = w.findChild<QComboBox *>("ComboBox1");
    // A typed year in the box is overwritten by the loaded case's year.
    yearBox->setEditText(QStringLiteral("2015"));
    clickGridRow(w, "DBGrid1", 1);
    QVERIFY(!label33->isVisible());
    QCOMPARE(yearBox->currentText(), QStringLiteral("2011"));
    QCOMPARE(shared().fiscalYear, QStringLiteral("2011"));
    QCOMPARE(w.file().list().recordCount(), 2);

    // An empty list: a click changes nothing.
    QTest::mouseClick(w.findChild<RadioGroup *>("RadioGroup1")->button(3), Qt::LeftButton);
    QCOMPARE(w.file().list().recordCount(), 0);
    const QString before = w.boxText(Box::Edit6);
    // With no rows the click hits the viewport corner; no box changes and no prompt appears.
    clickGridRow(w, "DBGrid1", 0);
    QCOMPARE(w.boxText(Box::Edit6), before);
    QVERIFY(prompts.prompts.isEmpty());
}

void TestLedger::clearEntry() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    QVariantMap a = caseOf(2011, "市道1号線改良工事", "山田", 12345678);
    // A score with one decimal shows as "75.5"; after clearing, the same box shows "0.0".
    a["評定合計"] = 75.5;
    a["件数"] = 3;
    a["受付番号"] = "工検0001";
    f.insertCase(a);
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    clickGridRow(w, "DBGrid1", 0);
    QCOMPARE(w.boxText(Box::Edit17), QStringLiteral("75.5"));
    // Clearing resets the boxes of page ① to their defaults, including the fixed texts in the list
    // below.
    QTest::mouseClick(w.findChild<QToolButton *>("ToolButton5"), Qt::LeftButton); // 入力欄を消去
    const QList<QPair<const char *, QString>> cleared = {
        {"Edit1", ""},
        {"Edit6", ""},
        {"Edit20", "契約依頼"},
        {"Edit18", "完成検査"},
        {"Edit7", "土木一式工事"},
        {"Edit19", "土木"},
        {"Edit21", "0"},
        {"Edit8", "0"},
        {"Edit24", "0"},
        {"Edit17", "0.0"},
        {"Edit22", "0"},
        {"Edit92", "市長印"},
        {"Edit90", "1"},
        {"Edit79", "2"},
        {"Edit34", "×"},
        // The grey boxes of pages ② and ③ keep the loaded case.
        {"Edit29", "市道1号線改良工事"},
        {"Edit35", "1,235"},
        {"Edit39", "工検0001"},
        {"Edit25", "1"},
    };
    // Each pair names a box and the text it must hold after clearing.
    for (const auto &[name, text] : cleared)
        QCOMPARE(w.boxText(*boxNamed(QString::fromLatin1(name))), text);
    // The inspector label stays visible after clearing, since the loaded case is still current.
    QVERIFY(w.findChild<QLabel *>("Label33")->isVisible());
}

// Creates main, which runs every private slot in declaration order, with init before each one. The
// moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestLedger)
#include "tst_ledger.moc"

// At the window's own size (1026 × 648) each page's list shows every column without scrolling
// sideways: the score columns a clerk sorts on among them.
void TestLedger::listsShowEveryColumn() {
    // The case's long name checks that wide content does not push any column past the viewport.
    LedgerFolder f;
    f.insertCase(caseOf(2011, "市道1号線改良工事（その２）舗装補修及び側溝改良", "山田", 1000000));
    // 15 March 2012 falls in fiscal 2011, so the 2011 case is listed.
    ScopedClock clock(QDate(2012, 3, 15));
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(1026, 648));
    auto *pages = w.findChild<QTabWidget *>("PageControl1");
    const char *grids[] = {"DBGrid1", "DBGrid3", "DBGrid4"};
    for (int p = 0; p < 3; ++p) {
        pages->setCurrentIndex(p);
        // Lets the newly shown page lay out before its grid is measured.
        QApplication::processEvents();
        auto *view = w.findChild<QTableView *>(grids[p]);
        QVERIFY(view && view->isVisible());
        const int columns = view->model()->columnCount();
        for (int c = 0; c < columns; ++c) {
            // The right edge is the column's position in the viewport plus its width; it must not
            // pass the viewport's width.
            const int right = view->columnViewportPosition(c) + view->columnWidth(c);
            QVERIFY2(right <= view->viewport()->width(),
                     qPrintable(QStringLiteral("%1 column %2 (%3): right edge %4, viewport %5")
                                    .arg(grids[p])
                                    .arg(c)
                                    .arg(view->model()->headerData(c, Qt::Horizontal).toString())
                                    .arg(right)
                                    .arg(view->viewport()->width())));
        }
    }
}
