/*
 * Tests of the inspection office's reports, driven three ways: form 1-1's monthly counts and
 * shares computed in-process and checked against the statement log, a golden CSV and a rendered
 * PDF; the companion program `kensa` run as a child process for its report and upgrade commands,
 * judged by exit code, stdout and stderr; and the print menu clicked through its buttons, with a
 * ScriptedPrompter answering its questions and a RecordingPreviewer capturing each page, its rows
 * and its document name instead of showing them. Every test starts from `shared().reset()` and
 * builds its own ledger in a LedgerFolder; most also fix the date with ScopedClock. The menu tests
 * construct the prompter and previewer before MenuFixture, and the windows inside MenuFixture are
 * built in the order they depend on one another.
 */
#include "Database.h"
#include "DocumentName.h"
#include "EngineError.h"
#include "Form1_1.h"
#include "FormPages.h"
#include "LedgerWindow.h"
#include "PageRenderer.h"
#include "PathCheck.h"
#include "Previewer.h"
#include "PrintMenu.h"
#include "RadioGroup.h"
#include "RecordingPreviewer.h"
#include "Registers.h"
#include "ReportCatalog.h"
#include "ReportPageDefs.h"
#include "ReportPages.h"
#include "ReportRun.h"
#include "ReportTestSupport.h"
#include "Schema.h"
#include "SharedState.h"
#include "SqlText.h"
#include "SyntheticOffice.h"
#include "TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A June date, so the fixed clock falls in fiscal year 2011, the year the menu tests expect in
// their 2011年度 captions and file names.
const QDate Today(2011, 6, 10);

// KENSA_BIN wins when it is set and not empty; otherwise the companion is looked for in tools/,
// one level above the directory that holds the test binary.
QString kensaProgram() {
    const QString fromBuild = qEnvironmentVariable("KENSA_BIN");
    if (!fromBuild.isEmpty())
        return fromBuild;
    return QCoreApplication::applicationDirPath() + u"/../tools/kensa"_s;
}

// exitCode stays -1 unless the child ends normally within the wait, so a timeout, a failed start
// or a crash never reads as exit code 0, 1 or 2.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the companion with the given arguments and collects everything it wrote, decoded as UTF-8,
// once it has ended.
Run kensa(const QStringList &arguments) {
    QProcess process;
    // As from a shell without a desktop session: the companion must still print nothing
    // but its own lines.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With XDG_RUNTIME_DIR gone, any warning that Qt or the companion prints about it would land
    // on stderr, and tests such as reportCommandScopes require stderr to be empty.
    environment.remove(u"XDG_RUNTIME_DIR"_s);
    process.setProcessEnvironment(environment);
    process.start(kensaProgram(), arguments);
    Run run;
    // Two minutes at most; on timeout the Run is returned with -1 and no output, so the test fails
    // on its exit-code check instead of hanging.
    if (!process.waitForFinished(120000))
        return run;
    // A crash gives -1 even though exitCode() may still hold some number.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A passed case of the fixture: 年度, trade, inspection class (null: none) and pass month.
qint64 passedCase(const LedgerFolder &f, int year, const QVariant &trade, const QVariant &kind,
                  const QVariant &passMonth) {
    // The work name and the amount are fixed. A null QVariant leaves its column NULL, which is how
    // the callers express "no inspection class" and "not passed".
    return f.insertCase({{u"年度"_s, year},
                         {u"工事名"_s, u"市道工事"_s},
                         {u"職種区分"_s, trade},
                         {u"検査区分"_s, kind},
                         {u"合格月"_s, passMonth},
                         {u"請負金額"_s, 10000000}});
}

// Two fiscal years: 2011 with eight passed cases that count (one of 8 is 12.5 %), 2012 with
// three (one of 3 is 33.3 %), and cases that must count nowhere.
void fillForm11Ledger(const LedgerFolder &f) {
    // A null QVariant, used below for a missing inspection class and a missing pass month.
    const QVariant none;
    // 2011.
    passedCase(f, 2011, u"土木"_s, u"完成検査"_s, 4);
    passedCase(f, 2011, u"土木"_s, u"中間検査"_s, 4);
    passedCase(f, 2011, u"土木"_s, u"出来高検査"_s, 12);
    passedCase(f, 2011, u"建築"_s, u"完成検査"_s, 6);
    passedCase(f, 2011, u"建築"_s, u"清算出来高検査"_s, 10);
    // Pass month 1 fills the 1月 column, which follows 12月 in the form's row.
    passedCase(f, 2011, u"設備"_s, u"部分完成検査"_s, 1); // January of the fiscal year 2011
    passedCase(f, 2011, u"設備"_s, u"完成検査"_s, 3);
    // 未定義 is none of the three trades, so only the total row counts it; its statements carry no
    // trade condition.
    passedCase(f, 2011, u"未定義"_s, u"完成検査"_s, 9);  // only in <合計>
    // The statements count with Count(検査区分), and SQL's Count skips NULL, so this case adds to no
    // cell even though it passed in April.
    passedCase(f, 2011, u"土木"_s, none, 4);             // no inspection class: nowhere
    // Month 0 fails 合格月>0 and matches none of the months 1 to 12, so it is counted nowhere.
    passedCase(f, 2011, u"土木"_s, u"完成検査"_s, 0);    // not passed
    // A NULL pass month satisfies neither = nor >, so this case is left out of every count as
    // well.
    passedCase(f, 2011, u"建築"_s, u"完成検査"_s, none); // not passed
    // 2012.
    passedCase(f, 2012, u"土木"_s, u"完成検査"_s, 5);
    passedCase(f, 2012, u"建築"_s, u"中間検査"_s, 5);
    passedCase(f, 2012, u"設備"_s, u"完成検査"_s, 2);
}

// Runs Calc_Form1_1 for a year without a window, as the companion does.
void runForm11(Database &db, const QString &year, ProgressSink &progress) {
    runForm(db, year, progress, [](RunContext &context) {
        TDat dat;
        dat.Calc_Form1_1(context);
    });
}

// The window set of a print run: the main window started up, the pages and the menu.
struct MenuFixture {
    // Members are constructed in the order they are declared: the ledger, the pages and the menu
    // all take the file by reference, and the menu also takes the ledger and the pages, so this
    // order must be kept.
    LedgerFile file;
    LedgerWindow ledger{file};
    ReportPages pages{file};
    PrintMenu menu{ledger, file, pages};

    // Only the main window is shown; the menu stays hidden until open() is called, which
    // menuClosesAndKeepsChoices checks.
    MenuFixture() { ledger.show(); }
    template <typename T> T *inMenu(const QString &name) { return menu.findChild<T *>(name); }
    // The menu is opened from ToolButton7 of the main window, as a user opens it.
    void open() { ledger.findChild<QToolButton *>(u"ToolButton7"_s)->click(); }
    void click(const QString &button) { inMenu<QToolButton>(button)->click(); }
    // The tab is zero-based while the radio groups are numbered from 1, so tab 0 uses RadioGroup1.
    // The tab is switched before the item is clicked.
    void choose(int tab, int item) {
        inMenu<QTabWidget>(u"PageControl1"_s)->setCurrentIndex(tab);
        inMenu<RadioGroup>(u"RadioGroup%1"_s.arg(tab + 1))->button(item)->click();
    }
    // Sets the tab bar to the first tab whose text matches, then calls the window's tabChanged
    // with the same index so the list follows the selected inspector.
    void selectInspectorTab(const QString &name) {
        QTabBar *tabs = ledger.inspectorTabs();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == name) {
                tabs->setCurrentIndex(i);
                ledger.tabChanged(i);
                return;
            }
        }
        QFAIL("no such inspector tab");
    }
    // RadioGroup1 of the main window, not the menu's; its item 0 is April.
    void selectReceptionMonth(int item) {
        ledger.findChild<RadioGroup *>(u"RadioGroup1"_s)->button(item)->click();
    }
};

