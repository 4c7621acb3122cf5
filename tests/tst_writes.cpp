// The ledger writes: statement lines, receipt and dispatch numbers, and the four buttons
// against a real file.
#include "LedgerStatements.h"
#include "LedgerWindow.h"
#include "Numbering.h"
#include "RadioGroup.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using LedgerStatements::BoxTexts;

namespace {
// Shown when the insert of a registration is refused. The tests compare it word for word with the
// prompter's texts, so the window's wording and this constant must change together.
const QString AppendFailed = QStringLiteral(
    "DB書込みが失敗しました。(Dat_Append Methodのエラー)\r\rゾルテまで連絡して下さい。");
// The counterpart for a refused update, which the tests below expect from the dispatch button
// (SpeedButton11) and the correction button (SpeedButton9).
const QString EditFailed = QStringLiteral(
    "DB書込みが失敗しました。(Dat_Edit Methodのエラー)\r\rゾルテまで連絡して下さい。");

// Clicks the centre of the tab's own rectangle, so the change goes through the tab bar's mouse
// handling like a clerk's click. Several tests depend on a tab change clearing the entry boxes.
void clickTab(LedgerWindow &w, int index) {
    QTabBar *tabs = w.inspectorTabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// Finds the tool button by its object name and insists that it exists and is enabled. A failed
// QVERIFY returns from this helper only: the calling test records the failure and goes on with its
// next step.
void clickButton(LedgerWindow &w, const char *name) {
    auto *b = w.findChild<QToolButton *>(QString::fromLatin1(name));
    QVERIFY(b && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
}

// Clicks the cell in column 1 of the given row of the ledger grid, which loads that case into the
// boxes. The row must exist in the current list; otherwise the index is invalid and the click
// lands on an empty rectangle.
void clickGridRow(LedgerWindow &w, int row) {
    auto *view = w.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 1)).center());
}

// Rewrites the single numbering row (ID=1): receipt book name and start, dispatch book name and
// start. The names are pasted between quotes as given and the numbers go in unquoted, so a book
// name here must not contain a single quote.
void setNumbering(const LedgerFolder &f, const QString &book, int receiptStart,
                  const QString &dispatchBook, int dispatchStart) {
    f.exec(QStringLiteral("UPDATE 22諸定義 SET "
                          "収受名='%1',収受開始番号=%2,発送名='%3',発送開始番号=%4 WHERE ID=1")
               .arg(book)
               .arg(receiptStart)
               .arg(dispatchBook)
               .arg(dispatchStart));
}

// Returns each case of the year as its receipt number and dispatch number joined by a slash, for
// example 工検0100/発0200. The list is in ID order, which is the order of registration that the
// number checks rely on.
QStringList receiptNumbers(const LedgerFolder &f, int year) {
    QStringList out;
    for (const QStringList &r :
         f.rows(QStringLiteral(
                    "select 受付番号,発送番号 from 10工事検査台帳 where 年度=%1 order by ID")
                    .arg(year)))
        out << r.at(0) + QLatin1Char('/') + r.at(1);
    return out;
}
} // namespace

class TestWrites : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function; resetting the shared state here keeps one
    // test's settings from leaking into the next.
    void init() { shared().reset(); }
    void appendLines();
    void editLines();
    void resultAndDispatchLines();
    void numbers_data();
    void numbers();
    void registrationNumbers_data();
    void registrationNumbers();
    void registeringLoadedCaseAsks();
    void appendRefusals();
    void resultAndItsRemoval();
    void dispatchDefaultsAndBadCount();
    void writesGoToCurrentRow();
    void editMovesCaseToTabInspector();
};

