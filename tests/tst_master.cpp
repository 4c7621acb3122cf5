// The settings window: the statements of its writes, the checks and messages, the grids
// with their navigators, and when the rest of the program sees what was changed.
#include "EngineError.h"
#include "Kanri.h"
#include "LedgerWindow.h"
#include "RecordNavigator.h"
#include "SettingsWindow.h"
#include "TableDataset.h"
#include "TestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {
// Prompts are expected at fixed offsets from the settings window's top-left corner: questions at
// this one, messages at MessageOffset. The tests compare them through Settings::at, so the
// window's position cancels out.
const QPoint AskOffset(150, 120);
const QPoint MessageOffset(245, 130);

// Builds the message expected when a database write fails, with the name of the failing operation
// set inside the parentheses. The two carriage returns are part of the text the prompter receives,
// so the comparison needs them exactly as written.
QString failure(const QString &operation) {
    return u"DB書込みが失敗しました。("_s + operation +
           u" Methodのエラー)\r\rゾルテまで連絡して下さい。"_s;
}

// A started ledger window with its settings window open over the fixture's file.
struct Settings {
    // Members are built in the order they are declared: the window needs the ledger and the file,
    // and the ledger needs the file. Moving a declaration above the ones it uses would pass a
    // reference to an object not yet constructed.
    LedgerFile file;
    LedgerWindow ledger{file};
    SettingsWindow window{ledger, file};

    // The ledger is placed and shown before the settings open, because the window opens relative
    // to the ledger (ledger position plus (0, 40), as opensAtLedgerWindow checks).
    Settings() {
        ledger.move(120, 80);
        ledger.show();
        window.openSettings();
    }
    // Looks a box up by its object name (LabeledEdit1 to LabeledEdit10) among the window's
    // children; fill writes through this lookup.
    QLineEdit *box(const QString &name) { return window.findChild<QLineEdit *>(name); }
    void fill(const QString &name, const QString &text) { box(name)->setText(text); }
    // If no tool button has that name, the failure names the button. QVERIFY2 returns from this
    // helper only, so the calling test goes on to its own checks.
    void click(const QString &button) {
        auto *b = window.findChild<QToolButton *>(button);
        QVERIFY2(b, qPrintable(button));
        b->click();
    }
    // Fails when the navigator is missing or lacks the button; the books navigator (DBNavigator3)
    // has no Delete button, so asking it for one fails here.
    void navigate(const QString &navigator, RecordNavigator::Button which) {
        auto *nav = window.findChild<RecordNavigator *>(navigator);
        QVERIFY2(nav && nav->button(which), qPrintable(navigator));
        nav->button(which)->click();
    }
    QTableView *grid(const QString &name) { return window.findChild<QTableView *>(name); }
    // Releases the mouse button over a row of a grid, as a click does.
    void clickRow(const QString &gridName, int row) {
        QTableView *view = grid(gridName);
        // Clicks the centre of the row's cell in column 1, so the click lands inside the row the
        // test names.
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Turns a window-relative offset into the position a prompt reports, for comparison with the
    // recorded prompts.
    QPoint at(QPoint offset) const { return window.pos() + offset; }
};

// The texts fill LabeledEdit1 onwards in order, so a five-item list covers the inspector group:
// year, number, name, trade and staff code.
void fillInspector(Settings &s, const QStringList &texts) {
    for (int i = 0; i < texts.size(); ++i)
        s.fill(u"LabeledEdit%1"_s.arg(i + 1), texts.at(i));
}
} // namespace

// Each *_data slot feeds rows to the slot of the same name without the suffix; QtTest runs that
// slot once per row.
class TestMaster : public QObject {
    Q_OBJECT
private slots:
    void statements_data();
    void statements();
    void rawValuesRefused_data();
    void rawValuesRefused();
    void opensAtLedgerWindow();
    void emptyBoxesRefused_data();
    void emptyBoxesRefused();
    void addStoresBlankAndApostrophe();
    void navigatorMovesWithoutLoading();
    void gridsLoadTheirBoxes();
    void refusedTextWritesNothing_data();
    void refusedTextWritesNothing();
    void failureNamesOperation_data();
    void failureNamesOperation();
    void deleteAsksFirst();
    void startNumbersAfterRestart();
    void closeButtonClosesTables();
    void changedMeanwhileIsNotOverwritten();
};