// Passes the prompts on to a scripted prompter, noting whether the menu was visible when
// each was shown. Installed for its lifetime.
class MenuWatch : public Prompter {
public:
    // Puts itself in place as the prompter for as long as it lives, and hands each prompt on to
    // the script.
    MenuWatch(ScriptedPrompter &script, QWidget &menu)
        : m_script(script)
        , m_menu(menu) {
        Prompter::install(this);
    }
    // Puts the script back, so the watch must be created after the ScriptedPrompter and destroyed
    // before it, which the declaration order in menuConfirmations ensures.
    ~MenuWatch() override { Prompter::install(&m_script); }
    // Records whether the menu is visible at the moment each prompt is shown, then returns the
    // script's answer.
    bool show(const Prompt &prompt) override {
        visibleWhenAsked << m_menu.isVisible();
        return m_script.show(prompt);
    }
    // One entry for each prompt, in the order the prompts were shown.
    QList<bool> visibleWhenAsked;

private:
    ScriptedPrompter &m_script;
    QWidget &m_menu;
};

// A register case: receipt number, reception date and month, inspector; dispatched unless
// the dispatch date is null.
qint64 registerCase(const LedgerFolder &f, const QString &number, const QString &date, int month,
                    const QString &inspector, const QVariant &dispatched) {
    // The contractor name and the dispatch number are built from the receipt number, so each
    // case's line can be told apart in a PDF's text, for example 業者K-1 and 発K-1.
    return f.insertCase({{u"年度"_s, 2011},
                         {u"受付番号"_s, number},
                         {u"受付日"_s, date},
                         {u"受付月"_s, month},
                         {u"時間"_s, u"10:30"_s},
                         {u"工事番号"_s, u"123-45"_s},
                         {u"担当課"_s, u"道路課"_s},
                         {u"請負業者名"_s, QString(u"業者"_s + number)},
                         {u"検査員"_s, inspector},
                         {u"職種区分"_s, u"土木"_s},
                         {u"件名"_s, u"完成検査等"_s},
                         {u"公印種類"_s, u"市長印"_s},
                         {u"件数"_s, 1},
                         {u"押印数"_s, 2},
                         {u"発送番号"_s, QString(u"発"_s + number)},
                         {u"発送日"_s, dispatched},
                         {u"請負金額"_s, 30000000},
                         {u"備考"_s, u"***"_s}});
}

// Yamada's April cases come in ID order K-3, K-1, K-4 but in date order K-1, K-3, K-4.
void fillRegisterLedger(const LedgerFolder &f) {
    // 鈴木 has a roster entry but no case, which emptyListGivesHeadersOnly relies on.
    f.insertInspector(2011, u"山田"_s, u"土木"_s, 1);
    f.insertInspector(2011, u"佐藤"_s, u"土木"_s, 2);
    f.insertInspector(2011, u"鈴木"_s, u"建築"_s, 3);
    // Cases are inserted as K-3, K-1, K-2, K-4, K-5, which gives their ID order. Yamada's April
    // cases are K-3, K-1 and K-4; K-2 belongs to 佐藤 and K-5 was received in May.
    registerCase(f, u"K-3"_s, u"04/20"_s, 4, u"山田"_s, u"05/10"_s);
    registerCase(f, u"K-1"_s, u"04/05"_s, 4, u"山田"_s, QVariant()); // not dispatched yet
    registerCase(f, u"K-2"_s, u"04/06"_s, 4, u"佐藤"_s, u"05/02"_s);
    registerCase(f, u"K-4"_s, u"04/25"_s, 4, u"山田"_s, u"05/20"_s);
    registerCase(f, u"K-5"_s, u"05/07"_s, 5, u"山田"_s, u"06/01"_s);
}

} // namespace

// The report tests: form 1-1, the companion's commands, the print menu and the three registers.
class TestReports : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and before each of its data rows, so shared state never
    // passes from one case to the next.
    void init() { shared().reset(); }

    void percentText_data();
    void percentText();
    void form11Statements();
    void form11Golden();
    void form11ZeroYear();
    void form11Pdf();
    void reportCommandFailures_data();
    void reportCommandFailures();
    void reportCommandScopes_data();
    void reportCommandScopes();
    void upgradeAddsIndexes();

    void menuRunsForm11();
    void menuRunsEveryTab1Form();
    void menuClosesAndKeepsChoices_data();
    void menuClosesAndKeepsChoices();
    void menuConfirmations_data();
    void menuConfirmations();
    void failingRunRestoresMenu_data();
    void failingRunRestoresMenu();
    void printPreviewReturnsWhenClosed();

    void registersFollowList_data();
    void registersFollowList();
    void undispatchedCaseHasEmptyDate();
    void emptyListGivesHeadersOnly();
    void registerPdf_data();
    void registerPdf();
};

// Counts and totals are given as strings so that an empty count can stand for "no figure". 1 of 16
// is 6.25 %, which rounds half up to 6.3; a year without passes gives 0.0 and no division error.
void TestReports::percentText_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("yearTotal");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one of eight") << u"1"_s << u"8"_s << u"12.5"_s;
    QTest::newRow("one of three") << u"1"_s << u"3"_s << u"33.3"_s;
    QTest::newRow("two of three") << u"2"_s << u"3"_s << u"66.7"_s;
    QTest::newRow("a half rounds up") << u"1"_s << u"16"_s << u"6.3"_s;
    QTest::newRow("the whole year") << u"3"_s << u"3"_s << u"100.0"_s;
    QTest::newRow("none of five") << u"0"_s << u"5"_s << u"0.0"_s;
    QTest::newRow("empty count") << QString() << u"5"_s << u"0.0"_s;
    QTest::newRow("year without passes") << u"0"_s << u"0"_s << u"0.0"_s;
}

// An empty count becomes a default FigureValue; every other count, and every total, becomes a
// whole number.
void TestReports::percentText() {
    QFETCH(QString, count);
    QFETCH(QString, yearTotal);
    QFETCH(QString, expected);
    const FigureValue total = FigureValue::whole(yearTotal.toLongLong());
    QCOMPARE(PercentText(count.isEmpty() ? FigureValue() : FigureValue::whole(count.toLongLong()),
                         total),
             expected);
}