// The insert built from the boxes has one line per column and per value: a header, 35 column lines
// ending with 財務チェック, a closing parenthesis, VALUES (, 35 value lines and a final parenthesis, so
// 1 + 35 + 1 + 1 + 35 + 1 = 74 lines. The box texts exercise the trimming and quoting rules traced
// in the expected values.
void TestWrites::appendLines() {
    BoxTexts b{{Box::Edit2, "06/10"},
               {Box::Edit24, "6"},
               {Box::Edit3, ""},
               {Box::Edit37, "123-00"},
               {Box::Edit38, "繰越"},
               {Box::Edit6, " O'Neil橋補修工事 "},
               {Box::Edit36, "　　"},
               {Box::Edit7, "土木一式工事"},
               {Box::Edit21, "12345678"},
               {Box::Edit9, "H23/04/01"},
               {Box::Edit10, "H24/03/31"},
               {Box::Edit11, ""},
               {Box::Edit12, "建設部道路課"},
               {Box::Edit13, "田中"},
               {Box::Edit14, "0.0"},
               {Box::Edit15, "0.0"},
               {Box::Edit16, "0.0"},
               {Box::Edit17, "0.0"},
               {Box::Edit20, "契約依頼"},
               {Box::Edit18, "完成検査"},
               {Box::Edit19, "土木"}};
    const QStringList lines = officeLines(
        LedgerStatements::appendLines(b, "工検0112", "工検発0112", "2011", "O'Neil", "土木"));
    QCOMPARE(lines.first(), QStringLiteral("Insert Into 10工事検査台帳 ("));
    QCOMPARE(lines.at(1), QStringLiteral("受付番号,"));
    QCOMPARE(lines.at(35), QStringLiteral("財務チェック"));
    QCOMPARE(lines.at(36), QStringLiteral(")"));
    QCOMPARE(lines.at(37), QStringLiteral("VALUES ("));
    // Values in column order. Empty boxes and boxes missing from the map become ' ', outer ASCII
    // spaces are trimmed, a box of full-width spaces is written as it is, and a quote inside the
    // work name is doubled. Year, inspector and trade come from the arguments; the two '0' values
    // and the last five come from neither the map nor the arguments.
    const QStringList values = lines.mid(38, 35);
    const QStringList expected = {"'工検0112',",
                                  "'工検発0112',",
                                  "'06/10',",
                                  "'6',",
                                  "' ',",
                                  "'123-00',",
                                  "'繰越',",
                                  "'O''Neil橋補修工事',",
                                  "'　　',",
                                  "'土木一式工事',",
                                  "'12345678',",
                                  "'H23/04/01',",
                                  "'H24/03/31',",
                                  "' ',",
                                  "' ',",
                                  "' ',",
                                  "'建設部道路課',",
                                  "'田中',",
                                  "'0.0',",
                                  "'0.0',",
                                  "'0.0',",
                                  "'0.0',",
                                  "'2011',",
                                  "'0',",
                                  "'0',",
                                  "'O''Neil',",
                                  "'土木',",
                                  "'契約依頼',",
                                  "'完成検査',",
                                  "'土木',",
                                  "'完成検査等',",
                                  "'市長印',",
                                  "'1',",
                                  "'2',",
                                  "'×'"};
    QCOMPARE(values, expected);
    QCOMPARE(lines.last(), QStringLiteral(")"));
    QCOMPARE(lines.size(), 74);
}

// The update leaves out the receipt and dispatch numbers, so a correction does not renumber a
// case. Missing boxes become ' ', ' 10:30 ' is trimmed to '10:30', and year, inspector and trade
// come from the arguments. The last assignment carries no comma, and the ID closes the statement.
void TestWrites::editLines() {
    BoxTexts b{{Box::Edit2, "06/10"}, {Box::Edit24, "0"}, {Box::Edit3, " 10:30 "},
               {Box::Edit6, "工事"},  {Box::Edit21, "0"}, {Box::Edit19, "舗装"}};
    const QStringList lines =
        officeLines(LedgerStatements::editLines(b, "2011", "山田", "土木", 12));
    const QStringList expected = {
        "UpDate 10工事検査台帳", " Set 受付日='06/10',", "受付月='0',",        "時間  ='10:30',",
        "工事番号=' ',",         "備考    =' ',",        "工事名    ='工事',", "請負業者名=' ',",
        "業種名称=' ',",         "請負金額='0',",        "工期自=' ',",        "工期至=' ',",
        "変更工期=' ',",         "担当局=' ',",          "担当部=' ',",        "担当課=' ',",
        "監督員=' ',",           "年度='2011',",         "検査員='山田',",     "職種区分='土木',",
        "契約区分=' ',",         "検査区分=' ',",        "工事区分='舗装'",    " where ID= 12"};
    QCOMPARE(lines, expected);
}