void TestMaster::statements_data() {
    QTest::addColumn<QStringList>("built");
    QTest::addColumn<QStringList>("expected");

    // The name carries a blank on each side, and the expected VALUES line holds it trimmed;
    // numbers go in bare, texts in single quotes.
    const InspectorBoxes yamada{u"2011"_s, u"3"_s, u" 山田太郎 "_s, u"土木"_s, u"A-102"_s};
    QTest::newRow("Ken_Add") << officeLines(SettingsWrites::kenAddLines(yamada))
                             << QStringList{u"Insert Into 20検査員 ("_s,
                                            u"年度,"_s,
                                            u"検査員番号,"_s,
                                            u"検査員,"_s,
                                            u"職種区分,"_s,
                                            u"職員コード"_s,
                                            u")"_s,
                                            u"VALUES ("_s,
                                            u"2011,"_s,
                                            u"3,"_s,
                                            u"'山田太郎',"_s,
                                            u"'土木',"_s,
                                            u"'A-102'"_s,
                                            u")"_s};
    // Blanks around the numbers are dropped, the apostrophe in O'Neil is doubled inside the
    // quotes, an empty staff code is written as one blank, and the ID passed in becomes the where
    // clause.
    const InspectorBoxes oneil{u" 2012"_s, u"12 "_s, u"O'Neil"_s, u"設備"_s, u""_s};
    QTest::newRow("Ken_Edit, trimmed numbers, no staff code")
        << officeLines(SettingsWrites::kenEditLines(oneil, u"7"_s))
        << QStringList{u"UpDate 20検査員"_s,    u" set 年度 =2012,"_s,
                       u"検査員番号=12,"_s,     u"検査員    ='O''Neil',"_s,
                       u"職種区分  ='設備',"_s, u"職員コード=' '"_s,
                       u" where ID=7"_s};
    QTest::newRow("Stp_Add") << officeLines(SettingsWrites::stpAddLines(u"副市長印"_s))
                             << QStringList{
                                    u"Insert Into 21公印 ("_s, u"公印種類"_s, u")"_s, u"VALUES ("_s,
                                    u"'副市長印'"_s,           u")"_s};
    QTest::newRow("Stp_Edit") << officeLines(
                                     SettingsWrites::stpEditLines(u"会計管理者印"_s, u"2"_s))
                              << QStringList{u"UpDate 21公印"_s, u" set 公印種類 ='会計管理者印'"_s,
                                             u" where ID=2"_s};
    // The books take four texts: receipt name, receipt start, dispatch name, dispatch start. Empty
    // or blank-only names become a single blank. The where clause is always ID=1, because the
    // books hold one row.
    QTest::newRow("Uke_Edit, empty names")
        << officeLines(SettingsWrites::ukeEditLines({u""_s, u"500"_s, u"  "_s, u"800"_s}))
        << QStringList{u"UpDate 22諸定義"_s,   u" set 収受名 =' ',"_s, u"収受開始番号=500,"_s,
                       u"発送名      =' ',"_s, u"発送開始番号=800"_s,  u" where ID=1"_s};
}

// The builders return lines rather than running anything, so the statement text can be checked
// without a database.
void TestMaster::statements() {
    QFETCH(QStringList, built);
    QFETCH(QStringList, expected);
    QCOMPARE(built, expected);
}

// Every row puts text that is not a plain ASCII whole number into a numeric box: a second
// statement, a condition, full-width digits, a comment marker, a subquery, a decimal. The builder
// must throw instead of putting the text into the statement.
void TestMaster::rawValuesRefused_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("text");
    QTest::newRow("year with a statement") << "add"
                                           << "2011; drop table 20検査員";
    QTest::newRow("year with a condition") << "edit"
                                           << "2011 or 1=1";
    QTest::newRow("year in full-width digits") << "add"
                                               << "２０１１";
    QTest::newRow("year with a comment") << "edit"
                                         << "2011--";
    QTest::newRow("receipt start with a subquery") << "books"
                                                   << "(select 1)";
    QTest::newRow("receipt start with a decimal") << "books"
                                                  << "1.5";
}