// Four inspectors are entered only so that the progress bar's maximum can be checked against them.
void TestReports::form11Statements() {
    ScopedClock clock(Today);
    LedgerFolder f;
    fillForm11Ledger(f);
    for (int i = 1; i <= 4; ++i)
        f.insertInspector(2011, u"検査員%1"_s.arg(i), u"土木"_s, i);

    Database db;
    db.open(f.file());
    db.setLogging(true);
    RecordingProgress progress;
    runForm11(db, u"2011"_s, progress);
    const QStringList log = db.statementLog();

    // Delete, year total, then per row 13 counts and the insert: 1 + 1 + 4 × 14.
    QCOMPARE(log.size(), 58);
    // One year total, plus thirteen counts for each of the four rows: 1 + 4 × 13 = 53.
    QCOMPARE(log.filter(QRegularExpression(u"^SELECT"_s)).size(), 53);
    QCOMPARE(log.filter(QRegularExpression(u"^Insert Into"_s)).size(), 4);
    // The statements open with the Delete, then the year total, then each row's thirteen counts
    // followed by its insert. 土木 takes entries 2 to 15, 建築 16 to 29, 設備 30 to 43 and <合計> 44 to
    // 57.
    QCOMPARE(log.at(0), u"Delete From 様式1：工事検査件数調書"_s);
    // Every share is divided by this year total (8 for 2011), not by the row's own total.
    QCOMPARE(
        log.at(1),
        u"SELECT Count(検査区分) as A FROM 10工事検査台帳 WHERE ((合格月>0) and (年度=2011))"_s);
    // April of 土木, the example of the statement.
    QCOMPARE(log.at(5), u"SELECT Count(検査区分) as A FROM 10工事検査台帳 WHERE ((合格月=4) AND   "
                        u"(年度=2011) AND   (職種区分='土木'))"_s);
    // Months are queried in calendar order, January at entry 2, so April is entry 5, December
    // entry 13, and the year count comes last at entry 14, just before the row's insert at 15.
    QCOMPARE(log.at(14), u"SELECT Count(検査区分) as A FROM 10工事検査台帳 WHERE ((合格月>0) AND   "
                         u"(年度=2011) AND   (職種区分='土木'))"_s);
    // Entry 30 is the first count of the third row, 設備, so it is January.
    QCOMPARE(log.at(30), u"SELECT Count(検査区分) as A FROM 10工事検査台帳 WHERE ((合格月=1) AND   "
                         u"(年度=2011) AND   (職種区分='設備'))"_s);
    // The total row has no trade part.
    QCOMPARE(
        log.at(47),
        u"SELECT Count(検査区分) as A FROM 10工事検査台帳 WHERE ((合格月=4) AND   (年度=2011))"_s);
    // The total row's year count, the last SELECT, with the total row's insert at 57.
    QCOMPARE(
        log.at(56),
        u"SELECT Count(検査区分) as A FROM 10工事検査台帳 WHERE ((合格月>0) AND   (年度=2011))"_s);

    // 土木 of 2011: two passes in April, one in December, three in the year, of eight.
    const QStringList civilInsert{
        u"Insert Into 様式1：工事検査件数調書 ("_s,
        u"職種区分,"_s,
        u"見出しc,4月c,5月c,6月c,7月c,8月c,9月c,10月c,11月c,12月c,1月c,2月c,3月c,横計c,"_s,
        u"見出しp,4月p,5月p,6月p,7月p,8月p,9月p,10月p,11月p,12月p,1月p,2月p,3月p,横計p"_s,
        u")"_s,
        u"VALUES ("_s,
        u"'土木',"_s,
        u"'件数',"_s,
        u"'2','0','0','0',"_s,
        u"'0','0','0','0',"_s,
        u"'1','0','0','0','3',"_s,
        u"'(%)',"_s,
        u"'25.0','0.0','0.0','0.0',"_s,
        u"'0.0','0.0','0.0','0.0',"_s,
        u"'12.5','0.0','0.0','0.0','37.5'"_s,
        u")"_s,
    };
    // The insert lists the months from April to March, even though they were counted from January.
    QCOMPARE(log.at(15), SqlText::joinLines(civilInsert));
    QVERIFY(log.at(57).startsWith(u"Insert Into 様式1：工事検査件数調書 (\n"_s));
    QVERIFY(log.at(57).contains(u"VALUES (\n'<合計>',\n'件数',\n"_s));

    // The bar is set to the number of inspectors and advances once per trade.
    QCOMPARE(progress.events,
             QStringList({u"begin 4"_s, u"step"_s, u"step"_s, u"step"_s, u"end"_s}));
}

// Both years are run on the same file. Each run deletes the table first, so each read holds one
// year's rows only. The header line is written once, from the first run's columns.
void TestReports::form11Golden() {
    ScopedClock clock(Today);
    LedgerFolder f;
    fillForm11Ledger(f);
    Database db;
    db.open(f.file());
    NoProgress progress;

    QStringList lines;
    for (const QString &year : {u"2011"_s, u"2012"_s}) {
        runForm11(db, year, progress);
        const ReportRows rows = readTable(db, Form1_1::TableName);
        if (lines.isEmpty())
            lines << u"run,"_s + rows.columns.join(u',');
        lines << csvLines(year, rows);
        // The page's masks format numbers only: counts and shares must read back as such.
        QCOMPARE(rows.value(0, u"4月c"_s).typeId(), QMetaType::LongLong);
        QCOMPARE(rows.value(0, u"4月p"_s).typeId(), QMetaType::Double);
    }

    compareGolden(lines, u"form1_1.csv"_s);
}

// A year that has a received case but no pass still gets all four rows, and every count and share
// is zero. Since the year total is 0 the shares follow the percentText "year without passes" case.
void TestReports::form11ZeroYear() {
    ScopedClock clock(Today);
    LedgerFolder f;
    passedCase(f, 2013, u"土木"_s, u"完成検査"_s, 0); // received, not passed
    Database db;
    db.open(f.file());
    NoProgress progress;
    runForm11(db, u"2013"_s, progress);

    // Columns ending in c hold counts and those ending in p hold shares. 見出しc and 見出しp hold the
    // labels 件数 and (%), so they are skipped.
    const ReportRows rows = readTable(db, Form1_1::TableName);
    QCOMPARE(column(rows, u"職種区分"_s),
             QStringList({u"土木"_s, u"建築"_s, u"設備"_s, u"<合計>"_s}));
    for (const QVariantList &row : rows.rows) {
        for (int c = 0; c < rows.columns.size(); ++c) {
            if (rows.columns[c].endsWith(u'c') && rows.columns[c] != u"見出しc"_s)
                QCOMPARE(row[c].toLongLong(), 0);
            if (rows.columns[c].endsWith(u'p') && rows.columns[c] != u"見出しp"_s)
                QCOMPARE(row[c].toDouble(), 0.0);
        }
    }
}

// The stale row inserted before the run must be gone from both the table and the PDF, which shows
// the companion deletes before it writes, as the menu run does.
void TestReports::form11Pdf() {
    if (!havePoppler())
        KENSA_MISSING_TOOL("poppler-utils are not installed");
    ScopedClock clock(Today);
    LedgerFolder f;
    fillForm11Ledger(f);
    // A row of an earlier run in the file's report table (a server's connections have their
    // own, which end with the companion).
    if (!onServer())
        f.exec(u"INSERT INTO 様式1：工事検査件数調書 (職種区分) VALUES ('前回の行')"_s);
    // The PDF is written into the ledger's own folder.
    const QString pdf = QDir(f.dir()).filePath(u"form1_1.pdf"_s);

    const Run run = kensa(
        {u"report"_s, u"1-1"_s, u"--year"_s, u"2011"_s, u"--db"_s, f.file(), u"--pdf"_s, pdf});
    // Passes only on exit code 0, and shows the companion's stderr when it fails.
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The table is rewritten as the menu rewrites it.
    if (!onServer())
        QCOMPARE(f.rows(u"SELECT 職種区分, 横計c FROM 様式1：工事検査件数調書 ORDER BY rowid"_s),
                 QList<QStringList>({{u"土木"_s, u"3"_s},
                                     {u"建築"_s, u"2"_s},
                                     {u"設備"_s, u"2"_s},
                                     {u"<合計>"_s, u"8"_s}}));

    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(u"様式1-１：月別検査調書（職種別、月別件数・割合）"_s),
             qPrintable(text));
    QVERIFY(text.contains(u"2011年度"_s));
    QVERIFY(text.contains(
        u"件数は、全検査(完成検査、中間検査、出来高検査、部分完成検査、清算出来高検査)の合計"_s));
    QVERIFY(text.contains(u"職種４月５月６月７月８月９月10月11月12月１月２月３月横計"_s));
    // 土木: April 2 of 8, December 1 of 8, the year 3 of 8.
    QVERIFY2(text.contains(u"(%)25.0%0.0%0.0%0.0%0.0%0.0%0.0%0.0%12.5%0.0%0.0%0.0%37.5%"_s),
             qPrintable(text));
    // The total row's year share, 8 of 8.
    QVERIFY(text.contains(u"100.0%"_s));
    // The row left from the earlier run must not reach the printed page.
    QVERIFY(!text.contains(u"前回の行"_s));

    // pdffonts prints one line per font. Because the dot does not cross a newline, each pattern
    // requires a yes later on the same line as the font's name.
    const QString fonts = runTool(u"pdffonts"_s, {pdf});
    static const QRegularExpression mincho(u"IPAPMincho\\s.*\\syes\\s"_s);
    static const QRegularExpression gothic(u"IPAPGothic\\s.*\\syes\\s"_s);
    QVERIFY2(fonts.contains(mincho), qPrintable(fonts));
    QVERIFY2(fonts.contains(gothic), qPrintable(fonts));
}

