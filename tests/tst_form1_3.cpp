/*
 * Tests the builders and runs of forms 1-3 and 1-4, which fill the shared table 様式3：業種別検査集計表. The
 * statement tests compare the SQL text from classStatement, inspectorStatement and
 * subtotalStatement with exact strings. The run tests follow one path: a LedgerFolder fixture is
 * filled, a Database is opened on its file, and runForm runs calcForm1_3 or calcForm1_4. The tests
 * then check the statement log, the table rows, the progress events, golden CSV files, the
 * agreement between the two forms and the text of the rendered PDF. init resets the shared state
 * before every test function, and ScopedClock pins the date around each run.
 */
#include "Database.h"
#include "Form1_3.h"
#include "FormPages.h"
#include "PageRenderer.h"
#include "ReportRun.h"
#include "ReportTestSupport.h"
#include "SharedState.h"
#include "SqlText.h"
#include "TestSupport.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using Form1_3::Figure;

namespace {

// A fixed date for ScopedClock and writePdf, so the runs and the printed page don't depend on when
// the tests execute.
const QDate Today(2012, 3, 15);
// The common head of every count and amount query in both forms. The trailing space is what
// separates it from the WHERE that each expected string appends.
const QString Sel = u"SELECT Count(検査区分) as A,Sum(請負金額) as B FROM 10工事検査台帳 "_s;
// Amount statements end with this kind restriction. Its last ')' also closes the WHERE's outer
// parenthesis, so expected strings that append it leave their own clause unclosed.
const QString InCompletion = u" AND (検査区分 IN('完成検査','清算出来高検査')))"_s;

// A case of the fixture: inspector, construction class, inspection class, pass month and
// contract amount, in fiscal year 2011 unless given.
void addCase(const LedgerFolder &f, const QString &inspector, const QString &constructionClass,
             const QString &kind, int passMonth, qint64 amount, int year = 2011) {
    // The trade is always 土木 here. Form 1-3 and 1-4 queries filter only on 工事区分, 合格月, 検査員 and 年度,
    // so the trade matters only for which roster rows exist.
    f.insertCase({{u"年度"_s, year},
                  {u"検査員"_s, inspector},
                  {u"職種区分"_s, u"土木"_s},
                  {u"工事区分"_s, constructionClass},
                  {u"検査区分"_s, kind},
                  {u"合格月"_s, passMonth},
                  {u"請負金額"_s, amount}});
}

// One inspector per trade and 中村 of a trade in no list; cases of every kind that counts
// only somewhere or nowhere.
void fillLedger(const LedgerFolder &f) {
    // The roster numbers 1 to 4 set the walk order. form14Golden expects 山田, 鈴木 and 高橋 in that
    // order, with 中村 of 事務 left out.
    f.insertInspector(2011, u"山田"_s, u"土木"_s, 1);
    f.insertInspector(2011, u"中村"_s, u"事務"_s, 2);
    f.insertInspector(2011, u"鈴木"_s, u"建築"_s, 3);
    f.insertInspector(2011, u"高橋"_s, u"設備"_s, 4);

    // Together with 伊藤's case, this makes April's 土木 count 2 and its amount 12,345,678 + 7,000,000
    // = 19,345,678, as insertLines expects. The cases with pass month 0 and year 2012 are filtered
    // out.
    addCase(f, u"山田"_s, u"土木"_s, u"完成検査"_s, 4, 12345678);
    addCase(f, u"山田"_s, u"舗装"_s, u"中間検査"_s, 4, 5000000); // counts, no amount
    addCase(f, u"山田"_s, u"舗装"_s, u"完成検査"_s, 5, 3000000);
    addCase(f, u"山田"_s, u"その他"_s, u"完成検査"_s, 4, 1000000); // row total only
    addCase(f, u"山田"_s, u"土木"_s, u"完成検査"_s, 0, 900000);    // not passed
    // Only the 年度 filter keeps this April case out of the 2011 figures.
    addCase(f, u"山田"_s, u"土木"_s, u"完成検査"_s, 4, 900000, 2012);
    addCase(f, u"鈴木"_s, u"建築"_s, u"清算出来高検査"_s, 1, 8000000);
    addCase(f, u"鈴木"_s, u"建築"_s, u"出来高検査"_s, 1, 2000000);
    addCase(f, u"鈴木"_s, u""_s, u"完成検査"_s, 6, 1500000); // no class: row total only
    addCase(f, u"高橋"_s, u"電気設備"_s, u"完成検査"_s, 12, 4000000);
    addCase(f, u"高橋"_s, u"機械設備"_s, u"部分完成検査"_s, 3, 6000000);
    addCase(f, u"中村"_s, u"造園"_s, u"完成検査"_s, 5, 2500000); // no row of his own
    addCase(f, u"伊藤"_s, u"土木"_s, u"完成検査"_s, 4, 7000000); // not on the roster
}

// The fourteen value columns, counts then amounts.
QStringList valueColumns() {
    // For each suffix, the six construction classes come first and then 横計, giving 2 × 7 = 14
    // names in the same order as the insert's column list.
    QStringList columns;
    for (const QString &suffix : {u"c"_s, u"p"_s}) {
        for (const QString &c : Classes::construction)
            columns << c + suffix;
        columns << u"横計"_s + suffix;
    }
    return columns;
}

// Reads one row's fourteen figures as qint64, in valueColumns order, so that whole rows can be
// compared and summed element by element.
QList<qint64> values(const ReportRows &rows, int row) {
    QList<qint64> v;
    for (const QString &c : valueColumns())
        v << rows.value(row, c).toLongLong();
    return v;
}

} // namespace