void TestMaster::rawValuesRefused() {
    QFETCH(QString, op);
    QFETCH(QString, text);
    const InspectorBoxes boxes{text, u"1"_s, u"山田"_s, u"土木"_s, u""_s};
    // The "books" rows put the text in the receipt start, with valid names and a dispatch start of
    // 0.
    if (op == u"add")
        QVERIFY_THROWS_EXCEPTION(EngineError, SettingsWrites::kenAddLines(boxes));
    else if (op == u"edit")
        QVERIFY_THROWS_EXCEPTION(EngineError, SettingsWrites::kenEditLines(boxes, u"1"_s));
    else
        QVERIFY_THROWS_EXCEPTION(
            EngineError, SettingsWrites::ukeEditLines({u"工検"_s, text, u"工検発"_s, u"0"_s}));
}

// The connection is what the ledger's settings menu reaches. Settings calls openSettings directly
// instead, so only this test covers the menu path.
void TestMaster::opensAtLedgerWindow() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2010, u"佐藤"_s, u"建築"_s);
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow ledger{file};
    SettingsWindow window(ledger, file);
    connect(&ledger, &LedgerWindow::settingsRequested, &window, &SettingsWindow::openSettings);
    ledger.move(150, 60);
    ledger.show();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.objectName(), u"Form6"_s);
    QCOMPARE(window.windowTitle(), u"工事検査員等の設定"_s);
    QCOMPARE(window.size(), QSize(399, 501));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(window.windowModality(), Qt::NonModal);

    // The window stays hidden until the menu is triggered. It then opens 40 pixels below the
    // ledger's top-left corner, and its three datasets are already loaded without any prompt.
    ledger.findChild<QAction *>(u"MenuSettings"_s)->trigger();
    QVERIFY(window.isVisible());
    QCOMPARE(window.pos(), ledger.pos() + QPoint(0, 40));
    // Every fiscal year's inspectors, the seal and the one numbering row.
    QCOMPARE(window.inspectors().recordCount(), 2);
    QCOMPARE(window.findChild<QTableView *>(u"DBGrid1"_s)->model()->rowCount(), 2);
    QCOMPARE(window.seals().recordCount(), 1);
    QCOMPARE(window.books().recordCount(), 1);
    QVERIFY(p.prompts.isEmpty());
    // The books have no delete button; the other two navigators do.
    QVERIFY(
        !window.findChild<RecordNavigator *>(u"DBNavigator3"_s)->button(RecordNavigator::Delete));
    QVERIFY(
        window.findChild<RecordNavigator *>(u"DBNavigator2"_s)->button(RecordNavigator::Delete));
}

// firstBox is the number of the button's first box: 1 for the inspector group, 6 for the seal, 7
// for the books (7 to 10). Boxes holding only blanks or a tab count as empty.
void TestMaster::emptyBoxesRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("boxes"); // LabeledEdit1.. of the button's group
    QTest::addColumn<int>("firstBox");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("refusal");
    const QString addInspector = u"工事検査員を[新規登録]しますか。"_s;
    // With every box empty the year is reported, so the year is checked before the number, name
    // and trade.
    QTest::newRow("year") << "SpeedButton3" << QStringList{"", "", "", "", ""} << 1 << addInspector
                          << "年度が入力されていません";
    QTest::newRow("number") << "SpeedButton3" << QStringList{"2011", " \t", "", "", ""} << 1
                            << addInspector << "検査員番号が入力されていません";
    QTest::newRow("name") << "SpeedButton2" << QStringList{"2011", "1", "  ", "土木", ""} << 1
                          << "工事検査員を[修正]しますか。"
                          << "検査員の氏名が入力されていません";
    // The staff code "X" does not matter here; an empty trade is refused whatever the staff code
    // holds.
    QTest::newRow("trade") << "SpeedButton3" << QStringList{"2011", "1", "山田", "", "X"} << 1
                           << addInspector << "職種区分が入力されていません";
    QTest::newRow("seal add") << "SpeedButton5" << QStringList{" "} << 6
                              << "公印を[新規登録]しますか。"
                              << "公印の種類が入力されていません";
    QTest::newRow("seal edit") << "SpeedButton4" << QStringList{""} << 6
                               << "公印の種類を[修正]しますか。"
                               << "公印の種類が入力されていません";
    // Empty receipt and dispatch names pass the checks, so only the empty start numbers are
    // refused, each with its own message.
    QTest::newRow("receipt start") << "SpeedButton6" << QStringList{"工検", " ", "工検発", ""} << 7
                                   << "収発簿の定義を[修正]しますか。"
                                   << "収受開始番号が入力されていません";
    QTest::newRow("dispatch start")
        << "SpeedButton6" << QStringList{"", "10", "", ""} << 7 << "収発簿の定義を[修正]しますか。"
        << "発送開始番号が入力されていません";
    // Numbers the ledger cannot use: a start number that would run past the largest number,
    // a year of no calendar.
    QTest::newRow("receipt start beyond")
        << "SpeedButton6" << QStringList{"工検", "9223372036854775807", "工検発", "1"} << 7
        << "収発簿の定義を[修正]しますか。"
        << "収受開始番号は 0 から 999,999,999 までの数で入力して下さい";
    // Range refusals use the same prompt order as empty boxes: 9223372036854775807 and -5 lie
    // outside 0 to 999,999,999, and 20110 lies above the year limit 9999.
    QTest::newRow("dispatch start negative")
        << "SpeedButton6" << QStringList{"工検", "1", "工検発", "-5"} << 7
        << "収発簿の定義を[修正]しますか。"
        << "発送開始番号は 0 から 999,999,999 までの数で入力して下さい";
    QTest::newRow("year beyond") << "SpeedButton3" << QStringList{"20110", "1", "山田", "土木", ""}
                                 << 1 << addInspector
                                 << "年度は 1989 から 9999 までの数で入力して下さい";
}