// Exit code 2 is expected for arguments the companion refuses and 1 for failures met while
// running; the message is a substring of stderr.
void TestReports::reportCommandFailures_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("dropTable");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown form") << QStringList{u"9-9"_s} << false << 2
                                  << u"不明な様式です: 9-9"_s;
    QTest::newRow("month out of range")
        << QStringList{u"seal-register"_s, u"--month"_s, u"13"_s} << false << 2 << u"--month"_s;
    QTest::newRow("list choice for a form")
        << QStringList{u"1-1"_s, u"--inspector"_s, u"山田"_s} << false << 2 << u"--inspector"_s;
    // The option rules every command shares.
    QTest::newRow("option of another command") << QStringList{u"1-1"_s, u"--out"_s, u"x"_s} << false
                                               << 2 << u"不明なオプションです: --out"_s;
    QTest::newRow("option twice") << QStringList{u"1-1"_s, u"--year"_s, u"2020"_s, u"--year"_s,
                                                 u"2021"_s}
                                  << false << 2 << u"--year が二度指定されています。"_s;
    QTest::newRow("value missing")
        << QStringList{u"1-1"_s, u"--db"_s} << false << 2 << u"--db の値がありません。"_s;
    QTest::newRow("year out of range") << QStringList{u"1-1"_s, u"--year"_s, u"88"_s} << false << 2
                                       << u"--year には西暦の年度を指定してください: 88"_s;
    // Full-width digits followed by a letter are not taken as a year.
    QTest::newRow("year of the set")
        << QStringList{u"all"_s, u"--out"_s, u"o"_s, u"--year"_s, u"２０２０x"_s} << false << 2
        << u"--year には西暦の年度を指定してください"_s;
    QTest::newRow("word too many")
        << QStringList{u"1-1"_s, u"1-2"_s} << false << 2 << u"引数が多すぎます: 1-2"_s;
    QTest::newRow("no such ledger file") << QStringList{u"1-1"_s, u"--db"_s, u"nowhere/DB.mdb"_s}
                                         << false << 1 << u"データベースファイルが見つかりません"_s;
    QTest::newRow("report table missing")
        << QStringList{u"1-1"_s} << true << 1 << u"no such table"_s;
}

void TestReports::reportCommandFailures() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, dropTable);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    // On a server the companion's connection has report tables of its own, so dropping the file's
    // table would not reach it.
    if (dropTable)
        EMBEDDED_FILE_ONLY("a server gives the companion's connection report tables of its own");
    LedgerFolder f; // the working directory holds the ledger
    if (dropTable)
        f.exec(u"DROP TABLE 様式1：工事検査件数調書"_s);
    // Every row is a `report` command, so the word is added here rather than in each row.
    const Run run = kensa(QStringList{u"report"_s} + arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

// Success rows look for their message on stdout and refusals look on stderr. {inspector} is filled
// in by the test, because the name comes from the synthetic roster.
void TestReports::reportCommandScopes_data() {
    QTest::addColumn<QStringList>("arguments"); // "{inspector}": the year's first inspector
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // part of stdout (done) or stderr (refused)
    QTest::addColumn<RunSpec>("run");     // what the command must have run

    const QString someone = u"{inspector}"_s;
    QTest::newRow("2-2 all works") << QStringList{u"2-2"_s} << 0 << u"様式2-2 を集計しました"_s
                                   << gradingRun(GradingScope::AllWorks);
    QTest::newRow("2-2 by class") << QStringList{u"2-2"_s, u"--scope"_s, u"ByConstructionClass"_s,
                                                 u"--class"_s, u"舗装"_s}
                                  << 0 << u"様式2-2 舗装 を集計しました"_s
                                  << gradingRun(GradingScope::ByConstructionClass, u"舗装"_s);
    QTest::newRow("2-2 by inspector")
        << QStringList{u"2-2"_s, u"--scope"_s, u"ByInspector"_s, u"--inspector"_s, someone} << 0
        << u"を集計しました"_s << gradingRun(GradingScope::ByInspector, QString(), someone);
    QTest::newRow("2-2 by inspector and class")
        << QStringList{u"2-2"_s,         u"--scope"_s, u"ByInspectorAndClass"_s,
                       u"--inspector"_s, someone,      u"--class"_s,
                       u"土木"_s}
        << 0 << u"土木 を集計しました"_s
        << gradingRun(GradingScope::ByInspectorAndClass, u"土木"_s, someone);
    QTest::newRow("3-1 all sections") << QStringList{u"3-1"_s} << 0 << u"様式3-1 を集計しました"_s
                                      << departmentRun(DepartmentScope::AllSections);
    QTest::newRow("3-1 by class") << QStringList{u"3-1"_s, u"--scope"_s, u"SectionsByClass"_s} << 0
                                  << u"工事区分別"_s
                                  << departmentRun(DepartmentScope::SectionsByClass);
    QTest::newRow("3-1 by inspector and class")
        << QStringList{u"3-1"_s, u"--scope"_s, u"SectionsByInspectorAndClass"_s} << 0
        << u"検査員別工事区分別"_s << departmentRun(DepartmentScope::SectionsByInspectorAndClass);

    // Refusal rows carry a default RunSpec that is never used, because the test returns before
    // comparing any table.
    const RunSpec none;
    QTest::newRow("class outside the six")
        << QStringList{u"2-2"_s, u"--scope"_s, u"ByConstructionClass"_s, u"--class"_s, u"その他"_s}
        << 2 << u"--class は工事区分"_s << none;
    // The expected text names 2025年度, the year the test passes as --year from office.lastYear.
    QTest::newRow("inspector off the roster")
        << QStringList{u"2-2"_s, u"--scope"_s, u"ByInspector"_s, u"--inspector"_s, u"不在"_s} << 2
        << u"検査員 不在 は 2025年度の検査員にいません。"_s << none;
    QTest::newRow("scope of another form") << QStringList{u"3-1"_s, u"--scope"_s, u"ByInspector"_s}
                                           << 2 << u"様式3-1 の --scope"_s << none;
    QTest::newRow("scope for a form without")
        << QStringList{u"1-1"_s, u"--scope"_s, u"AllWorks"_s} << 2 << u"--scope"_s << none;
    QTest::newRow("class the scope does not take")
        << QStringList{u"2-2"_s, u"--class"_s, u"土木"_s} << 2
        << u"AllWorks に --class は使えません。"_s << none;
    QTest::newRow("class missing")
        << QStringList{u"2-2"_s, u"--scope"_s, u"ByInspectorAndClass"_s, u"--inspector"_s, someone}
        << 2 << u"--class を指定してください。"_s << none;
}

// Every page of the print menu through the companion: the scope's report table, exactly as
// the core leaves it for the same run; a refusal runs nothing.
void TestReports::reportCommandScopes() {
    // Builds one synthetic year with 120 cases, 4 inspectors and 5 sections, then runs the
    // companion against it and compares the report table it leaves with the table an in-process
    // run produces.
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(RunSpec, run);

    LedgerFolder f;
    SyntheticOffice office;
    office.years = 1;
    office.casesPerYear = 120;
    office.inspectors = 4;
    office.sections = 5;
    Database db;
    db.open(f.file());
    office.write(db);
    const QString year = QString::number(office.lastYear);
    Query temp(db);
    const Roster roster = readRoster(temp, year);
    // name(1) is the inspector the data rows call the year's first; the same name goes into the
    // arguments and into the expected RunSpec.
    const QString inspector = roster.all.name(1);
    arguments.replaceInStrings(u"{inspector}"_s, inspector);
    run.inspector.replace(u"{inspector}"_s, inspector);
    // The test's connection is closed before the companion opens the file.
    db.close();

    const Run done = kensa(QStringList{u"report"_s} + arguments + QStringList{u"--year"_s, year});
    QCOMPARE(done.exitCode, exitCode);
    QVERIFY2((exitCode == 0 ? done.out : done.err).contains(message),
             qPrintable(done.out + done.err));
    // A refusal must have run nothing. Count(合計) counts only non-NULL values, so 0 means no figure
    // was written into 2-2's fixed rows, and 3-1's table has no row at all.
    if (exitCode != 0) {
        // Nothing ran: the fixed rows of 2-2 hold no figure, 3-1's table is empty.
        QCOMPARE(f.scalar(u"SELECT count(*) FROM 31部署別集計表"_s).toInt(), 0);
        QCOMPARE(f.scalar(u"SELECT count(合計) FROM 41工事成績評定点集計表"_s).toInt(), 0);
        return;
    }
    // A successful run writes nothing to stderr.
    QCOMPARE(done.err, QString());
    // The table the companion wrote: on a server it was the companion's connection's own and
    // went with it.
    if (onServer())
        return;
    ReportTable table(db);
    table.setTableName(run.form().tableName);
    table.open();
    const QStringList written = tableLines(table.rows());
    QVERIFY(!written.isEmpty());
    // The same run performed in-process with FigurePath::PerStatement; the companion's table must
    // match it line for line.
    const RunOutcome expected = runAndRead(db, year, roster, run, FigurePath::PerStatement);
    QCOMPARE(expected.failure, QString());
    QCOMPARE(written, expected.table);
}

// `kensa upgrade` adds the indexes an older file lacks, changes no row, and has nothing to
// do the second time.
void TestReports::upgradeAddsIndexes() {
    // Only 20検査員's rows are compared, to check the upgrade leaves data untouched.
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s, 1);
    f.exec(u"DROP INDEX 10工事検査台帳_年度"_s);
    f.exec(u"DROP INDEX 20検査員_年度"_s);
    const auto rows = [&] { return f.rows(u"SELECT * FROM 20検査員"_s); };
    const QList<QStringList> before = rows();

    // The first run is given the folder; the later runs name none and use the ledger in the
    // working directory.
    const Run first = kensa({u"upgrade"_s, f.dir()});
    QCOMPARE(first.exitCode, 0);
    QVERIFY2(first.out.contains(u"索引を加えました: 10工事検査台帳_年度"_s), qPrintable(first.out));
    QVERIFY2(first.out.contains(u"索引を加えました: 20検査員_年度"_s), qPrintable(first.out));
    {
        // The Database is destroyed at the closing brace, before the companion runs again.
        Database db;
        db.open(f.file());
        QVERIFY(db.dialect().indexNames(db).contains(u"10工事検査台帳_年度"_s));
    }
    QCOMPARE(rows(), before);

    const Run second = kensa({u"upgrade"_s});
    QCOMPARE(second.exitCode, 0);
    QVERIFY2(second.out.contains(u"足りないものはありません"_s), qPrintable(second.out));

    // Upgrade only adds indexes; a missing table makes it fail with exit code 1 and name the
    // table.
    f.exec(u"DROP TABLE 21公印"_s);
    const Run broken = kensa({u"upgrade"_s});
    QCOMPARE(broken.exitCode, 1);
    QVERIFY2(broken.err.contains(u"表 21公印 がありません"_s), qPrintable(broken.err));
}