// Each statement takes only its own boxes from the one map. The empty Edit75 gives 発送日=' ' in the
// dispatch statement while the result statement writes 06/10 there, and ' 2 ' in Edit79 is trimmed
// to '2'.
void TestWrites::resultAndDispatchLines() {
    BoxTexts b{{Box::Edit26, ""},     {Box::Edit27, "特になし"}, {Box::Edit4, "06/10"},
               {Box::Edit5, "06/10"}, {Box::Edit14, "80.0"},     {Box::Edit15, "70.0"},
               {Box::Edit16, "90.0"}, {Box::Edit17, "82.0"},     {Box::Edit22, "2011"},
               {Box::Edit23, "6"},    {Box::Edit75, ""},         {Box::Edit92, "市長印"},
               {Box::Edit90, "1"},    {Box::Edit79, " 2 "},      {Box::Edit34, "○"}};
    QCOMPARE(
        officeLines(LedgerStatements::resultLines(b, 7)),
        (QStringList{"UpDate 10工事検査台帳", " Set 立入点検日=' ',", "立入点検結果='特になし',",
                     "検査日='06/10',", "合格日='06/10',", "発送日='06/10',", "評定監督員='80.0',",
                     "評定係長='70.0',", "評定検査員='90.0',", "評定合計='82.0',", "合格年='2011',",
                     "合格月='6'", " where ID= 7"}));
    QCOMPARE(officeLines(LedgerStatements::dispatchLines(b, 8)),
             (QStringList{"UpDate 10工事検査台帳", " Set 発送日=' ',", "公印種類='市長印',",
                          "件数='1',", "押印数='2',", "財務チェック='○'", " where ID= 8"}));
}

// With a case, the next number is start + (last − first + 1); without one, it is the start. The
// number is zero-padded to four digits, and that is a minimum width only: 501 to 512 from 100
// gives 100 + 12 = 112, 1 to 20 from 9990 gives 10010, and one case from 0 gives 1.
void TestWrites::numbers_data() {
    QTest::addColumn<bool>("hasCase");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("number");
    QTest::newRow("fresh year") << false << 0 << 0 << 100 << "工検0100";
    QTest::newRow("501 to 512") << true << 501 << 512 << 100 << "工検0112";
    QTest::newRow("above 9999") << true << 1 << 20 << 9990 << "工検10010";
    QTest::newRow("start 0, one case") << true << 7 << 7 << 0 << "工検0001";
}

void TestWrites::numbers() {
    QFETCH(bool, hasCase);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, start);
    QFETCH(QString, number);
    QCOMPARE(Numbering::bookNumber("工検", start, Numbering::sequence(hasCase, first, last)),
             number);
}

// Each row registers three cases through the window. Existing cases of the year shift the first
// number by their count: 12 cases from 100 give 112, and 9 cases from 9990 give 9999 and then five
// digits. The dispatch book starts 100 higher. Cases of 2011 do not count when 2012 is chosen.
void TestWrites::registrationNumbers_data() {
    QTest::addColumn<int>("existingFrom"); // first ID of the year's existing cases, 0: none
    QTest::addColumn<int>("existingCount");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("chooseNextYear");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("fresh year") << 0 << 0 << 100 << false
                                << QStringList{"工検0100/発0200", "工検0101/発0201",
                                               "工検0102/発0202"};
    QTest::newRow("cases 501 to 512")
        << 501 << 12 << 100 << false
        << QStringList{"工検0112/発0212", "工検0113/発0213", "工検0114/発0214"};
    QTest::newRow("above 9999") << 1 << 9 << 9990 << false
                                << QStringList{"工検9999/発10099", "工検10000/発10100",
                                               "工検10001/発10101"};
    QTest::newRow("year chosen in the box")
        << 1 << 5 << 100 << true
        << QStringList{"工検0100/発0200", "工検0101/発0201", "工検0102/発0202"};
}