void TestMaster::emptyBoxesRefused() {
    QFETCH(QString, button);
    QFETCH(QStringList, boxes);
    QFETCH(int, firstBox);
    QFETCH(QString, question);
    QFETCH(QString, refusal);
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    ScriptedPrompter p;
    Settings s;
    // Rows of all three tables are taken before the click, so a refused write that changed any
    // table shows up in the last comparison.
    const auto before = f.rows(u"select * from 20検査員"_s) + f.rows(u"select * from 21公印"_s) +
                        f.rows(u"select * from 22諸定義"_s);
    for (int i = 0; i < boxes.size(); ++i)
        s.fill(u"LabeledEdit%1"_s.arg(firstBox + i), boxes.at(i));
    s.click(button);

    // The question comes first and the refusal second, so the boxes are checked only after the
    // clerk has agreed to the write.
    QCOMPARE(p.prompts.size(), 2);
    QCOMPARE(p.prompts.at(0).kind, Prompt::Kind::Question);
    QCOMPARE(p.prompts.at(0).text, question);
    QCOMPARE(p.prompts.at(0).pos, s.at(AskOffset));
    QCOMPARE(p.prompts.at(1).kind, Prompt::Kind::Message);
    QCOMPARE(p.prompts.at(1).text, refusal);
    QCOMPARE(p.prompts.at(1).pos, s.at(MessageOffset));
    QCOMPARE(f.rows(u"select * from 20検査員"_s) + f.rows(u"select * from 21公印"_s) +
                 f.rows(u"select * from 22諸定義"_s),
             before);
}

// The staff code "   " is stored as a single blank and O'Neil keeps its apostrophe. The year
// column reports integer as its type (bigint on the server), so the year was written as a number,
// not as text.
void TestMaster::addStoresBlankAndApostrophe() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    ScriptedPrompter p;
    Settings s;
    fillInspector(s, {u"2011"_s, u"2"_s, u"O'Neil"_s, u"建築"_s, u"   "_s});
    s.click(u"SpeedButton3"_s);

    QCOMPARE(p.texts(),
             QStringList({u"工事検査員を[新規登録]しますか。"_s, u"台帳に新規登録しました"_s}));
    QCOMPARE(p.prompts.at(1).pos, s.at(MessageOffset));
    QCOMPARE(f.rows(u"select 年度, 検査員番号, 検査員, 職種区分, 職員コード, "_s +
                    (onServer() ? u"pg_typeof(年度)"_s : u"typeof(年度)"_s) +
                    u" from 20検査員 where ID=2"_s),
             QList<QStringList>({{u"2011"_s, u"2"_s, u"O'Neil"_s, u"建築"_s, u" "_s,
                                  onServer() ? u"bigint"_s : u"integer"_s}}));
    // The grid shows the table afresh from its first row.
    QCOMPARE(s.window.inspectors().recordCount(), 2);
    // After the add the inspector grid is read again and its cursor is back on row 0, not on the
    // new row.
    QCOMPARE(s.window.inspectors().currentRow(), 0);

    // Answering no writes nothing.
    p.clear();
    // With a scripted "no", only the question is recorded and the table still has its two rows.
    p.answers = {false};
    s.click(u"SpeedButton3"_s);
    QCOMPARE(p.prompts.size(), 1);
    QCOMPARE(f.scalar(u"select count(*) from 20検査員"_s).toInt(), 2);
}