// Four inspectors are entered so that the bar's maximum can be checked.
void TestReports::menuRunsForm11() {
    ScopedClock clock(Today);
    LedgerFolder f;
    fillForm11Ledger(f);
    for (int i = 1; i <= 4; ++i)
        f.insertInspector(2011, u"検査員%1"_s.arg(i), u"土木"_s, i);
    ScriptedPrompter prompter;
    RecordingPreviewer previewer;
    MenuFixture m;
    m.open();
    QVERIFY(m.menu.isVisible());

    bool menuHidden = false, tableOpen = false, progressHidden = false;
    // Called while the preview is being shown, so it records the menu, the report table and the
    // progress label at that moment, not after the preview ends.
    previewer.onPreview = [&](const Page &, const ReportRows &) {
        menuHidden = !m.menu.isVisible();
        tableOpen = m.pages.ADOTable_Ksum1().isOpen();
        progressHidden = !m.ledger.findChild<QLabel *>(u"Label25"_s)->isVisible();
    };
    // Tab 1, item 0 is form 1-1, printed on page QuickRep7.
    m.choose(0, 0);
    m.click(u"SpeedButton1"_s);

    QCOMPARE(prompter.texts(), QStringList());
    QCOMPARE(previewer.count(), 1);
    const Page &page = previewer.last().page;
    QCOMPARE(page.name(), u"QuickRep7"_s);
    QCOMPARE(page.caption(u"QRLabel149"_s), u"2011年度"_s);
    QCOMPARE(column(previewer.last().rows, u"職種区分"_s),
             QStringList({u"土木"_s, u"建築"_s, u"設備"_s, u"<合計>"_s}));
    // The row totals: 3, 2, 2 and 8, as traced in fillForm11Ledger.
    QCOMPARE(column(previewer.last().rows, u"横計c"_s),
             QStringList({u"3"_s, u"2"_s, u"2"_s, u"8"_s}));
    QVERIFY(menuHidden);
    QVERIFY(tableOpen);
    QVERIFY(progressHidden);
    // After the preview: the table closed, the menu back.
    QVERIFY(!m.pages.ADOTable_Ksum1().isOpen());
    QVERIFY(m.menu.isVisible());
    // The bar was given InspectorCount as its maximum and stepped once per trade.
    auto *bar = m.ledger.findChild<QProgressBar *>(u"ProgressBar1"_s);
    // The same maximum of 4 and three steps that form11Statements records; the bar is left at 3
    // and hidden.
    QCOMPARE(bar->maximum(), 4);
    QCOMPARE(bar->value(), 3);
    QVERIFY(!bar->isVisible());
}