class TestForm13 : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so state left by one form run can't affect the next test.
    void init() { shared().reset(); }

    void statements_data();
    void statements();
    void insertLines();
    void runShape_data();
    void runShape();
    void form13Golden();
    void form14Golden();
    void totalsAgree();
    void pdf_data();
    void pdf();
};

// The month rows of form 1-3 put three spaces before (年度. WholeYear switches the month test to
// 合格月>0 with single spaces. Every Amount figure appends InCompletion, while counts take all
// inspection kinds.
void TestForm13::statements_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");
    const QString fy = u"2011"_s;
    const int year = Form1_3::WholeYear;

    // Form 1-3: three blanks before the year in the month rows, one in the total row.
    QTest::newRow("1-3 class, May amount")
        << Form1_3::classStatement(Figure::Amount, u"舗装"_s, 5, fy).text()
        << u"SELECT Count(検査区分) as A,Sum(請負金額) as B FROM 10工事検査台帳 WHERE "
           u"((工事区分='舗装') AND (合格月=5) AND   (年度=2011) AND (検査区分 "
           u"IN('完成検査','清算出来高検査')))"_s;
    QTest::newRow("1-3 class, month count")
        << Form1_3::classStatement(Figure::Count, u"土木"_s, 4, fy).text()
        << Sel + u"WHERE ((工事区分='土木') AND (合格月=4) AND   (年度=2011))"_s;
    QTest::newRow("1-3 month count")
        << Form1_3::classStatement(Figure::Count, QString(), 12, fy).text()
        << Sel + u"WHERE ((合格月=12) AND   (年度=2011))"_s;
    QTest::newRow("1-3 month amount")
        << Form1_3::classStatement(Figure::Amount, QString(), 12, fy).text()
        << Sel + u"WHERE ((合格月=12) AND   (年度=2011)"_s + InCompletion;
    QTest::newRow("1-3 class, year count")
        << Form1_3::classStatement(Figure::Count, u"機械設備"_s, year, fy).text()
        << Sel + u"WHERE ((工事区分='機械設備') AND (合格月>0) AND (年度=2011))"_s;
    QTest::newRow("1-3 class, year amount")
        << Form1_3::classStatement(Figure::Amount, u"機械設備"_s, year, fy).text()
        << Sel + u"WHERE ((工事区分='機械設備') AND (合格月>0) AND (年度=2011)"_s + InCompletion;
    QTest::newRow("1-3 year count")
        << Form1_3::classStatement(Figure::Count, QString(), year, fy).text()
        << Sel + u"WHERE ((合格月>0) AND (年度=2011))"_s;
    QTest::newRow("1-3 year amount")
        << Form1_3::classStatement(Figure::Amount, QString(), year, fy).text()
        << Sel + u"WHERE ((合格月>0) AND (年度=2011)"_s + InCompletion;

    // Form 1-4: the inspector's row total names the column in parentheses.
    QTest::newRow("1-4 inspector, class count")
        << Form1_3::inspectorStatement(Figure::Count, u"造園"_s, 1, u"山田"_s, fy).text()
        << Sel + u"WHERE ((工事区分='造園') AND (合格月=1) AND (検査員='山田') AND (年度=2011))"_s;
    QTest::newRow("1-4 inspector, class amount")
        << Form1_3::inspectorStatement(Figure::Amount, u"造園"_s, 1, u"山田"_s, fy).text()
        << Sel + u"WHERE ((工事区分='造園') AND (合格月=1) AND (検査員='山田') AND (年度=2011)"_s +
               InCompletion;
    QTest::newRow("1-4 inspector, month count")
        << Form1_3::inspectorStatement(Figure::Count, QString(), 1, u"山田"_s, fy).text()
        << Sel + u"WHERE ((合格月=1) AND ((検査員)='山田') AND (年度=2011))"_s;
    QTest::newRow("1-4 inspector, month amount")
        << Form1_3::inspectorStatement(Figure::Amount, QString(), 1, u"山田"_s, fy).text()
        << Sel + u"WHERE ((合格月=1) AND ((検査員)='山田') AND (年度=2011)"_s + InCompletion;
    // The apostrophe is doubled inside the SQL literal, so the name stays one string value.
    QTest::newRow("1-4 inspector name with a quote")
        << Form1_3::inspectorStatement(Figure::Count, QString(), 3, u"O'Neil"_s, u"2012"_s).text()
        << Sel + u"WHERE ((合格月=3) AND ((検査員)='O''Neil') AND (年度=2012))"_s;
    // Subtotal statements have no inspector filter, and unlike form 1-3's month rows they use a
    // single space before (年度.
    QTest::newRow("1-4 subtotal, class count")
        << Form1_3::subtotalStatement(Figure::Count, u"建築"_s, 9, fy).text()
        << Sel + u"WHERE ((工事区分='建築') AND (合格月=9) AND (年度=2011))"_s;
    QTest::newRow("1-4 subtotal, class amount")
        << Form1_3::subtotalStatement(Figure::Amount, u"建築"_s, 9, fy).text()
        << Sel + u"WHERE ((工事区分='建築') AND (合格月=9) AND (年度=2011)"_s + InCompletion;
    QTest::newRow("1-4 subtotal, month count")
        << Form1_3::subtotalStatement(Figure::Count, QString(), 9, fy).text()
        << Sel + u"WHERE ((合格月=9) AND (年度=2011))"_s;
    QTest::newRow("1-4 subtotal, month amount")
        << Form1_3::subtotalStatement(Figure::Amount, QString(), 9, fy).text()
        << Sel + u"WHERE ((合格月=9) AND (年度=2011)"_s + InCompletion;
}