// Three inspectors of 2011 with numbers 1 to 3, so the rows can be told apart by name and number.
void TestMaster::navigatorMovesWithoutLoading() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s, 1);
    f.insertInspector(2011, u"佐藤"_s, u"建築"_s, 2);
    f.insertInspector(2011, u"鈴木"_s, u"設備"_s, 3);
    ScriptedPrompter p;
    Settings s;
    // Clicking row 0 loads 山田's values into the boxes; the navigator moves that follow change only
    // the grid's cursor.
    s.clickRow(u"DBGrid1"_s, 0);
    QCOMPARE(s.box(u"LabeledEdit3"_s)->text(), u"山田"_s);

    s.navigate(u"DBNavigator1"_s, RecordNavigator::Next);
    s.navigate(u"DBNavigator1"_s, RecordNavigator::Last);
    QCOMPARE(s.window.inspectors().currentRow(), 2);
    QCOMPARE(s.grid(u"DBGrid1"_s)->currentIndex().row(), 2);
    // The boxes still hold the first row.
    QCOMPARE(s.box(u"LabeledEdit2"_s)->text(), u"1"_s);
    QCOMPARE(s.box(u"LabeledEdit3"_s)->text(), u"山田"_s);

    // The edit goes to the row under the cursor (ID 3), so 鈴木's row takes 山田's number 1 and trade
    // with the new name, while ID 1 is left untouched.
    s.fill(u"LabeledEdit3"_s, u"山田一郎"_s);
    s.click(u"SpeedButton2"_s);
    QCOMPARE(p.texts(), QStringList({u"工事検査員を[修正]しますか。"_s, u"台帳を修正しました"_s}));
    // The row the grid showed took the boxes; the row they came from is as it was.
    QCOMPARE(f.rows(u"select ID, 検査員番号, 検査員, 職種区分 from 20検査員 order by ID"_s),
             QList<QStringList>({{u"1"_s, u"1"_s, u"山田"_s, u"土木"_s},
                                 {u"2"_s, u"2"_s, u"佐藤"_s, u"建築"_s},
                                 {u"3"_s, u"1"_s, u"山田一郎"_s, u"土木"_s}}));
    // The grid is back on the row edited, read afresh.
    QCOMPARE(s.window.inspectors().currentRow(), 2);
    QCOMPARE(s.window.inspectors().fieldText(u"検査員"_s), u"山田一郎"_s);
    QCOMPARE(s.grid(u"DBGrid1"_s)->currentIndex().row(), 2);

    // Moving back to the first row does not load the boxes either: they keep the text typed before
    // the edit.
    s.navigate(u"DBNavigator1"_s, RecordNavigator::Prior);
    s.navigate(u"DBNavigator1"_s, RecordNavigator::First);
    QCOMPARE(s.window.inspectors().currentRow(), 0);
    QCOMPARE(s.box(u"LabeledEdit3"_s)->text(), u"山田一郎"_s);
}

// No inspector is inserted here, so the inspector table is empty for the Ken_Load check at the
// end.
void TestMaster::gridsLoadTheirBoxes() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.exec(u"INSERT INTO 21公印 (公印種類) VALUES ('副市長印')"_s);
    f.exec(u"UPDATE 22諸定義 SET 収受開始番号=120, 発送名=' ' WHERE ID=1"_s);
    ScriptedPrompter p;
    Settings s;
    // Row 0 of the seal grid is the seal the fixture already holds; row 1 is the one inserted
    // above.
    s.clickRow(u"DBGrid2"_s, 1);
    QCOMPARE(s.box(u"LabeledEdit6"_s)->text(), u"副市長印"_s);
    // A key released in the seal grid loads the row it moved to.
    QTableView *seals = s.grid(u"DBGrid2"_s);
    // Pressing Up moves the seal grid to row 0, and that key release loads the first seal into
    // LabeledEdit6.
    seals->setFocus();
    QTest::keyClick(seals, Qt::Key_Up);
    QCOMPARE(s.window.seals().currentRow(), 0);
    QCOMPARE(s.box(u"LabeledEdit6"_s)->text(), u"市長印"_s);

    // The books grid loads on a click only.
    QTableView *books = s.grid(u"DBGrid3"_s);
    // A Down key in the books grid leaves LabeledEdit8 empty; only a click loads the four boxes.
    // The blank dispatch name set above comes back as a blank, and the dispatch start the UPDATE
    // left alone comes back as 0.
    books->setFocus();
    QTest::keyClick(books, Qt::Key_Down);
    QCOMPARE(s.box(u"LabeledEdit8"_s)->text(), QString());
    s.clickRow(u"DBGrid3"_s, 0);
    QCOMPARE(s.box(u"LabeledEdit7"_s)->text(), u"工検"_s);
    QCOMPARE(s.box(u"LabeledEdit8"_s)->text(), u"120"_s);
    QCOMPARE(s.box(u"LabeledEdit9"_s)->text(), u" "_s);
    QCOMPARE(s.box(u"LabeledEdit10"_s)->text(), u"0"_s);

    // An empty inspector table loads nothing.
    s.fill(u"LabeledEdit3"_s, u"そのまま"_s);
    // Called directly with no inspector rows: the box keeps the typed text and no prompt appears.
    s.window.Ken_Load();
    QCOMPARE(s.box(u"LabeledEdit3"_s)->text(), u"そのまま"_s);
    QVERIFY(p.prompts.isEmpty());
}