// Items 2 and 3 both preview QuickRep2, so the captions, titles and file names below are what tell
// forms 1-3 and 1-4 apart.
void TestReports::menuRunsEveryTab1Form() {
    ScopedClock clock(Today);
    LedgerFolder f;
    fillForm11Ledger(f);
    ScriptedPrompter prompter;
    RecordingPreviewer previewer;
    MenuFixture m;
    m.open();
    const QStringList pages{u"QuickRep7"_s, u"QuickRep1"_s, u"QuickRep2"_s,
                            u"QuickRep2"_s, u"QuickRep3"_s, u"QuickRep4"_s};
    for (int item = 0; item < pages.size(); ++item) {
        m.choose(0, item);
        m.click(u"SpeedButton1"_s);
        QCOMPARE(previewer.count(), item + 1);
        QCOMPARE(previewer.last().page.name(), pages.at(item));
        QVERIFY(m.menu.isVisible());
    }
    // Forms 1-3 and 1-4 print on one page; its title is the form that ran, and so is the
    // name the preview shows it under and offers to save it as.
    QCOMPARE(previewer.shown.at(2).page.caption(u"QRLabel17"_s),
             u"様式1-3：工事区分別検査集計表（月別、工事区分別　件数・金額）"_s);
    QCOMPARE(previewer.shown.at(3).page.caption(u"QRLabel17"_s),
             u"様式1-4：工事区分別検査集計表（月別、検査員別、工事区分別　件数・金額）"_s);
    const DocumentName &form13 = previewer.shown.at(2).name;
    const DocumentName &form14 = previewer.shown.at(3).name;
    // The default file name is built from the form and the year and is placed in the current
    // directory.
    QCOMPARE(defaultOutputFile(form13, OutputFormat::Pdf),
             QDir::current().filePath(u"様式1-3_2011年度.pdf"_s));
    QCOMPARE(defaultOutputFile(form14, OutputFormat::Xlsx),
             QDir::current().filePath(u"様式1-4_2011年度.xlsx"_s));
    QCOMPARE(form13.title,
             u"様式1-3：工事区分別検査集計表（月別、工事区分別　件数・金額） 2011年度"_s);
    QCOMPARE(form14.title,
             u"様式1-4：工事区分別検査集計表（月別、検査員別、工事区分別　件数・金額） 2011年度"_s);
    // Each preview must show 2011年度 in the year label of some catalog form whose page it used.
    for (const RecordingPreviewer::Shown &shown : previewer.shown) {
        bool labelled = false;
        for (const ReportForm &form : reportForms())
            labelled = labelled || (pageName(form.page) == shown.page.name() &&
                                    shown.page.caption(form.yearLabel) == u"2011年度"_s);
        QVERIFY2(labelled, qPrintable(shown.page.name()));
    }
    QCOMPARE(prompter.prompts.size(), 0);
}

// For each of the first four tabs, a non-default item and the close button of that tab.
void TestReports::menuClosesAndKeepsChoices_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("closeButton");

    QTest::newRow("tab 1") << 0 << 5 << u"SpeedButton2"_s;
    QTest::newRow("tab 2") << 1 << 3 << u"SpeedButton4"_s;
    QTest::newRow("tab 3") << 2 << 2 << u"SpeedButton5"_s;
    QTest::newRow("tab 4") << 3 << 1 << u"SpeedButton7"_s;
}

void TestReports::menuClosesAndKeepsChoices() {
    QFETCH(int, tab);
    QFETCH(int, item);
    QFETCH(QString, closeButton);

    ScopedClock clock(Today);
    LedgerFolder f;
    ScriptedPrompter prompter;
    RecordingPreviewer previewer;
    MenuFixture m;
    // The menu exists from the start but stays hidden until it is opened.
    QCOMPARE(m.menu.objectName(), u"Form4"_s);
    QCOMPARE(m.menu.windowTitle(), u"印刷メニュー"_s);
    QVERIFY(m.menu.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!m.menu.isVisible());

    // With the main window at (40, 30), the menu must open at (340, 115).
    m.ledger.move(40, 30);
    m.open();
    QVERIFY(m.menu.isVisible());
    QVERIFY(!m.menu.isModal());
    QCOMPARE(m.menu.pos(), m.ledger.pos() + QPoint(300, 85));

    m.choose(tab, item);
    m.click(closeButton);
    QVERIFY(!m.menu.isVisible());
    QCOMPARE(previewer.count(), 0);
    QCOMPARE(prompter.texts(), QStringList());

    // Reopening must show the tab and the item chosen before the menu was closed.
    m.open();
    QVERIFY(m.menu.isVisible());
    QCOMPARE(m.inMenu<QTabWidget>(u"PageControl1"_s)->currentIndex(), tab);
    QCOMPARE(m.inMenu<RadioGroup>(u"RadioGroup%1"_s.arg(tab + 1))->itemIndex(), item);
    // The other tabs keep their first items.
    for (int other = 0; other < 4; ++other) {
        if (other != tab)
            QCOMPARE(m.inMenu<RadioGroup>(u"RadioGroup%1"_s.arg(other + 1))->itemIndex(), 0);
    }
}

// trades gives one inspector per entry; six stands for three for 土木, one for 建築 and two for 設備.
// kind is stored as an int, and each prompt text uses \r for its line breaks.
void TestReports::menuConfirmations_data() {
    QTest::addColumn<QStringList>("trades"); // the inspectors of the year by trade
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("kind"); // Prompt::Kind of the first prompt
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("subtitles"); // of the previews that follow, in order

    const int message = int(Prompt::Kind::Message);
    const int warning = int(Prompt::Kind::Warning);
    const QStringList six{u"土木"_s, u"土木"_s, u"土木"_s, u"建築"_s, u"設備"_s, u"設備"_s};
    // %1 is the number of inspectors: 0 when the roster is empty, 6 for six.
    const QString perInspector =
        u"検査員毎に全工事合計の集計・印刷をします。\rこの集計には、大変時間がかかります。\r\r"
        u"本当に印刷しますか。\r途中で、印刷の中止は出来ません。\r"
        u"尚、集計・印刷は検査員の人数分[ %1人 ]繰り返されます。"_s;

    const QStringList byClass{u"(土木)"_s, u"(舗装)"_s,     u"(造園)"_s,
                              u"(建築)"_s, u"(電気設備)"_s, u"(機械設備)"_s};
    // Three classes for each 土木 inspector, one for the 建築 inspector and two for each 設備 inspector:
    // 3 × 3 + 1 + 2 × 2 = 14 previews.
    const QStringList perClass{u"(検査員1 検査員：土木)"_s,     u"(検査員1 検査員：舗装)"_s,
                               u"(検査員1 検査員：造園)"_s,     u"(検査員2 検査員：土木)"_s,
                               u"(検査員2 検査員：舗装)"_s,     u"(検査員2 検査員：造園)"_s,
                               u"(検査員3 検査員：土木)"_s,     u"(検査員3 検査員：舗装)"_s,
                               u"(検査員3 検査員：造園)"_s,     u"(検査員4 検査員：建築)"_s,
                               u"(検査員5 検査員：電気設備)"_s, u"(検査員5 検査員：機械設備)"_s,
                               u"(検査員6 検査員：電気設備)"_s, u"(検査員6 検査員：機械設備)"_s};
    QTest::newRow("tab 2, by class")
        << six << 1 << 2 << true << message
        << u"[土木,舗装,造園,建築,電気設備,機械設備]の集計・印刷をします。\r\r"
           u"この集計には、時間がかかります。\r\r尚、集計・印刷は６回繰り返されます。"_s
        << byClass;
    // Even with Yes scripted, no inspector means no preview.
    QTest::newRow("tab 2, per inspector, no inspector")
        << QStringList() << 1 << 3 << true << warning << perInspector.arg(0) << QStringList();
    QTest::newRow("tab 2, per inspector, answered No")
        << six << 1 << 3 << false << warning << perInspector.arg(6) << QStringList();
    QTest::newRow("tab 2, per inspector and class, 3/1/2 inspectors")
        << six << 1 << 4 << true << warning
        << u"検査員毎に全工事区分の集計・印刷をします。\rこの集計には、大変時間がかかります。\r\r"
           u"本当に印刷しますか。\r途中で、印刷の中止は出来ません。\r"
           u"尚、集計・印刷は[ 12回程 ]繰り返されます。"_s
        << perClass;
    QTest::newRow("tab 3, by class")
        << six << 2 << 1 << true << message << u"集計が６回繰り返されます。"_s
        << QStringList{u"工事区分別の年間集計"_s};
    // Five inspectors times six classes gives the 30 runs named in the text, yet only one preview
    // follows.
    QTest::newRow("tab 3, by inspector and class, five inspectors")
        << QStringList{u"土木"_s, u"土木"_s, u"建築"_s, u"設備"_s, u"設備"_s} << 2 << 2 << true
        << warning
        << u"検査員別、工事区分別の集計・印刷をします。\rこの集計には、大変時間がかかります。\r\r"
           u"本当に印刷しますか。\r\r途中で、印刷の中止は出来ません。\r"
           u"尚、集計は[ 30回 ]繰り返されます。"_s
        << QStringList{u"検査員別、工事区分別の年間集計"_s};
}