void TestWrites::registrationNumbers() {
    QFETCH(int, existingFrom);
    QFETCH(int, existingCount);
    QFETCH(int, start);
    QFETCH(bool, chooseNextYear);
    QFETCH(QStringList, numbers);
    // The fixed clock puts today in fiscal year 2011, the year the test expects unless it picks
    // the second entry of the year box.
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    setNumbering(f, "工検", start, "発", start + 100);
    // Inspector rows for both years; with chooseNextYear the test picks the year box's second
    // entry and expects the new cases under 2012.
    f.insertInspector(2011, "山田", "土木");
    f.insertInspector(2012, "山田", "土木");
    // Existing cases carry 'x' as receipt number. They come first in ID order and are cut off
    // before the comparison.
    for (int i = 0; i < existingCount; ++i)
        f.exec(QStringLiteral("INSERT INTO 10工事検査台帳 (ID,年度,工事名,請負金額,受付番号) "
                              "VALUES (%1,2011,'既存',0,'x')")
                   .arg(existingFrom + i));
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    const int year = chooseNextYear ? 2012 : 2011;
    if (chooseNextYear)
        emit w.findChild<QComboBox *>("ComboBox1")->activated(1);
    clickTab(w, 1);
    // Each click registers one case, with one prompt to confirm and one to report. The distinct
    // names let the IDs be checked in order below.
    for (int i = 0; i < 3; ++i) {
        w.setBoxText(Box::Edit6, QStringLiteral("登録工事%1").arg(i));
        clickButton(w, "SpeedButton12");
    }
    QCOMPARE(prompts.texts().count(QStringLiteral("台帳に新規登録しました")), 3);
    QStringList got = receiptNumbers(f, year);
    if (!chooseNextYear)
        got = got.mid(existingCount);
    QCOMPARE(got, numbers);
    const QList<QStringList> ids = f.rows(QStringLiteral(
        "select ID from 10工事検査台帳 where 工事名 like '登録工事%' order by 工事名"));
    QVERIFY(ids.at(0).at(0).toInt() < ids.at(1).at(0).toInt());
    QVERIFY(ids.at(1).at(0).toInt() < ids.at(2).at(0).toInt());
    QCOMPARE(prompts.prompts.at(0).text, QStringLiteral("工事検査台帳に[新規登録]しますか。"));
    // The confirmation is placed at a fixed offset from the window's position.
    QCOMPARE(prompts.prompts.at(0).pos, std::optional<QPoint>(w.pos() + QPoint(750, 300)));
    // The list is refreshed after each registration and shows the new cases in ID order.
    QCOMPARE(w.file().list().text(w.file().list().recordCount() - 1, "工事名"),
             QStringLiteral("登録工事2"));
}