// Each row passes the emptiness and range checks but holds text the statement builder refuses. The
// builder's exception surfaces as the write-failure message naming the operation.
void TestMaster::refusedTextWritesNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("operation");
    QTest::newRow("added year with a statement") << "SpeedButton3"
                                                 << "LabeledEdit1"
                                                 << "2011); delete from 20検査員; --"
                                                 << "Ken_Add";
    QTest::newRow("edited year with a condition") << "SpeedButton2"
                                                  << "LabeledEdit1"
                                                  << "2011 or 1=1"
                                                  << "Ken_Edit";
    QTest::newRow("inspector number in words") << "SpeedButton3"
                                               << "LabeledEdit2"
                                               << "三"
                                               << "Ken_Add";
    QTest::newRow("receipt start with a condition") << "SpeedButton6"
                                                    << "LabeledEdit8"
                                                    << "1 where 1=1 --"
                                                    << "Uke_Edit";
    QTest::newRow("dispatch start with an expression") << "SpeedButton6"
                                                       << "LabeledEdit10"
                                                       << "10+ID"
                                                       << "Uke_Edit";
}

void TestMaster::refusedTextWritesNothing() {
    QFETCH(QString, button);
    QFETCH(QString, boxName);
    QFETCH(QString, text);
    QFETCH(QString, operation);
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s, 1);
    f.insertInspector(2011, u"佐藤"_s, u"建築"_s, 2);
    ScriptedPrompter p;
    Settings s;
    const auto before = f.rows(u"select * from 20検査員"_s) + f.rows(u"select * from 22諸定義"_s);
    // Every other box is valid, with the books boxes all set to 10, so the one text replaced next
    // is the only cause of the failure.
    fillInspector(s, {u"2011"_s, u"5"_s, u"鈴木"_s, u"設備"_s, u""_s});
    for (int b = 7; b <= 10; ++b)
        s.fill(u"LabeledEdit%1"_s.arg(b), u"10"_s);
    s.fill(boxName, text);
    // Moving to the last row gives the edit buttons a current row whose ID the statement can name.
    s.window.inspectors().last();
    s.click(button);

    QCOMPARE(p.prompts.size(), 2);
    // The first prompt is the question; the second is the failure message, not a refusal of an
    // empty box.
    QCOMPARE(p.prompts.at(1).text, failure(operation));
    QCOMPARE(p.prompts.at(1).pos, s.at(MessageOffset));
    QCOMPARE(f.rows(u"select * from 20検査員"_s) + f.rows(u"select * from 22諸定義"_s), before);
    QCOMPARE(s.window.inspectors().recordCount(), 2);
}

// Each row installs a refusal on one table and one kind of write, presses the button that makes
// that write, and names the operation expected in the failure message.
void TestMaster::failureNamesOperation_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("operation");
    QTest::newRow("seal insert") << "BEFORE INSERT ON 21公印"
                                 << "SpeedButton5"
                                 << "Ken_Add";
    QTest::newRow("seal update") << "BEFORE UPDATE ON 21公印"
                                 << "SpeedButton4"
                                 << "Stp_Edit";
    QTest::newRow("inspector insert") << "BEFORE INSERT ON 20検査員"
                                      << "SpeedButton3"
                                      << "Ken_Add";
    QTest::newRow("books update") << "BEFORE UPDATE ON 22諸定義"
                                  << "SpeedButton6"
                                  << "Uke_Edit";
}