void TestForm13::statements() {
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    QCOMPARE(statement, expected);
}

// The statements a run sends, in order, with the inserts as the lines join them.
void TestForm13::insertLines() {
    // Each month costs fifteen logged statements: fourteen SELECTs and one insert. That puts
    // April's first query at index 1, its last figure at 14 and its insert at 15.
    ScopedClock clock(Today);
    LedgerFolder f;
    fillLedger(f);
    Database db;
    db.open(f.file());
    db.setLogging(true);
    NoProgress progress;

    runForm(db, u"2011"_s, progress, &calcForm1_3);
    QStringList log = db.statementLog();
    // April: six class counts, six class amounts, the month's two figures, the insert.
    QCOMPARE(log.at(0), u"Delete From 様式3：業種別検査集計表"_s);
    QCOMPARE(log.at(1), Sel + u"WHERE ((工事区分='土木') AND (合格月=4) AND   (年度=2011))"_s);
    QCOMPARE(log.at(12), Sel + u"WHERE ((工事区分='機械設備') AND (合格月=4) AND   (年度=2011)"_s +
                             InCompletion);
    QCOMPARE(log.at(13), Sel + u"WHERE ((合格月=4) AND   (年度=2011))"_s);
    QCOMPARE(log.at(14), Sel + u"WHERE ((合格月=4) AND   (年度=2011)"_s + InCompletion);
    // April across all inspectors: 横計c is 4 (土木 ×2, 舗装, その他), and 横計p is 12,345,678 + 1,000,000 +
    // 7,000,000 = 20,345,678. The 中間検査 case counts but adds no amount.
    QCOMPARE(log.at(15), SqlText::joinLines({
                             u"Insert Into 様式3：業種別検査集計表 ("_s,
                             u"月,"_s,
                             u"土木c,舗装c,造園c,建築c,電気設備c,機械設備c,横計c,"_s,
                             u"土木p,舗装p,造園p,建築p,電気設備p,機械設備p,横計p"_s,
                             u")"_s,
                             u"VALUES ("_s,
                             u"'4',"_s,
                             u"'2','1','0','0',"_s,
                             u"'0','0','4',"_s,
                             u"'19345678','0','0','0',"_s,
                             u"'0','0','20345678'"_s,
                             u")"_s,
                         }));
    // The year total row closes the form 1-3 log, labelled <合計> in the 月 column.
    QVERIFY(log.last().contains(u"VALUES (\n'<合計>',\n"_s));

    // The same database is run again. The log read below starts at this run's delete, and its size
    // counts only this run.
    runForm(db, u"2011"_s, progress, &calcForm1_4);
    log = db.statementLog();
    QCOMPARE(log.at(0), u"Delete From 様式3：業種別検査集計表"_s);
    QCOMPARE(log.at(1),
             Sel +
                 u"WHERE ((工事区分='土木') AND (合格月=4) AND (検査員='山田') AND (年度=2011))"_s);
    QCOMPARE(log.at(13), Sel + u"WHERE ((合格月=4) AND ((検査員)='山田') AND (年度=2011))"_s);
    // 山田's April: 横計c is 3 (土木, 舗装 and その他), and 横計p is 12,345,678 + 1,000,000 = 13,345,678.
    QCOMPARE(log.at(15), SqlText::joinLines({
                             u"Insert Into 様式3：業種別検査集計表 ("_s,
                             u"月,"_s,
                             u"検査員,"_s,
                             u"職種区分,"_s,
                             u"土木c,舗装c,造園c,建築c,電気設備c,機械設備c,横計c,"_s,
                             u"土木p,舗装p,造園p,建築p,電気設備p,機械設備p,横計p"_s,
                             u")"_s,
                             u"VALUES ("_s,
                             u"'4',"_s,
                             u"'山田',"_s,
                             u"'土木',"_s,
                             u"'1','1','0','0',"_s,
                             u"'0','0','3',"_s,
                             u"'12345678','0','0','0',"_s,
                             u"'0','0','13345678'"_s,
                             u")"_s,
                         }));
    // 鈴木 and 高橋 follow (16 … 45), then April's subtotal over every case of the month.
    QCOMPARE(log.at(46), Sel + u"WHERE ((工事区分='土木') AND (合格月=4) AND (年度=2011))"_s);
    QCOMPARE(log.at(59), Sel + u"WHERE ((合格月=4) AND (年度=2011)"_s + InCompletion);
    QVERIFY(log.at(60).contains(u"VALUES (\n'<小計>',\n' ****',\n' ',\n'2','1','0','0',\n"_s));
    // One delete, then 12 months × 4 rows (three inspectors and a subtotal) × 15 statements. Form
    // 1-4 writes no year total.
    QCOMPARE(log.size(), 1 + 12 * 4 * 15);
}