// Registering while a case is loaded (Edit1 holds its ID) asks whether to register under a new ID.
// No writes nothing; Yes copies the loaded boxes into a new case with the next receipt number.
void TestWrites::registeringLoadedCaseAsks() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, "山田", "土木");
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    clickTab(w, 1);
    w.setBoxText(Box::Edit6, "最初の工事");
    w.setBoxText(Box::Edit14, "80.0");
    // Without setNumbering, the folder's own numbering gives 工検0000 to the first case and 工検0001
    // to the copy, as the last check shows.
    clickButton(w, "SpeedButton12");
    // A fresh entry (Edit1 empty) was not asked about.
    QCOMPARE(prompts.texts(),
             (QStringList{"工事検査台帳に[新規登録]しますか。", "台帳に新規登録しました"}));
    clickGridRow(w, 0);
    QCOMPARE(w.boxText(Box::Edit1), QStringLiteral("1"));
    prompts.clear();
    // Yes to the confirmation, No to the question about the existing ID.
    prompts.answers = {true, false};
    clickButton(w, "SpeedButton12");
    QCOMPARE(prompts.texts().last(),
             QStringLiteral(
                 "既にこのIDは登録されています。\r\r別のIDで新規登録します。\r\rいいですか。"));
    QCOMPARE(f.scalar("select count(*) from 10工事検査台帳").toInt(), 1);
    prompts.clear();
    // After clear, the test expects all three questions to be answered with Yes (confirm, existing
    // ID, done) and a copy to be written.
    clickButton(w, "SpeedButton12");
    QCOMPARE(prompts.texts().size(), 3);
    // The score 80.0 is read back as '80'.
    QCOMPARE(
        f.rows("select 工事名,評定監督員,受付番号 from 10工事検査台帳 order by ID"),
        (QList<QStringList>{{"最初の工事", "80", "工検0000"}, {"最初の工事", "80", "工検0001"}}));
}

// There are two refusals. A name of only a space and a tab counts as empty and is caught before
// any write. A blank score passes the window but is rejected by the engine, leaving no row.
void TestWrites::appendRefusals() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, "O'Neil", "建築");
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    clickTab(w, 1);
    w.setBoxText(Box::Edit6, " \t");
    clickButton(w, "SpeedButton12");
    QCOMPARE(prompts.lastText(), QStringLiteral("工事名が入力されていません"));
    // A blank score is refused by the engine: the operation's message, nothing written.
    w.setBoxText(Box::Edit6, "O'Neil邸改修工事");
    w.setBoxText(Box::Edit15, "");
    clickButton(w, "SpeedButton12");
    QCOMPARE(prompts.lastText(), AppendFailed);
    QCOMPARE(f.scalar("select count(*) from 10工事検査台帳").toInt(), 0);
    // With the score back, the write succeeds. The inspector's name with its quote is stored
    // unchanged, untyped boxes give ' ', the last four columns take their defaults, and 立入点検日
    // stays NULL, which rows() shows as an empty string.
    w.setBoxText(Box::Edit15, "0.0");
    clickButton(w, "SpeedButton12");
    QCOMPARE(f.rows("select "
                    "工事名,検査員,職種区分,受付日,件名,公印種類,件数,押印数,財務チェック,"
                    "立入点検日 from 10工事検査台帳"),
             (QList<QStringList>{{"O'Neil邸改修工事", "O'Neil", "建築", " ", "完成検査等", "市長印",
                                  "1", "2", "×", ""}}));
    QVERIFY(f.scalar("select 立入点検日 from 10工事検査台帳").isNull());
}

// SpeedButton8 writes the result to the loaded case. The dispatch date 05/01 is replaced by the
// pass date, and the empty on-site inspection boxes become ' '. Writing again with empty dates and
// 0 for year and month removes the pass.
void TestWrites::resultAndItsRemoval() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, "山田", "土木");
    const qint64 id = f.insertCase({{"年度", 2011},
                                    {"工事名", "市道工事"},
                                    {"請負金額", 1000},
                                    {"検査員", "山田"},
                                    {"合格年", 0},
                                    {"合格月", 0},
                                    {"発送日", "05/01"},
                                    {"評定監督員", 0.0},
                                    {"評定係長", 0.0},
                                    {"評定検査員", 0.0},
                                    {"評定合計", 0.0}});
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    clickTab(w, 1);
    clickGridRow(w, 0);
    // The inspection date of 10 June 2011 as the calendar writes it.
    w.setBoxText(Box::Edit4, "06/10");
    w.setBoxText(Box::Edit5, "06/10");
    w.setBoxText(Box::Edit22, "2011");
    w.setBoxText(Box::Edit23, "6");
    // Three prompts: confirm, the ID of the case to be written (with its own offset), and done.
    clickButton(w, "SpeedButton8");
    QCOMPARE(prompts.texts(),
             (QStringList{"工事検査台帳を[上書登録]します。\r\rいいですか。",
                          QStringLiteral("修正対象の ID は[ %1 ]です。\r\rいいですか？").arg(id),
                          "台帳を上書登録しました"}));
    QCOMPARE(prompts.prompts.at(1).pos, std::optional<QPoint>(w.pos() + QPoint(750, 280)));
    QCOMPARE(f.rows("select 検査日,合格日,合格年,合格月,発送日,立入点検日,立入点検結果 from "
                    "10工事検査台帳"),
             (QList<QStringList>{{"06/10", "06/10", "2011", "6", "06/10", " ", " "}}));
    // The inspection date removed with its caption: pass year and month back to 0.
    w.setBoxText(Box::Edit4, "");
    w.setBoxText(Box::Edit5, "");
    w.setBoxText(Box::Edit22, "0");
    w.setBoxText(Box::Edit23, "0");
    clickButton(w, "SpeedButton8");
    QCOMPARE(f.scalar("select 合格月 from 10工事検査台帳").toInt(), 0);
    QCOMPARE(f.scalar("select count(*) from 10工事検査台帳 where 合格月>0").toInt(), 0);
    // After the refresh the list still stands on the case's row.
    QCOMPARE(w.file().list().currentRow(), 0);
}