void TestMaster::failureNamesOperation() {
    QFETCH(QString, trigger);
    QFETCH(QString, button);
    QFETCH(QString, operation);
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    // The refusal is set up on the database before the window opens, so the window reads its
    // tables normally and only the write fails.
    f.refuseWrites(trigger, QString(), u"refused"_s);
    ScriptedPrompter p;
    Settings s;
    const auto before = f.rows(u"select * from 20検査員"_s) + f.rows(u"select * from 21公印"_s) +
                        f.rows(u"select * from 22諸定義"_s);
    // All boxes are filled with valid values, so whichever button a row presses gets past the
    // checks and reaches the refused write.
    fillInspector(s, {u"2011"_s, u"1"_s, u"山田"_s, u"土木"_s, u""_s});
    s.fill(u"LabeledEdit6"_s, u"副市長印"_s);
    s.fill(u"LabeledEdit8"_s, u"1"_s);
    s.fill(u"LabeledEdit10"_s, u"1"_s);
    s.click(button);

    QCOMPARE(p.prompts.size(), 2);
    QCOMPARE(p.prompts.at(1).kind, Prompt::Kind::Message);
    QCOMPARE(p.prompts.at(1).text, failure(operation));
    QCOMPARE(p.prompts.at(1).pos, s.at(MessageOffset));
    QCOMPARE(f.rows(u"select * from 20検査員"_s) + f.rows(u"select * from 21公印"_s) +
                 f.rows(u"select * from 22諸定義"_s),
             before);
}

void TestMaster::deleteAsksFirst() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.exec(u"INSERT INTO 21公印 (公印種類) VALUES ('副市長印')"_s);
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    ScriptedPrompter p;
    Settings s;
    // The last seal row is the inserted 副市長印; the delete acts on the current row.
    s.window.seals().last();
    p.answers = {false};
    // The delete asks with OK/Cancel, and a "no" leaves both seals in the table.
    s.navigate(u"DBNavigator2"_s, RecordNavigator::Delete);
    QCOMPARE(p.prompts.size(), 1);
    QCOMPARE(p.prompts.at(0).kind, Prompt::Kind::OkCancel);
    QCOMPARE(p.prompts.at(0).text, u"レコードを削除してもよいですか？"_s);
    QCOMPARE(f.scalar(u"select count(*) from 21公印"_s).toInt(), 2);

    // No answer is scripted this time, and the delete goes through: only the fixture's seal is
    // left and the grid is read again with one row.
    s.navigate(u"DBNavigator2"_s, RecordNavigator::Delete);
    QCOMPARE(f.rows(u"select 公印種類 from 21公印"_s), QList<QStringList>({{u"市長印"_s}}));
    QCOMPARE(s.grid(u"DBGrid2"_s)->model()->rowCount(), 1);

    s.navigate(u"DBNavigator1"_s, RecordNavigator::Delete);
    QCOMPARE(f.scalar(u"select count(*) from 20検査員"_s).toInt(), 0);
    // With nothing left there is nothing to ask about.
    p.clear();
    // The inspector table is empty after the last delete, so pressing Delete again records no
    // prompt.
    s.navigate(u"DBNavigator1"_s, RecordNavigator::Delete);
    QVERIFY(p.prompts.isEmpty());
}