void TestForm13::runShape_data() {
    QTest::addColumn<QStringList>("trades"); // of the roster, in order
    QTest::addColumn<bool>("form14");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("queries");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("steps");

    const QStringList office{u"土木"_s, u"事務"_s, u"建築"_s, u"設備"_s, u"土木"_s};
    // Form 1-3 writes 12 months plus the total (13 rows) and sends 13 × 14 = 182 SELECTs. The
    // maximum equals the roster size, yet there are always 12 steps.
    QTest::newRow("1-3") << office << false << 13 << 182 << 5 << 12;
    QTest::newRow("1-3, no inspector") << QStringList() << false << 13 << 182 << 0 << 12;
    // The inspector of another trade gets no rows and no steps.
    QTest::newRow("1-4") << office << true << 12 * 5 << 168 * 5 << 60 << 48;
    // With no roster, only the twelve monthly subtotals are written, and the progress has a
    // maximum and step count of zero.
    QTest::newRow("1-4, no inspector") << QStringList() << true << 12 << 168 << 0 << 0;
}

void TestForm13::runShape() {
    QFETCH(QStringList, trades);
    QFETCH(bool, form14);
    QFETCH(int, rows);
    QFETCH(int, queries);
    QFETCH(int, maximum);
    QFETCH(int, steps);

    ScopedClock clock(Today);
    LedgerFolder f;
    for (int i = 0; i < trades.size(); ++i)
        f.insertInspector(2011, u"検査員%1"_s.arg(i + 1), trades[i], i + 1);
    Database db;
    db.open(f.file());
    // A leftover row from an earlier run. The check on the 月 column proves that the run empties
    // the table before writing.
    execFixture(db, u"INSERT INTO 様式3：業種別検査集計表 (月) VALUES ('前回の行')"_s);
    db.setLogging(true);
    RecordingProgress progress;
    runForm(db, u"2011"_s, progress, form14 ? &calcForm1_4 : &calcForm1_3);
    const QStringList log = db.statementLog();

    const ReportRows table = readTable(db, Form1_3::TableName);
    QCOMPARE(table.rowCount(), rows);
    QVERIFY(!column(table, u"月"_s).contains(u"前回の行"_s));
    // Each SELECT yields one figure and each insert one row, so these counts pin the shape of the
    // run without reading values.
    QCOMPARE(log.filter(QRegularExpression(u"^SELECT"_s)).size(), queries);
    QCOMPARE(log.filter(QRegularExpression(u"^Insert Into"_s)).size(), rows);
    QCOMPARE(progress.events.first(), u"begin %1"_s.arg(maximum));
    QCOMPARE(progress.events.count(u"step"_s), steps);
    QCOMPARE(progress.events.last(), u"end"_s);
    // With no inspectors, every row left is a subtotal, one per month.
    if (form14 && trades.isEmpty())
        QCOMPARE(column(table, u"月"_s), QStringList(12, u"<小計>"_s));
}