// The dispatch button writes the default seal kind, count 1, seal count 2 and ×, replacing 5, 7
// and the other seal. A count that is not a number, or an empty one, makes the engine refuse the
// whole statement, so neither the seal count 9 nor ○ is written either.
void TestWrites::dispatchDefaultsAndBadCount() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, "山田", "土木");
    f.insertCase({{"年度", 2011},
                  {"工事名", "市道工事"},
                  {"請負金額", 1000},
                  {"検査員", "山田"},
                  {"件数", 5},
                  {"押印数", 7},
                  {"公印種類", "副市長印"}});
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    clickTab(w, 1); // the tab change clears the boxes to their defaults
    clickGridRow(w, 0);
    // ClearEntry resets the boxes after the row click loaded the case's values, so only defaults
    // are written; the write still reaches the case, as the check below shows.
    w.ClearEntry();
    w.setBoxText(Box::Edit6, "市道工事");
    clickButton(w, "SpeedButton11");
    QCOMPARE(f.rows("select 発送日,公印種類,件数,押印数,財務チェック from 10工事検査台帳"),
             (QList<QStringList>{{" ", "市長印", "1", "2", "×"}}));
    for (const QString &bad : {QStringLiteral("abc"), QString()}) {
        prompts.clear();
        w.setBoxText(Box::Edit90, bad);
        w.setBoxText(Box::Edit79, "9");
        w.setBoxText(Box::Edit34, "○");
        clickButton(w, "SpeedButton11");
        QCOMPARE(prompts.lastText(), EditFailed);
        QCOMPARE(f.rows("select 件数,押印数,財務チェック from 10工事検査台帳"),
                 (QList<QStringList>{{"1", "2", "×"}}));
    }
}