void TestMaster::startNumbersAfterRestart() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    ScriptedPrompter p;
    // Registers a case in the ledger window: switches to tab 1, calls its tab handler, types the
    // case name into Edit6 and presses SpeedButton12.
    auto registerCase = [](LedgerWindow &w, const QString &name) {
        w.inspectorTabs()->setCurrentIndex(1);
        w.tabChanged(1);
        w.setBoxText(Box::Edit6, name);
        w.findChild<QToolButton *>(u"SpeedButton12"_s)->click();
    };
    {
        // The scope ends by destroying the settings window, the ledger and its file. The window
        // built after it therefore reads the books when it starts, not from this run.
        Settings s;
        s.fill(u"LabeledEdit7"_s, u"検受"_s);
        s.fill(u"LabeledEdit8"_s, u"500"_s);
        s.fill(u"LabeledEdit9"_s, u"検発"_s);
        s.fill(u"LabeledEdit10"_s, u"800"_s);
        s.click(u"SpeedButton6"_s);
        QCOMPARE(p.lastText(), u"台帳を修正しました"_s);
        QCOMPARE(f.rows(u"select 収受名, 収受開始番号, 発送名, 発送開始番号 from 22諸定義"_s),
                 QList<QStringList>({{u"検受"_s, u"500"_s, u"検発"_s, u"800"_s}}));
        // This run still numbers from the books it read when it started.
        registerCase(s.ledger, u"市道1号線工事"_s);
        QCOMPARE(p.lastText(), u"台帳に新規登録しました"_s);
    }
    LedgerFile restartedFile;
    LedgerWindow restarted(restartedFile);
    restarted.show();
    registerCase(restarted, u"市道2号線工事"_s);
    // The first case still carries the fixture's names, because the running ledger read the books
    // before the edit. The case registered after the restart takes the new names, with numbers
    // 0501 and 0801 from the start numbers 500 and 800.
    QCOMPARE(f.rows(u"select 工事名, 受付番号, 発送番号 from 10工事検査台帳 order by ID"_s),
             QList<QStringList>({{u"市道1号線工事"_s, u"工検0000"_s, u"工検発0000"_s},
                                 {u"市道2号線工事"_s, u"検受0501"_s, u"検発0801"_s}}));
}

void TestMaster::closeButtonClosesTables() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    ScriptedPrompter p;
    Settings s;
    s.fill(u"LabeledEdit3"_s, u"入力中"_s);
    // SpeedButton1 hides the window and closes its datasets: the inspectors report closed and the
    // grid is left with no rows, although a box still holds typed text.
    s.click(u"SpeedButton1"_s);
    QVERIFY(!s.window.isVisible());
    QVERIFY(!s.window.inspectors().isOpen());
    QCOMPARE(s.grid(u"DBGrid1"_s)->model()->rowCount(), 0);
    // Opened again: the tables are read afresh, the boxes keep what they held.
    f.insertInspector(2011, u"佐藤"_s, u"建築"_s);
    // Opening again reads the tables afresh, so the inspector added while the window was closed is
    // counted.
    s.window.openSettings();
    QCOMPARE(s.window.inspectors().recordCount(), 2);
    QCOMPARE(s.box(u"LabeledEdit3"_s)->text(), u"入力中"_s);
    // The close box closes them too.
    s.window.close();
    QVERIFY(!s.window.isVisible());
    QVERIFY(!s.window.seals().isOpen());
    QVERIFY(!s.window.books().isOpen());
}

// A seal another clerk renamed since this window read it is not written over: the message
// names the column with both values, the grid shows the row as it now is, the box keeps the
// clerk's text; read again, the rename goes through.
void TestMaster::changedMeanwhileIsNotOverwritten() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    ScriptedPrompter p;
    Settings s;
    // Clicking row 0 loads the seal the window read; the UPDATE that follows changes the database
    // behind the window's back.
    s.clickRow(u"DBGrid2"_s, 0);
    QCOMPARE(s.box(u"LabeledEdit6"_s)->text(), u"市長印"_s);
    f.exec(u"UPDATE 21公印 SET 公印種類 = '市長之印'"_s);
    s.fill(u"LabeledEdit6"_s, u"市長印（改）"_s);
    p.clear();
    // The prompts are cleared first, so lastText comes from this click alone. The message holds
    // the column name with the value the window read and the value now stored.
    s.click(u"SpeedButton4"_s);
    QVERIFY2(p.lastText().contains(u"公印種類：市長印 → 市長之印"_s), qPrintable(p.lastText()));
    QCOMPARE(f.scalar(u"SELECT 公印種類 FROM 21公印"_s).toString(), u"市長之印"_s);
    QCOMPARE(s.window.seals().fieldText(u"公印種類"_s), u"市長之印"_s);
    QCOMPARE(s.box(u"LabeledEdit6"_s)->text(), u"市長印（改）"_s);

    // The refused attempt left the dataset holding the current value, so the same click now writes
    // the box's text.
    p.clear();
    s.click(u"SpeedButton4"_s);
    QCOMPARE(p.lastText(), u"台帳を修正しました"_s);
    QCOMPARE(f.scalar(u"SELECT 公印種類 FROM 21公印"_s).toString(), u"市長印（改）"_s);
}

// QTEST_MAIN builds a full application object, which the widgets of these tests need.
QTEST_MAIN(TestMaster)
#include "tst_master.moc"