void TestForm13::form13Golden() {
    ScopedClock clock(Today);
    LedgerFolder f;
    fillLedger(f);
    Database db;
    db.open(f.file());
    NoProgress progress;
    runForm(db, u"2011"_s, progress, &calcForm1_3);

    const ReportRows rows = readTable(db, Form1_3::TableName);
    // Rows run in fiscal order, April to March, and then the year total.
    QCOMPARE(column(rows, u"月"_s),
             QStringList({u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"12"_s,
                          u"1"_s, u"2"_s, u"3"_s, u"<合計>"_s}));
    // No name on form 1-3's second lines.
    QCOMPARE(selectFixture(db, u"SELECT Count(*) FROM 様式3：業種別検査集計表 "
                               u"WHERE 検査員 IS NULL AND 職種区分 IS NULL"_s)
                 .rows.first()
                 .first()
                 .toInt(),
             13);
    // The figures must read back as integers, not text, because the page formats them as numbers.
    QCOMPARE(rows.value(0, u"横計p"_s).typeId(), QMetaType::LongLong);
    compareGolden(csvLines(rows), u"form1_3.csv"_s);
}

void TestForm13::form14Golden() {
    ScopedClock clock(Today);
    LedgerFolder f;
    fillLedger(f);
    Database db;
    db.open(f.file());
    NoProgress progress;
    runForm(db, u"2011"_s, progress, &calcForm1_4);

    const ReportRows rows = readTable(db, Form1_3::TableName);
    // Twelve months × (山田, 鈴木, 高橋 and the subtotal) = 48 rows.
    QCOMPARE(rows.rowCount(), 48);
    // Civil, building, equipment; 中村 of another trade has no row.
    QCOMPARE(column(rows, u"検査員"_s).mid(0, 4),
             QStringList({u"山田"_s, u"鈴木"_s, u"高橋"_s, u" ****"_s}));
    QCOMPARE(column(rows, u"職種区分"_s).mid(0, 4),
             QStringList({u"土木"_s, u"建築"_s, u"設備"_s, u" "_s}));
    QCOMPARE(rows.value(0, u"土木c"_s).typeId(), QMetaType::LongLong);
    compareGolden(csvLines(rows), u"form1_4.csv"_s);
}