// The inspectors are inserted before the fixture is built, and the shared count must already equal
// them.
void TestReports::menuConfirmations() {
    QFETCH(QStringList, trades);
    QFETCH(int, tab);
    QFETCH(int, item);
    QFETCH(bool, answer);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, subtitles);

    ScopedClock clock(Today);
    LedgerFolder f;
    for (int i = 0; i < trades.size(); ++i)
        f.insertInspector(2011, u"検査員%1"_s.arg(i + 1), trades[i], i + 1);
    ScriptedPrompter prompter;
    RecordingPreviewer previewer;
    MenuFixture m;
    QCOMPARE(shared().inspectorCount(), trades.size());
    m.open();
    m.choose(tab, item);

    // A single scripted answer, since the menu is expected to ask exactly one question.
    prompter.answers = {answer};
    // The run button of tabs 1, 2 and 3, looked up by the zero-based tab index.
    const QStringList runButtons{u"SpeedButton1"_s, u"SpeedButton3"_s, u"SpeedButton6"_s};
    // The menu hides itself before it asks.
    MenuWatch watch(prompter, m.menu);
    m.click(runButtons.at(tab));

    // Every prompt must have been shown while the menu was hidden.
    QCOMPARE(watch.visibleWhenAsked, QList<bool>(prompter.prompts.size(), false));
    QVERIFY(!prompter.prompts.isEmpty());
    QCOMPARE(int(prompter.prompts.first().kind), kind);
    QCOMPARE(prompter.prompts.first().text, text);
    QCOMPARE(prompter.texts(), QStringList{text});
    // One preview per run of the series, each with its own subtitle.
    QStringList shownSubtitles;
    for (const RecordingPreviewer::Shown &shown : previewer.shown)
        shownSubtitles << shown.page.caption(tab == 1 ? u"QRLabel73"_s : u"QRLabel113"_s);
    QCOMPARE(shownSubtitles, subtitles);
    // The menu comes back even when the answer was No or nothing ran.
    QVERIFY(m.menu.isVisible());
}

// The trigger refuses the insert for 設備, the third row written, so the inserts for 土木 and 建築 stay
// in the table.
void TestReports::failingRunRestoresMenu_data() {
    QTest::addColumn<QString>("sabotage"); // "drop" the report table, or "refuse" an insert
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("rowsLeft");

    QTest::newRow("report table missing") << u"drop"_s << missingTableText() << QStringList();
    QTest::newRow("third insert refused")
        << u"refuse"_s << u"disk is full"_s << QStringList{u"土木"_s, u"建築"_s};
}

void TestReports::failingRunRestoresMenu() {
    QFETCH(QString, sabotage);
    QFETCH(QString, message);
    QFETCH(QStringList, rowsLeft);

    ScopedClock clock(Today);
    LedgerFolder f;
    fillForm11Ledger(f);
    ScriptedPrompter prompter;
    RecordingPreviewer previewer;
    MenuFixture m;
    // On the window's own connection: a server gives each connection its report tables.
    Database &db = m.file.database();
    if (sabotage == u"drop"_s)
        execFixture(db, u"DROP TABLE 様式1：工事検査件数調書"_s);
    else
        refuseWrites(db, u"BEFORE INSERT ON 様式1：工事検査件数調書"_s, u"NEW.職種区分 = '設備'"_s,
                     u"disk is full"_s);
    m.open();
    m.click(u"SpeedButton1"_s);

    // A failure gives exactly one error prompt, no preview, hidden progress widgets, the menu
    // shown again and the report table closed.
    QCOMPARE(prompter.prompts.size(), 1);
    QCOMPARE(prompter.prompts.first().kind, Prompt::Kind::Error);
    QVERIFY2(prompter.lastText().contains(message), qPrintable(prompter.lastText()));
    QCOMPARE(previewer.count(), 0);
    QVERIFY(!m.ledger.findChild<QLabel *>(u"Label25"_s)->isVisible());
    QVERIFY(!m.ledger.findChild<QProgressBar *>(u"ProgressBar1"_s)->isVisible());
    QVERIFY(m.menu.isVisible());
    QVERIFY(!m.pages.ADOTable_Ksum1().isOpen());
    // The drop case leaves no table to read, so its row gives an empty list and the read is
    // skipped.
    if (!rowsLeft.isEmpty()) {
        QStringList trades;
        const ReportRows table = readTable(db, u"様式1：工事検査件数調書"_s);
        for (int r = 0; r < table.rowCount(); ++r)
            trades << table.value(r, u"職種区分"_s).toString();
        QCOMPARE(trades, rowsLeft);
    }
}

// The preview names the page it was given under its run's name: the window, the print job
// and the save actions.
void TestReports::printPreviewReturnsWhenClosed() {
    ScopedClock clock(Today);
    Page page = makeQuickRep2(); // forms 1-3 and 1-4 share it
    RunSpec form14;
    form14.formKey = u"1-4"_s;
    // The name is built for form 1-4 of 2011 and must reach the window title and the print job.
    const DocumentName name = documentName(form14, u"2011"_s);
    int pages = -1;
    QStringList actions;
    QString windowTitle, jobTitle;
    // Queued to run once the preview dialog's own event loop is running. It reads the page count,
    // the action texts and both titles, then rejects the dialog so that preview() returns.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        // Any other modal dialog is rejected too, so the wait still ends.
        if (!dialog) { // not what was expected: end the wait anyway
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                modal->reject();
            return;
        }
        if (auto *view = dialog->findChild<QPrintPreviewWidget *>())
            pages = view->pageCount();
        for (QAction *a : dialog->findChildren<QAction *>())
            actions << a->text();
        windowTitle = dialog->windowTitle();
        jobTitle = dialog->printer()->docName();
        dialog->reject();
    });
    // Empty rows still give one page.
    PrintPreviewer().preview(page, ReportRows(), name);
    QCOMPARE(pages, 1);
    QVERIFY(actions.contains(u"PDFに保存..."_s));
    QVERIFY(actions.contains(u"Excel出力..."_s));
    QCOMPARE(windowTitle, name.title);
    QCOMPARE(jobTitle, name.title);
    QVERIFY2(windowTitle.startsWith(u"様式1-4："_s), qPrintable(windowTitle));
}

// Tab 4's three items, each with its page, its year label and the file base for Yamada's April.
void TestReports::registersFollowList_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("yearLabel");
    QTest::addColumn<QString>("fileBase"); // Yamada's April

    QTest::newRow("receipt book") << 0 << u"QuickRep9"_s << u"QRLabel155"_s
                                  << u"受付簿_2011年度_山田_4月"_s;
    QTest::newRow("seal-use book")
        << 1 << u"QuickRep10"_s << u"QRLabel156"_s << u"公印使用簿_2011年度_山田_4月"_s;
    QTest::newRow("dispatch book")
        << 2 << u"QuickRep11"_s << u"QRLabel157"_s << u"発送簿_2011年度_山田_4月"_s;
}