// A write goes to the case under the list's current row, not to the ID in the boxes. The boxes
// hold case 1, the list is moved to the third case, and the score lands on ID 3.
void TestWrites::writesGoToCurrentRow() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, "山田", "土木");
    for (int i = 0; i < 3; ++i)
        f.insertCase({{"年度", 2011},
                      {"工事名", QStringLiteral("工事%1").arg(i)},
                      {"請負金額", 1000},
                      {"検査員", "山田"},
                      {"評定監督員", 0.0},
                      {"評定係長", 0.0},
                      {"評定検査員", 0.0},
                      {"評定合計", 0.0},
                      {"合格年", 0},
                      {"合格月", 0}});
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    clickTab(w, 1);
    clickGridRow(w, 0);
    w.file().list().next(); // the navigator moves the list, not the boxes
    w.file().list().next();
    w.setBoxText(Box::Edit17, "75.0");
    clickButton(w, "SpeedButton8");
    QCOMPARE(prompts.prompts.at(1).text,
             QStringLiteral("修正対象の ID は[ 3 ]です。\r\rいいですか？"));
    QCOMPARE(f.rows("select 評定合計 from 10工事検査台帳 order by ID"),
             (QList<QStringList>{{"0"}, {"0"}, {"75"}}));
    // Afterwards the list stands on the case of the page's ID box.
    QCOMPARE(w.file().list().fieldText("ID"), QStringLiteral("1"));

    // No on the ID question writes nothing.
    prompts.clear();
    // Yes to the confirmation, No to the ID question.
    prompts.answers = {true, false};
    w.setBoxText(Box::Edit17, "10.0");
    clickButton(w, "SpeedButton8");
    QCOMPARE(f.scalar("select 評定合計 from 10工事検査台帳 where ID=1").toDouble(), 0.0);

    // An empty list: the question names no case and Yes fails with the message.
    w.findChild<RadioGroup *>("RadioGroup1")->button(5)->click();
    // Radio button 5 sets a filter under which this list is empty, so the ID question shows
    // nothing between the brackets.
    QCOMPARE(w.file().list().recordCount(), 0);
    prompts.clear();
    clickButton(w, "SpeedButton9");
    QCOMPARE(prompts.texts(),
             (QStringList{"工事検査台帳を[修正登録]します。\r\rいいですか。",
                          "修正対象の ID は[  ]です。\r\rいいですか？", EditFailed}));
    // The failure message is placed at its own offset, lower than the ID question of the result
    // write.
    QCOMPARE(prompts.prompts.at(2).pos, std::optional<QPoint>(w.pos() + QPoint(750, 235)));
}

// A correction writes the current tab's inspector and trade, so correcting a case on another
// inspector's tab moves it there. Receipt number and total score are not in the update and stay,
// while 受付月 and 請負金額 take the boxes.
void TestWrites::editMovesCaseToTabInspector() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, "山田", "土木");
    f.insertInspector(2011, "佐藤", "建築");
    f.insertCase({{"年度", 2011},
                  {"工事名", "市道工事"},
                  {"請負金額", 1000},
                  {"検査員", "山田"},
                  {"職種区分", "土木"},
                  {"受付番号", "工検0001"},
                  {"評定合計", 81.5},
                  {"受付月", 4}});
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    clickGridRow(w, 0); // loaded on the first tab
    clickTab(w, 2);     // the tab change clears the boxes: load again on 佐藤's tab
    // Radio button 12's filter leaves this tab's list empty, which the test checks before going
    // back.
    w.findChild<RadioGroup *>("RadioGroup1")->button(12)->click();
    QCOMPARE(w.file().list().recordCount(), 0);
    clickTab(w, 0);
    clickGridRow(w, 0);
    clickTab(w, 2);
    // Typing the case back: the boxes of a case loaded on another tab.
    w.setBoxText(Box::Edit1, "1");
    w.setBoxText(Box::Edit6, "市道工事（変更）");
    w.setBoxText(Box::Edit24, "0");
    w.setBoxText(Box::Edit21, "2000");
    // The list on 佐藤's tab is empty, so the write has no row; show 全検査員 for a row.
    w.file().list().setFilter(Sql(u"{年度}='2011'"));
    w.file().list().open();
    clickButton(w, "SpeedButton9");
    QCOMPARE(prompts.lastText(), QStringLiteral("台帳を修正登録しました"));
    QCOMPARE(
        f.rows(
            "select 工事名,検査員,職種区分,受付番号,評定合計,受付月,請負金額 from 10工事検査台帳"),
        (QList<QStringList>{
            {"市道工事（変更）", "佐藤", "建築", "工検0001", "81.5", "0", "2000"}}));
    // After the refresh on 佐藤's tab the moved case is listed there.
    QCOMPARE(w.file().list().recordCount(), 1);
}

// Creates the application object the widget tests need and runs every private slot in declaration
// order.
QTEST_MAIN(TestWrites)
#include "tst_writes.moc"