// Form 1-3's total is the sum of its months; form 1-4's subtotal of a month is form 1-3's
// row of that month, cases of inspectors without a row included.
void TestForm13::totalsAgree() {
    ScopedClock clock(Today);
    LedgerFolder f;
    fillLedger(f);
    Database db;
    db.open(f.file());
    NoProgress progress;
    runForm(db, u"2011"_s, progress, &calcForm1_3);
    const ReportRows form13 = readTable(db, Form1_3::TableName);
    runForm(db, u"2011"_s, progress, &calcForm1_4);
    const ReportRows form14 = readTable(db, Form1_3::TableName);

    QList<qint64> sum(valueColumns().size(), 0);
    for (int m = 0; m < 12; ++m) {
        const QList<qint64> month = values(form13, m);
        for (int i = 0; i < sum.size(); ++i)
            sum[i] += month[i];
        // Month m's subtotal is the fourth row of its block of four in form 1-4, so it sits at
        // index m × 4 + 3.
        QCOMPARE(values(form14, m * 4 + 3), month);
    }
    QCOMPARE(values(form13, 12), sum);
    // The cases of no construction class count in the row total only.
    qint64 classes = 0;
    for (int i = 0; i < 6; ++i)
        classes += sum[i];
    // The six class columns count 9 passed 2011 cases. 横計c adds the その他 case and the case with no
    // class, giving 11.
    QCOMPARE(classes, 9);
    QCOMPARE(sum[6], 11);
}

void TestForm13::pdf_data() {
    QTest::addColumn<bool>("form14");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("counts");  // April's first row, first line
    QTest::addColumn<QString>("amounts"); // and second line

    // April's count line reads month 4, then 2,1,0,0,0,0 and 4 run together. The amount line shows
    // 19,345,678, four zeros… and 20,345,678. Form 1-4's first row is 山田's, with 1,1,0,0,0,0 and
    // 3.
    QTest::newRow("1-3") << false << Form1_3::Form13Title << 2 << u"\n42100004\n"_s
                         << u"\n19,345,6780000020,345,678\n"_s;
    QTest::newRow("1-4") << true << Form1_3::Form14Title << 6 << u"\n41100003\n"_s
                         << u"\n山田12,345,6780000013,345,678\n"_s;
}

void TestForm13::pdf() {
    QFETCH(bool, form14);
    QFETCH(QString, title);
    QFETCH(int, pages);
    QFETCH(QString, counts);
    QFETCH(QString, amounts);
    if (!havePdftotext())
        KENSA_MISSING_TOOL("poppler-utils are not installed");

    ScopedClock clock(Today);
    LedgerFolder f;
    fillLedger(f);
    Database db;
    db.open(f.file());
    NoProgress progress;
    runForm(db, u"2011"_s, progress, form14 ? &calcForm1_4 : &calcForm1_3);

    // Both forms print on this one page. Its title label starts as form 1-3's title and its year
    // label as 西暦年度, and both are replaced before writing.
    Page page = makeQuickRep2();
    QCOMPARE(page.caption(u"QRLabel17"_s), Form1_3::Form13Title);
    QCOMPARE(page.caption(u"QRLabel117"_s), u"西暦年度"_s);
    QVERIFY(page.setCaption(u"QRLabel17"_s, title));
    QVERIFY(page.setCaption(u"QRLabel117"_s, yearText(u"2011"_s)));
    const QString file = QDir(f.dir()).filePath(u"form1_3.pdf"_s);
    QVERIFY(writePdf(page, readTable(db, Form1_3::TableName), file, Today));
    const QString text = pdfText(file);

    // The title is matched with its ideographic spaces removed from the expected text.
    QVERIFY2(text.contains(QString(title).remove(u'\u3000')), qPrintable(text));
    // Each page carries the year caption once and ends in a form feed, so both counts equal the
    // page count.
    QCOMPARE(text.count(u"2011年度"_s), pages);
    QVERIFY(text.contains(u"金額：円"_s));
    // The heads: class names with 件数 on the first line, 月 and 備考 between the two,
    // 金額 on the second.
    QVERIFY2(text.contains(u"\n土木件数舗装件数造園件数建築件数電気設備件数機械設備件数横計件数\n"
                           u"月備考\n金額金額金額金額金額金額金額\n"_s),
             qPrintable(text));
    QVERIFY2(text.contains(counts), qPrintable(text));
    QVERIFY2(text.contains(amounts), qPrintable(text));
    QVERIFY(text.contains(u"２．主管課執行工事の検査は、完了検査に含まれる。"_s));
    QCOMPARE(text.count(u'\f'), pages);
}

QTEST_MAIN(TestForm13)
#include "tst_form1_3.moc"