// Yamada's tab with April selected leaves K-3, K-1 and K-4 in the list, in ID order.
void TestReports::registersFollowList() {
    QFETCH(int, item);
    QFETCH(QString, pageName);
    QFETCH(QString, yearLabel);
    QFETCH(QString, fileBase);

    ScopedClock clock(Today);
    LedgerFolder f;
    fillRegisterLedger(f);
    ScriptedPrompter prompter;
    RecordingPreviewer previewer;
    MenuFixture m;
    m.selectInspectorTab(u"山田"_s);
    m.selectReceptionMonth(0); // April
    LedgerDataset &list = m.ledger.file().list();
    // A row is selected so the test can check that the register run leaves the list's cursor where
    // it was.
    list.setCurrentRow(1);
    // Kept so the list's filter can be compared once the run is over.
    const QString filter = list.filter();

    bool menuHidden = false;
    previewer.onPreview = [&](const Page &, const ReportRows &) {
        menuHidden = !m.menu.isVisible();
    };
    m.open();
    m.choose(3, item);
    // SpeedButton8 runs tab 4's item.
    m.click(u"SpeedButton8"_s);

    QCOMPARE(prompter.texts(), QStringList());
    QCOMPARE(previewer.count(), 1);
    QCOMPARE(previewer.last().page.name(), pageName);
    QCOMPARE(previewer.last().page.caption(yearLabel), u"2011年度"_s);
    QCOMPARE(previewer.last().name.fileBase, fileBase);
    // The register takes the list's own order, which is ID order here.
    QCOMPARE(column(previewer.last().rows, u"受付番号"_s),
             QStringList({u"K-3"_s, u"K-1"_s, u"K-4"_s}));
    QVERIFY(menuHidden);
    QVERIFY(m.menu.isVisible());
    // The list is as it was.
    QCOMPARE(list.filter(), filter);
    QCOMPARE(list.sort(), QStringList{u"ID"_s});
    QCOMPARE(list.currentRow(), 1);

    // Sorted by reception date in the main window, the register follows.
    m.ledger.SortList(2);
    m.click(u"SpeedButton8"_s);
    QCOMPARE(previewer.count(), 2);
    QCOMPARE(column(previewer.last().rows, u"受付番号"_s),
             QStringList({u"K-1"_s, u"K-3"_s, u"K-4"_s}));
    QCOMPARE(list.sort(), QStringList({u"年度"_s, u"受付日"_s}));
}

// With no inspector tab or month chosen, the list holds all five cases in ID order.
void TestReports::undispatchedCaseHasEmptyDate() {
    ScopedClock clock(Today);
    LedgerFolder f;
    fillRegisterLedger(f);
    ScriptedPrompter prompter;
    RecordingPreviewer previewer;
    MenuFixture m;
    m.open();
    m.choose(3, 2);
    m.click(u"SpeedButton8"_s);
    QCOMPARE(previewer.count(), 1);

    // The dispatch book prints every case of the list, dispatched or not.
    const ReportRows &rows = previewer.last().rows;
    QCOMPARE(column(rows, u"受付番号"_s),
             QStringList({u"K-3"_s, u"K-1"_s, u"K-2"_s, u"K-4"_s, u"K-5"_s}));
    const Band *detail = previewer.last().page.band(Band::Kind::Detail);
    QVERIFY(detail);
    const Element *dateField = nullptr;
    // The field bound to the dispatch date in the detail band; if several match, the last one
    // wins.
    for (const Element &e : detail->elements) {
        if (e.kind == Element::Kind::Field && e.text == u"[発送日]"_s)
            dateField = &e;
    }
    QVERIFY(dateField);
    QCOMPARE(elementText(*dateField, rows, 0, Today), u"05/10"_s);
    // Row 1 is K-1, whose dispatch date is NULL, so it prints empty text.
    QCOMPARE(elementText(*dateField, rows, 1, Today), QString());
}

// 鈴木's list is empty, yet the register still gets a page.
void TestReports::emptyListGivesHeadersOnly() {
    ScopedClock clock(Today);
    LedgerFolder f;
    fillRegisterLedger(f);
    ScriptedPrompter prompter;
    RecordingPreviewer previewer;
    MenuFixture m;
    m.selectInspectorTab(u"鈴木"_s); // no case
    m.open();
    m.choose(3, 0);
    m.click(u"SpeedButton8"_s);
    QCOMPARE(previewer.count(), 1);
    QCOMPARE(previewer.last().rows.rowCount(), 0);

    // The PDF part is skipped without poppler, after the preview checks have run.
    if (!havePoppler())
        KENSA_MISSING_TOOL("poppler-utils are not installed");
    const QString pdf = QDir(f.dir()).filePath(u"empty.pdf"_s);
    QVERIFY(writePdf(previewer.last().page, previewer.last().rows, pdf, Today));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(u"工事検査依頼収受簿"_s), qPrintable(text));
    QVERIFY(text.contains(u"受付番号受付日受領時間工事番号工事担当課請負者名検査員名備考"_s));
    QVERIFY(!text.contains(u"K-"_s));
    // pdftotext ends every page with a form feed, so a single one means a single page.
    QCOMPARE(text.count(u'\f'), 1);
}

// Each first line is K-1's fields run together as they appear in the extracted text. The dispatch
// book goes straight from 発K-1 to 123-45, because K-1 has no dispatch date.
void TestReports::registerPdf_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heads");
    QTest::addColumn<QString>("firstLine"); // Yamada's April cases by reception date

    QTest::newRow("receipt book")
        << u"receipt-register"_s << u"工事検査依頼収受簿"_s
        << u"受付番号受付日受領時間工事番号工事担当課請負者名検査員名備考"_s
        << u"K-104/0510:30123-45道路課業者K-1山田***"_s;
    QTest::newRow("seal-use book") << u"seal-register"_s << u"公印使用簿"_s
                                   << u"年月日件名あて先公印の種類件数押印数検査員名"_s
                                   << u"04/05完成検査等業者K-1市長印12山田"_s;
    QTest::newRow("dispatch book") << u"dispatch-register"_s << u"工事検査結果通知書発送簿"_s
                                   << u"発送番号発送日工事番号工事担当課請負者氏名検査員名備考"_s
                                   << u"発K-1123-45道路課業者K-1山田***"_s;
}

void TestReports::registerPdf() {
    QFETCH(QString, form);
    QFETCH(QString, title);
    QFETCH(QString, heads);
    QFETCH(QString, firstLine);
    if (!havePoppler())
        KENSA_MISSING_TOOL("poppler-utils are not installed");

    ScopedClock clock(Today);
    LedgerFolder f;
    fillRegisterLedger(f);
    const QString pdf = QDir(f.dir()).filePath(form + u".pdf"_s);
    // --sort 2 selects reception-date order, the order SortList(2) gives in the menu test.
    const Run run = kensa({u"report"_s, form, u"--year"_s, u"2011"_s, u"--inspector"_s, u"山田"_s,
                           u"--month"_s, u"4"_s, u"--sort"_s, u"2"_s, u"--pdf"_s, pdf});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(title), qPrintable(text));
    QVERIFY(text.contains(u"2011年度"_s));
    QVERIFY2(text.contains(heads), qPrintable(text));
    QVERIFY2(text.contains(firstLine), qPrintable(text));
    // Only Yamada's April cases, by reception date.
    QVERIFY(!text.contains(u"K-2"_s));
    QVERIFY(!text.contains(u"K-5"_s));
    const qsizetype k1 = text.indexOf(u"業者K-1"_s);
    const qsizetype k3 = text.indexOf(u"業者K-3"_s);
    const qsizetype k4 = text.indexOf(u"業者K-4"_s);
    // The three lines must appear in reception-date order.
    QVERIFY(k1 >= 0 && k1 < k3 && k3 < k4);
}

// The test's main function; it creates the application object the windows need.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
