// Excel and CSV files of the report pages, the names pages are shown and saved under, and
// the year's set written by `kensa report all`.
#include "CsvExport.h"
#include "Database.h"
#include "DocumentName.h"
#include "FormPages.h"
#include "Formats.h"
#include "PageRenderer.h"
#include "Previewer.h"
#include "Registers.h"
#include "ReportCatalog.h"
#include "ReportOutput.h"
#include "ReportPageDefs.h"
#include "ReportSheet.h"
#include "ReportTestSupport.h"
#include "SharedState.h"
#include "TestSupport.h"
#include "XlsxReading.h"

#include <QDirIterator>
#include <QProcess>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

const QDate Today(2011, 6, 10);

// A cell the workbook must hold: a text, or a number with its number format.
struct ExpectedCell {
    QString ref;
    QString value;
    bool number = false;
    QString format; // of a number
};

ExpectedCell text(const QString &ref, const QString &value) {
    return {ref, value, false, QString()};
}
ExpectedCell number(const QString &ref, double value, const QString &format) {
    return {ref, QString::number(value, 'g', 15), true, format};
}

// A passed case for form 1-1 of fiscal year 2011: trade, inspection class, pass month.
void passedCase(const LedgerFolder &f, const QString &trade, const QVariant &kind, int month) {
    f.insertCase({{u"年度"_s, 2011},
                  {u"職種区分"_s, trade},
                  {u"検査区分"_s, kind},
                  {u"合格月"_s, month},
                  {u"請負金額"_s, 10000000}});
}

// A graded completion of fiscal year 2012 by 山田 in 土木, passed in the month.
void gradedCase(const LedgerFolder &f, int month, double score) {
    f.insertCase({{u"年度"_s, 2012},
                  {u"検査員"_s, u"山田"_s},
                  {u"工事区分"_s, u"土木"_s},
                  {u"検査区分"_s, u"完成検査"_s},
                  {u"合格月"_s, month},
                  {u"評定合計"_s, score},
                  {u"請負金額"_s, 20000000}});
}

// A received case of fiscal year 2011 for the registers.
void receivedCase(const LedgerFolder &f, const QString &number, const QString &date, int month,
                  const QString &inspector, const QString &workNumber) {
    f.insertCase({{u"年度"_s, 2011},
                  {u"受付番号"_s, number},
                  {u"受付日"_s, date},
                  {u"受付月"_s, month},
                  {u"時間"_s, u"10:30"_s},
                  {u"工事番号"_s, workNumber},
                  {u"担当課"_s, u"道路課"_s},
                  {u"請負業者名"_s, QString(u"業者"_s + number)},
                  {u"検査員"_s, inspector},
                  {u"請負金額"_s, 30000000},
                  {u"備考"_s, u"＊＊＊"_s}});
}

// One office for the three workbooks: six counted passes of 2011 for form 1-1 (土木 two of
// them in April, 33.3 %), three graded completions of 2012 for form 2-2 (two in June, one in
// October), and 2011's receptions for the registers, one with a construction number made of
// digits only.
void fillOffice(const LedgerFolder &f) {
    passedCase(f, u"土木"_s, u"完成検査"_s, 4);
    passedCase(f, u"土木"_s, u"中間検査"_s, 4);
    passedCase(f, u"土木"_s, u"出来高検査"_s, 12);
    passedCase(f, u"建築"_s, u"完成検査"_s, 6);
    passedCase(f, u"設備"_s, u"部分完成検査"_s, 1);
    passedCase(f, u"設備"_s, u"完成検査"_s, 3);
    passedCase(f, u"土木"_s, QVariant(), 4); // no inspection class: counted nowhere
    f.insertInspector(2012, u"山田"_s, u"土木"_s, 1);
    gradedCase(f, 6, 72.3);
    gradedCase(f, 6, 72.4);
    gradedCase(f, 10, 80.0);
    f.insertInspector(2011, u"山田"_s, u"土木"_s, 1);
    f.insertInspector(2011, u"佐藤"_s, u"土木"_s, 2);
    receivedCase(f, u"K-3"_s, u"04/20"_s, 4, u"山田"_s, u"123-45"_s);
    receivedCase(f, u"K-1"_s, u"04/05"_s, 4, u"山田"_s, u"123-46"_s);
    receivedCase(f, u"K-2"_s, u"04/06"_s, 4, u"佐藤"_s, u"123-47"_s);
    receivedCase(f, u"K-4"_s, u"04/25"_s, 4, u"山田"_s, u"12345"_s);
    receivedCase(f, u"K-5"_s, u"05/07"_s, 5, u"山田"_s, u"123-48"_s);
}

QStringList filesIn(const QString &dir) {
    QStringList names = QDir(dir).entryList(QDir::Files);
    names.sort();
    return names;
}

void writeFile(const QString &file, const QByteArray &bytes) {
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The page's title as printed, blanks removed as pdfText() removes them, for each form.
QString printedTitle(const QString &formKey) {
    static const QMap<QString, QString> titles{
        {u"1-1"_s, u"様式1-１：月別検査調書"_s},
        {u"1-2"_s, u"様式1-2：月別検査調書"_s},
        {u"1-3"_s, u"様式1-3：工事区分別検査集計表（月別、工事区分別件数・金額）"_s},
        {u"1-4"_s, u"様式1-4：工事区分別検査集計表（月別、検査員別、工事区分別件数・金額）"_s},
        {u"1-5"_s, u"様式1-5：検査区分別検査集計表"_s},
        {u"1-6"_s, u"様式1-6：検査区分別検査集計表"_s},
        {u"2-1"_s, u"様式2-1：工事成績評定点総括表"_s},
        {u"2-2"_s, u"様式2-2：工事成績評定点集計表"_s},
        {u"3-1"_s, u"様式3-1："_s},
    };
    return titles.value(formKey);
}

} // namespace

class TestExports : public QObject {
    Q_OBJECT

private slots:
    void spreadsheetFormat_data();
    void spreadsheetFormat();
    void documentNames_data();
    void documentNames();
    void saveTarget_data();
    void saveTarget();

    void workbookReadsBack_data();
    void workbookReadsBack();
    void csvQuotesAndLineEnds();
    void groupLinesAndTwoRowHeads();
    void monthsAreNumbers();

    void saveAsksBeforeReplacing_data();
    void saveAsksBeforeReplacing();

    void reportAllWritesTheYearSet();
    void csvColumnsAreNamedOnce();
    void workbooksCarryCharts_data();
    void workbooksCarryCharts();
    void refusesExistingFiles_data();
    void refusesExistingFiles();
    void reportAllStopsAtFirstFailure();
    void reportAllStopsAtAFileNotWritten();
    void failedWritesLeaveNoFile_data();
    void failedWritesLeaveNoFile();
    void refusesWhatIsNotAFile();
    void removesStaleTemporaries();
    void csvTextsNeverFormulas();
    void workbookCutsOverlongTexts();
};

void TestExports::spreadsheetFormat_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("format");

    QTest::newRow("thousands") << u"#,##0"_s << u"#,##0"_s;
    QTest::newRow("thousands, short form") << u",0"_s << u"#,##0"_s;
    QTest::newRow("percent sign is literal") << u"0.0%"_s << u"0.0\"%\""_s;
    QTest::newRow("two decimals") << u"#,##0.00"_s << u"#,##0.00"_s;
    QTest::newRow("whole") << u"0"_s << u"0"_s;
    QTest::newRow("no mask") << QString() << u"General"_s;
}

// The cell's format must show the number as the page does: a percent sign in Excel's own
// sense would multiply 12.5 by 100.
void TestExports::spreadsheetFormat() {
    QFETCH(QString, mask);
    QFETCH(QString, format);
    QCOMPARE(Formats::spreadsheetFormat(mask), format);
}

void TestExports::documentNames_data() {
    QTest::addColumn<QString>("kind"); // "run" or a register's key
    QTest::addColumn<RunSpec>("run");
    QTest::addColumn<QString>("inspector"); // of a register's list
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("fileBase");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("titleStart");

    RunSpec form14;
    form14.formKey = u"1-4"_s;
    const QString run = u"run"_s;
    QTest::newRow("1-4 under its own name")
        << run << form14 << QString() << 0 << u"様式1-4_2026年度"_s << u"様式1-4"_s
        << u"様式1-4：工事区分別検査集計表（月別、検査員別"_s;
    QTest::newRow("2-2 by inspector and class")
        << run << gradingRun(GradingScope::ByInspectorAndClass, u"土木"_s, u"山田 太郎"_s)
        << QString() << 0 << u"様式2-2_2026年度_山田 太郎_土木"_s << u"様式2-2 山田 太郎 土木"_s
        << u"様式2-2："_s;
    // The title the page prints ("部署別"), not the menu's words ("課別").
    QTest::newRow("3-1 by class") << run << departmentRun(DepartmentScope::SectionsByClass)
                                  << QString() << 0 << u"様式3-1_2026年度_工事区分別"_s
                                  << u"様式3-1 工事区分別"_s
                                  << u"様式3-1：部署別検査集計表 2026年度 工事区分別"_s;
    RunSpec form11;
    form11.formKey = u"1-1"_s;
    QTest::newRow("1-1 as printed")
        << run << form11 << QString() << 0 << u"様式1-1_2026年度"_s << u"様式1-1"_s
        << u"様式1-１：月別検査調書（職種別、月別　件数・割合） 2026年度"_s;
    QTest::newRow("characters Windows refuses")
        << run << gradingRun(GradingScope::ByInspector, QString(), u"山田/太郎:A*?\"<>|\\"_s)
        << QString() << 0 << u"様式2-2_2026年度_山田_太郎_A_______"_s
        << u"様式2-2 山田_太郎_A__\"<>|_"_s << u"様式2-2："_s;
    QTest::newRow("sheet name cut at 31 characters")
        << run << gradingRun(GradingScope::ByInspector, QString(), QString(30, u'長')) << QString()
        << 0 << u"様式2-2_2026年度_"_s + QString(30, u'長') << u"様式2-2 "_s + QString(25, u'長')
        << u"様式2-2："_s;
    const RunSpec none;
    QTest::newRow("receipt book, whole year")
        << u"receipt-register"_s << none << QString() << 0 << u"受付簿_2026年度"_s << u"受付簿"_s
        << u"工事検査依頼収受簿 2026年度"_s;
    QTest::newRow("receipt book narrowed to an inspector and April")
        << u"receipt-register"_s << none << u"山田 太郎"_s << 4
        << u"受付簿_2026年度_山田 太郎_4月"_s << u"受付簿 山田 太郎 4月"_s
        << u"工事検査依頼収受簿 2026年度 山田 太郎 4月"_s;
    QTest::newRow("dispatch book in March")
        << u"dispatch-register"_s << none << QString() << 3 << u"発送簿_2026年度_3月"_s
        << u"発送簿 3月"_s << u"工事検査結果通知書発送簿"_s;
}

void TestExports::documentNames() {
    QFETCH(QString, kind);
    QFETCH(RunSpec, run);
    QFETCH(QString, inspector);
    QFETCH(int, month);
    QFETCH(QString, fileBase);
    QFETCH(QString, sheet);
    QFETCH(QString, titleStart);

    const DocumentName name = kind == u"run"_s ? documentName(run, u"2026"_s)
                                               : documentName(*registerDef(kind), u"2026"_s,
                                                              RegisterChoice{inspector, month, 0});
    QCOMPARE(name.fileBase, fileBase);
    QCOMPARE(name.sheet, sheet);
    QVERIFY2(name.title.startsWith(titleStart), qPrintable(name.title));
    QVERIFY2(name.title.contains(u"2026年度"_s), qPrintable(name.title));
}

void TestExports::saveTarget_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("chosen"); // OutputFormat
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");

    const int xlsx = int(OutputFormat::Xlsx), csv = int(OutputFormat::Csv);
    QTest::newRow("no extension: the chosen type")
        << u"/tmp/様式1-4_2026年度"_s << csv << csv << u"/tmp/様式1-4_2026年度.csv"_s;
    QTest::newRow("typed extension wins") << u"/tmp/a.XLSX"_s << csv << xlsx << u"/tmp/a.XLSX"_s;
    QTest::newRow("other extension kept")
        << u"/tmp/a.txt"_s << xlsx << xlsx << u"/tmp/a.txt.xlsx"_s;
}

void TestExports::saveTarget() {
    QFETCH(QString, typed);
    QFETCH(int, chosen);
    QFETCH(int, format);
    QFETCH(QString, file);
    const auto [gotFormat, gotFile] = ::saveTarget(typed, OutputFormat(chosen));
    QCOMPARE(int(gotFormat), format);
    QCOMPARE(gotFile, file);
}

void TestExports::workbookReadsBack_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("paper"); // "A4", "A3"
    QTest::addColumn<QString>("frozenAt");
    QTest::addColumn<QString>("printTitles");
    QTest::addColumn<QStringList>("merges");
    QTest::addColumn<QList<ExpectedCell>>("cells");

    const QString percent = u"0.0\"%\""_s;
    const QString general = u"General"_s;
    // Rows 1 to 3: year label and print date, the note, the title; the heads in row 4, the
    // names of the two figures of each month in row 5. The captions the page prints on
    // every row ("件数", "(%)") are those names, not columns.
    QTest::newRow("form 1-1")
        << QStringList{u"1-1"_s, u"--year"_s, u"2011"_s} << u"様式1-1"_s
        << u"様式1-１：月別検査調書（職種別、月別　件数・割合） 2011年度"_s << u"A3"_s << u"A6"_s
        << u"'様式1-1'!$4:$5"_s << QStringList{u"A4:A5"_s, u"B4:C4"_s, u"Z4:AA4"_s}
        << QList<ExpectedCell>{
               text(u"A1"_s, u"2011年度"_s),
               text(u"A3"_s, u"様式1-１：月別検査調書（職種別、月別　件数・割合）"_s),
               text(
                   u"AA2"_s,
                   u"件数は、全検査(完成検査、中間検査、出来高検査、部分完成検査、清算出来高検査)の合計"_s),
               text(u"A4"_s, u"職　種"_s),
               text(u"B4"_s, u"４月"_s),
               text(u"B5"_s, u"件数"_s),
               text(u"C5"_s, u"割合"_s),
               text(u"T4"_s, u"１月"_s),
               text(u"Z4"_s, u"横計"_s),
               text(u"A6"_s, u"土木"_s),
               number(u"B6"_s, 2, general),
               number(u"C6"_s, 33.3, percent),
               number(u"S6"_s, 16.7, percent),
               number(u"Z6"_s, 3, general),
               number(u"AA6"_s, 50, percent),
               text(u"A9"_s, u"<合計>"_s),
               number(u"Z9"_s, 6, general),
               number(u"AA9"_s, 100, percent)};
    // Rows 1 and 2: year label and print date, title and subtitle; the heads in row 3; the
    // rank 70 to 85 in rows 7 to 9; June rounds to whole numbers on the page, October not.
    QTest::newRow("form 2-2 by inspector and class")
        << QStringList{u"2-2"_s,
                       u"--year"_s,
                       u"2012"_s,
                       u"--scope"_s,
                       u"ByInspectorAndClass"_s,
                       u"--class"_s,
                       u"土木"_s,
                       u"--inspector"_s,
                       u"山田"_s}
        << u"様式2-2 山田 土木"_s
        << u"様式2-2：工事成績評定点集計表（ランク別、月別の件数・平均点） 2012年度 山田 土木"_s
        << u"A4"_s << u"A5"_s << u"'様式2-2 山田 土木'!$3:$4"_s
        << QStringList{u"A3:A4"_s, u"B3:B4"_s, u"E3:E4"_s}
        << QList<ExpectedCell>{
               text(u"A1"_s, u"2012年度"_s),
               text(u"A2"_s, u"様式2-2：工事成績評定点集計表（ランク別、月別の件数・平均点）"_s),
               text(u"K2"_s, u"(山田 検査員：土木)"_s),
               text(u"A3"_s, u"ランク"_s),
               text(u"B3"_s, u"区分"_s),
               text(u"E3"_s, u"６月"_s),
               text(u"O3"_s, u"合計"_s),
               text(u"A8"_s, u"70～85点未満"_s),
               text(u"B8"_s, u"合計点"_s),
               number(u"E8"_s, 144.7, u"#,##0"_s),
               number(u"I8"_s, 80, general),
               number(u"O8"_s, 224.7, general),
               number(u"E9"_s, 2, u"#,##0"_s),
               number(u"E10"_s, 72.4, u"#,##0"_s),
               number(u"O10"_s, 74.9, general)};
    // Yamada's April receptions in ID order: K-3, K-1, K-4. Construction numbers are texts,
    // the one made of digits too, mask or not.
    QTest::newRow("receipt book of an inspector's April")
        << QStringList{u"receipt-register"_s, u"--year"_s, u"2011"_s, u"--inspector"_s, u"山田"_s,
                       u"--month"_s,          u"4"_s}
        << u"受付簿 山田 4月"_s << u"工事検査依頼収受簿 2011年度 山田 4月"_s << u"A4"_s << u"A4"_s
        << u"'受付簿 山田 4月'!$3:$3"_s << QStringList{u"A2:H2"_s}
        << QList<ExpectedCell>{text(u"A2"_s, u"工 事 検 査 依 頼 収 受 簿"_s),
                               text(u"A3"_s, u"受付番号"_s),
                               text(u"F3"_s, u"請　負　者　名"_s),
                               text(u"A4"_s, u"K-3"_s),
                               text(u"B4"_s, u"04/20"_s),
                               text(u"D4"_s, u"123-45"_s),
                               text(u"F4"_s, u"業者K-3"_s),
                               text(u"A5"_s, u"K-1"_s),
                               text(u"A6"_s, u"K-4"_s),
                               text(u"D6"_s, u"12345"_s),
                               text(u"H6"_s, u"＊＊＊"_s)};
}

void TestExports::workbookReadsBack() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, sheet);
    QFETCH(QString, title);
    QFETCH(QString, paper);
    QFETCH(QString, frozenAt);
    QFETCH(QString, printTitles);
    QFETCH(QStringList, merges);
    QFETCH(QList<ExpectedCell>, cells);
    KENSA_REQUIRE_TOOL("unzip");

    LedgerFolder f;
    fillOffice(f);
    const QString file = QDir(f.dir()).filePath(u"out.xlsx"_s);
    const KensaRun run =
        runKensa(QStringList{u"report"_s} + arguments + QStringList{u"--xlsx"_s, file});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    const XlsxBook book = readXlsx(file);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.sheetName, sheet);
    QCOMPARE(book.title, title);
    QCOMPARE(book.frozenAt, frozenAt);
    QCOMPARE(book.printTitles, printTitles);
    QCOMPARE(book.orientation, u"landscape"_s);
    QCOMPARE(book.paperSize, paper == u"A3"_s ? u"8"_s : u"9"_s);
    QVERIFY(book.value(u"A1"_s).endsWith(u"年度"_s));
    for (const QString &merge : merges)
        QVERIFY2(book.merges.contains(merge),
                 qPrintable(merge + u" in "_s + book.merges.join(u' ')));
    for (const ExpectedCell &expected : cells) {
        const QString where = expected.ref + u": "_s + book.value(expected.ref);
        QVERIFY2(book.cells.contains(expected.ref), qPrintable(where));
        const XlsxCell &cell = book.cells.value(expected.ref);
        QVERIFY2(cell.text != expected.number, qPrintable(where));
        if (expected.number) {
            QVERIFY2(qFuzzyCompare(cell.value.toDouble(), expected.value.toDouble()),
                     qPrintable(where));
            QCOMPARE(cell.format, expected.format);
        } else {
            QCOMPARE(cell.value, expected.value);
        }
    }
}

// A register's remarks holding a comma, quotes and a line break; an amount-masked number
// shown as the page shows it, a text of digits as it is.
void TestExports::csvQuotesAndLineEnds() {
    ReportRows rows;
    rows.columns = {u"受付番号"_s, u"受付日"_s,     u"時間"_s,   u"工事番号"_s,
                    u"担当課"_s,   u"請負業者名"_s, u"検査員"_s, u"備考"_s};
    rows.rows << QVariantList{u"K-1"_s,    u"04/05"_s, u"10:30"_s, qlonglong(12345),
                              u"道路課"_s, u"業者"_s,  u"山田"_s,  u"a,b \"c\"\nd"_s};
    rows.rows << QVariantList{u"K-2"_s,    u"04/06"_s, QVariant(), u"00123"_s,
                              u"河川課"_s, u"業者"_s,  u"佐藤"_s,  u""_s};
    Page page = makeQuickRep9();
    page.setCaption(u"QRLabel155"_s, u"2011年度"_s);

    const QByteArray bytes = csvBytes(reportSheet(page, rows, Today));
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "受付番号,受付日,受領時間,工事番号,工事担当課,請　負　者　名,検査員名,備考\r\n"
        "K-1,04/05,10:30,\"12,345\",道路課,業者,山田,\"a,b \"\"c\"\"\nd\"\r\n"
        "K-2,04/06,,00123,河川課,業者,佐藤,\r\n";
    QCOMPARE(QString::fromUtf8(bytes), QString::fromUtf8(expected));
    QCOMPARE(bytes, expected);
}

// Form 1-5 names each inspector in its column header, page by page (thirteen rows a page):
// the table carries that as a line of its own before each inspector's rows, and its two head
// rows are joined on the CSV's one head line.
void TestExports::groupLinesAndTwoRowHeads() {
    Page page = makeQuickRep3();
    QCOMPARE(rowsPerPage(page), 13);
    ReportRows rows;
    rows.columns = {u"検査員"_s,    u"職種区分"_s,  u"月"_s,      u"完成検査c"_s,
                    u"完成検査p"_s, u"中間検査c"_s, u"主管課c"_s, u"主管課p"_s};
    for (const auto &[inspector, trade] :
         {std::pair{u"佐藤"_s, u"土木"_s}, std::pair{u"山本"_s, u"建築"_s}}) {
        for (int m = 0; m < 13; ++m)
            rows.rows << QVariantList{inspector,
                                      trade,
                                      m < 12 ? QVariant(m + 1) : u"計"_s,
                                      qlonglong(m),
                                      qlonglong(1000000 * m),
                                      qlonglong(0),
                                      qlonglong(0),
                                      qlonglong(0)};
    }
    const ReportSheet sheet = reportSheet(page, rows, Today);
    QCOMPARE(sheet.headRows(), 2);
    QCOMPARE(sheet.body.size(), 28);
    QVERIFY(sheet.body.at(0).group);
    QCOMPARE(sheet.cellsOf(sheet.body.at(0).texts).first(), u"佐藤　(土木)"_s);
    QVERIFY(sheet.body.at(14).group);
    QCOMPARE(sheet.cellsOf(sheet.body.at(14).texts).first(), u"山本　(建築)"_s);

    // In the CSV file the inspector is a column of every row; each value column is named by
    // every head over it.
    const QStringList lines = QString::fromUtf8(csvBytes(sheet).mid(3)).split(u"\r\n"_s);
    QCOMPARE(lines.at(0), u"検査員　（職種）,月,完成検査 清算出来高検査 件数,"
                          u"完成検査 清算出来高検査 金額,出来高検査　中間検査 部分完成検査 件数,"
                          u"完成検査、清算出来高検査の内 主管課執行工事検査 件数,"
                          u"完成検査、清算出来高検査の内 主管課執行工事検査 金額"_s);
    QCOMPARE(lines.at(1), u"佐藤　(土木),1,0,0,0,0,0"_s);
    QCOMPARE(lines.at(2), u"佐藤　(土木),2,1,\"1,000,000\",0,0,0"_s);
    QCOMPARE(lines.at(14), u"山本　(建築),1,0,0,0,0,0"_s);
    QCOMPARE(lines.size(), 1 + 26 + 1); // the heads, the rows, the empty end after the last
}

void TestExports::saveAsksBeforeReplacing_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("questions");

    QTest::newRow("new file, no question") << false << true << true << 0;
    QTest::newRow("existing file, Yes") << true << true << true << 1;
    QTest::newRow("existing file, No") << true << false << false << 1;
}

void TestExports::saveAsksBeforeReplacing() {
    QFETCH(bool, exists);
    QFETCH(bool, answer);
    QFETCH(bool, written);
    QFETCH(int, questions);

    QTemporaryDir dir;
    const QString file = dir.filePath(u"受付簿_2011年度.csv"_s);
    if (exists)
        writeFile(file, "old");
    ScriptedPrompter prompter;
    prompter.answers = {answer};
    Page page = makeQuickRep9();
    const DocumentName name = documentName(*registerDef(u"receipt-register"_s), u"2011"_s);

    QCOMPARE(saveReportFile(OutputFormat::Csv, page, ReportRows(), file, Today, name), written);
    QCOMPARE(prompter.prompts.size(), questions);
    if (questions > 0) {
        QCOMPARE(prompter.prompts.first().kind, Prompt::Kind::Question);
        QVERIFY2(prompter.lastText().contains(QDir::toNativeSeparators(file)),
                 qPrintable(prompter.lastText()));
    }
    QCOMPARE(contents(file).startsWith("\xEF\xBB\xBF"), written);
}

// The demo office's year through `kensa report all`: one PDF and one workbook per page of
// the print menu, the series expanded by the year's roster, the three registers, the
// contractor record and the ranking of works; every PDF carries its page's title and the year.
void TestExports::reportAllWritesTheYearSet() {
    KENSA_REQUIRE_TOOL("pdftotext");
    KENSA_REQUIRE_TOOL("unzip");
    QTemporaryDir dir;
    QCOMPARE(runKensa({u"demo"_s, dir.path()}).exitCode, 0);
    const QString year = QString::number(fiscalYearOf(QDate::currentDate()));
    const QString out = dir.filePath(u"年度末"_s); // made by the command

    const KensaRun run = runKensa({u"report"_s, u"all"_s, u"--db"_s, dir.filePath(u"DB.mdb"_s),
                                   u"--year"_s, year, u"--out"_s, out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString());

    // The expected pages, from the year's roster: base name, form, printed subtitle.
    Roster roster;
    {
        Database db;
        db.open(dir.filePath(u"DB.mdb"_s));
        Query temp(db);
        roster = readRoster(temp, year);
    }
    QVERIFY(roster.count() > 0);
    struct Expected {
        QString base;
        QString form;
        QString subtitle;
    };
    QList<Expected> pages;
    const QString y = u'_' + year + u"年度"_s;
    for (const QString &form :
         {u"1-1"_s, u"1-2"_s, u"1-3"_s, u"1-4"_s, u"1-5"_s, u"1-6"_s, u"2-1"_s})
        pages.append({u"様式"_s + form + y, form, QString()});
    pages.append({u"様式2-2"_s + y, u"2-2"_s, u"(全工事の集計)"_s});
    const QStringList classes{u"土木"_s, u"舗装"_s,     u"造園"_s,
                              u"建築"_s, u"電気設備"_s, u"機械設備"_s};
    for (const QString &c : classes)
        pages.append({u"様式2-2"_s + y + u'_' + c, u"2-2"_s, u'(' + c + u')'});
    for (int i = 1; i <= roster.count(); ++i) {
        const QString name = roster.all.name(i);
        pages.append({u"様式2-2"_s + y + u'_' + name, u"2-2"_s, u'(' + name + u"検査員)"_s});
    }
    const QList<std::pair<const TKensain *, QStringList>> groups{
        {&roster.civil, classes.mid(0, 3)},
        {&roster.building, classes.mid(3, 1)},
        {&roster.equipment, classes.mid(4, 2)}};
    for (const auto &[list, groupClasses] : groups) {
        for (int i = 1; i <= list->count; ++i) {
            for (const QString &c : groupClasses)
                pages.append({u"様式2-2"_s + y + u'_' + list->name(i) + u'_' + c, u"2-2"_s,
                              u'(' + list->name(i) + u"検査員：" + c + u')'});
        }
    }
    pages.append({u"様式3-1"_s + y, u"3-1"_s, u"全工事の年間集計"_s});
    pages.append({u"様式3-1"_s + y + u"_工事区分別"_s, u"3-1"_s, u"工事区分別の年間集計"_s});
    pages.append({u"様式3-1"_s + y + u"_検査員別工事区分別"_s, u"3-1"_s,
                  u"検査員別、工事区分別の年間集計"_s});
    pages.append({u"受付簿"_s + y, QString(), u"工事検査依頼収受簿"_s});
    pages.append({u"公印使用簿"_s + y, QString(), u"公印使用簿"_s});
    pages.append({u"発送簿"_s + y, QString(), u"工事検査結果通知書発送簿"_s});
    const QString span = u'_' + QString::number(year.toInt() - 2) + u"年度～"_s + year + u"年度"_s;
    pages.append({u"業者別成績"_s + span, QString(), u"業者別工事成績表"_s});
    pages.append({u"評定点上位工事"_s + y, QString(), u"評定点上位工事一覧"_s});

    QStringList expectedFiles;
    for (const Expected &page : pages)
        expectedFiles << page.base + u".pdf"_s << page.base + u".xlsx"_s;
    expectedFiles.sort();
    QCOMPARE(filesIn(out), expectedFiles);

    for (const Expected &page : pages) {
        const QString text = pdfText(QDir(out).filePath(page.base + u".pdf"_s));
        const QString what = page.base + u":\n"_s + text.left(400);
        QVERIFY2(text.contains(year + u"年度"_s), qPrintable(what));
        if (!page.form.isEmpty())
            QVERIFY2(text.contains(printedTitle(page.form)), qPrintable(what));
        if (!page.subtitle.isEmpty())
            QVERIFY2(text.contains(QString(page.subtitle).remove(u' ')), qPrintable(what));
        // Printed one page wide on landscape A4 or A3, or at 75 % over several pages:
        // never smaller.
        const XlsxBook book = readXlsx(QDir(out).filePath(page.base + u".xlsx"_s));
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QVERIFY2(book.paperSize == u"9"_s || book.paperSize == u"8"_s, qPrintable(what));
        const double paperMm = book.paperSize == u"9"_s ? 297 : 420;
        const double scale = book.fitToPage
                                 ? std::min(1.0, (paperMm - book.marginsMm) / book.tableWidthMm)
                                 : book.scale / 100.0;
        QVERIFY2(scale >= 0.75, qPrintable(page.base + u": "_s + QString::number(scale)));
        if (page.form == u"1-1"_s || page.form == u"1-2"_s)
            QCOMPARE(book.paperSize, u"8"_s); // too wide for A4 at 75 %
    }
    // A line per page, then the summary.
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), pages.size() + 1);
    QVERIFY2(lines.at(11).startsWith(u"[12/%1] 様式2-2 建築 … "_s.arg(pages.size())),
             qPrintable(lines.at(11)));
    QVERIFY2(lines.last().contains(
                 u"%1 ページ、%2 ファイル"_s.arg(pages.size()).arg(expectedFiles.size())),
             qPrintable(lines.last()));
}

// Every CSV file of the demo office's year: each column named, no two names alike, no column
// left empty in every row, and every row as wide as the heads. The figures of a month carry
// the month and what they count; form 1-5's rows carry their inspector.
void TestExports::csvColumnsAreNamedOnce() {
    QTemporaryDir dir;
    QCOMPARE(runKensa({u"demo"_s, dir.path()}).exitCode, 0);
    const QString out = dir.filePath(u"out"_s);
    const KensaRun run = runKensa({u"report"_s, u"all"_s, u"--db"_s, dir.filePath(u"DB.mdb"_s),
                                   u"--out"_s, out, u"--formats"_s, u"csv"_s});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    QHash<QString, QList<QStringList>> byFile;
    for (const QString &name : filesIn(out)) {
        const QList<QStringList> records = csvRecords(contents(QDir(out).filePath(name)));
        QVERIFY2(records.size() > 1, qPrintable(name));
        const QStringList &heads = records.first();
        for (const QString &head : heads) {
            QVERIFY2(!head.isEmpty(), qPrintable(name + u": "_s + heads.join(u',')));
            QVERIFY2(heads.count(head) == 1, qPrintable(name + u": "_s + head));
        }
        for (qsizetype c = 0; c < heads.size(); ++c) {
            bool written = false;
            for (qsizetype r = 1; r < records.size(); ++r) {
                QVERIFY2(records.at(r).size() == heads.size(),
                         qPrintable(name + u": "_s + records.at(r).join(u',')));
                written = written || !records.at(r).at(c).isEmpty();
            }
            QVERIFY2(written, qPrintable(name + u": "_s + heads.at(c)));
        }
        byFile.insert(name, records);
    }

    const QString year = QString::number(fiscalYearOf(QDate::currentDate()));
    auto headsOf = [&](const QString &form) {
        return byFile.value(form + u'_' + year + u"年度.csv"_s, {QStringList()});
    };
    QCOMPARE(headsOf(u"様式1-3"_s).first().mid(0, 3),
             (QStringList{u"月"_s, u"土木 件数"_s, u"土木 金額"_s}));
    QCOMPARE(headsOf(u"様式1-4"_s).first().mid(0, 3),
             (QStringList{u"月"_s, u"検査員"_s, u"土木 件数"_s}));
    QCOMPARE(headsOf(u"様式1-1"_s).first().mid(0, 3),
             (QStringList{u"職　種"_s, u"４月 件数"_s, u"４月 割合"_s}));
    QCOMPARE(headsOf(u"様式1-2"_s).first().mid(0, 4),
             (QStringList{u"検査員"_s, u"職種"_s, u"４月 件数"_s, u"４月 金額"_s}));
    const QList<QStringList> form15 = headsOf(u"様式1-5"_s);
    QCOMPARE(form15.first().mid(0, 2), (QStringList{u"検査員　（職種）"_s, u"月"_s}));
    for (qsizetype r = 1; r < form15.size(); ++r)
        QVERIFY2(form15.at(r).first().contains(u'('), qPrintable(form15.at(r).join(u',')));
}

void TestExports::workbooksCarryCharts_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("series");
    QTest::newRow("form 1-1: a trade a series, no total")
        << u"1-1"_s << u"月別検査件数（職種別）"_s << QStringList{u"土木"_s, u"建築"_s, u"設備"_s};
    QTest::newRow("form 2-2: a score band a series, not the whole")
        << u"2-2"_s << u"ランク別・月別の件数"_s
        << QStringList{u"85～100点未満"_s, u"70～85点未満"_s, u"50～70点未満"_s, u"35～50点未満"_s,
                       u"0～35点未満"_s};
    QTest::newRow("form 2-1: none") << u"2-1"_s << QString() << QStringList();
}

// The workbooks of forms 1-1 and 2-2 carry a native chart of their counts below the table;
// the CSV files stay plain tables.
void TestExports::workbooksCarryCharts() {
    QFETCH(QString, form);
    QFETCH(QString, title);
    QFETCH(QStringList, series);
    KENSA_REQUIRE_TOOL("unzip");
    LedgerFolder f;
    fillOffice(f);
    const QString xlsx = QDir(f.dir()).filePath(u"out.xlsx"_s);
    const QString csv = QDir(f.dir()).filePath(u"out.csv"_s);
    const KensaRun run =
        runKensa({u"report"_s, form, u"--year"_s, u"2011"_s, u"--xlsx"_s, xlsx, u"--csv"_s, csv});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const XlsxBook book = readXlsx(xlsx);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.chartTitle, title);
    QCOMPARE(book.chartSeries, series);
    QVERIFY(!QString::fromUtf8(contents(csv)).contains(u"グラフ"_s));
}

void TestExports::refusesExistingFiles_data() {
    QTest::addColumn<QStringList>("arguments"); // "{dir}": the folder written into
    QTest::addColumn<QString>("existing");      // a file there before the command
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("files"); // the folder's files afterwards

    QTest::newRow("one form, one of its files exists")
        << QStringList{u"report"_s,        u"1-1"_s,    u"--pdf"_s,
                       u"{dir}/new.pdf"_s, u"--xlsx"_s, u"{dir}/old.xlsx"_s}
        << u"old.xlsx"_s << 1 << QStringList{u"old.xlsx"_s};
    QTest::newRow("the year's set, one file exists")
        << QStringList{u"report"_s, u"all"_s, u"--out"_s, u"{dir}"_s, u"--formats"_s, u"csv"_s}
        << u"様式1-3_2011年度.csv"_s << 1 << QStringList{u"様式1-3_2011年度.csv"_s};
    QStringList all;
    for (const QString &base : {u"様式1-1"_s,
                                u"様式1-2"_s,
                                u"様式1-3"_s,
                                u"様式1-4"_s,
                                u"様式1-5"_s,
                                u"様式1-6"_s,
                                u"様式2-1"_s,
                                u"様式2-2"_s,
                                u"様式2-2_土木"_s,
                                u"様式2-2_舗装"_s,
                                u"様式2-2_造園"_s,
                                u"様式2-2_建築"_s,
                                u"様式2-2_電気設備"_s,
                                u"様式2-2_機械設備"_s,
                                u"様式3-1"_s,
                                u"様式3-1_工事区分別"_s,
                                u"様式3-1_検査員別工事区分別"_s,
                                u"受付簿"_s,
                                u"公印使用簿"_s,
                                u"発送簿"_s}) {
        QString name = base;
        const qsizetype cut = name.indexOf(u'_');
        all << (cut < 0 ? name + u"_2011年度"_s : name.insert(cut, u"_2011年度"_s)) + u".csv"_s;
    }
    all << u"業者別成績_2009年度～2011年度.csv"_s << u"評定点上位工事_2011年度.csv"_s;
    all.sort();
    QTest::newRow("the year's set with --force")
        << QStringList{u"report"_s,    u"all"_s, u"--out"_s,  u"{dir}"_s,
                       u"--formats"_s, u"csv"_s, u"--force"_s}
        << u"様式1-3_2011年度.csv"_s << 0 << all;
}

// Nothing runs and nothing is written when a file is there already, unless --force.
void TestExports::refusesExistingFiles() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, existing);
    QFETCH(int, exitCode);
    QFETCH(QStringList, files);

    ScopedClock clock(Today); // not the companion's; its year is given
    LedgerFolder f;
    // A row of an earlier run that a run of form 1-1 would delete (in the file: a server's
    // connections have report tables of their own).
    if (!onServer())
        f.exec(u"INSERT INTO 様式1：工事検査件数調書 (職種区分) VALUES ('前回の行')"_s);
    const QString dir = QDir(f.dir()).filePath(u"out"_s);
    QVERIFY(QDir().mkpath(dir));
    writeFile(QDir(dir).filePath(existing), "old");
    arguments.replaceInStrings(u"{dir}"_s, dir);

    const KensaRun run = runKensa(arguments + QStringList{u"--year"_s, u"2011"_s});
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(filesIn(dir), files);
    if (exitCode != 0) {
        QVERIFY2(run.err.contains(u"ファイルが既にあります"_s), qPrintable(run.err));
        QVERIFY2(run.err.contains(QDir::toNativeSeparators(QDir(dir).filePath(existing))),
                 qPrintable(run.err));
        QCOMPARE(contents(QDir(dir).filePath(existing)), QByteArray("old"));
        if (!onServer())
            QCOMPARE(f.scalar(u"SELECT count(*) FROM 様式1：工事検査件数調書 WHERE 職種区分 = "
                              u"'前回の行'"_s)
                         .toInt(),
                     1);
    } else {
        QVERIFY(contents(QDir(dir).filePath(existing)).startsWith("\xEF\xBB\xBF"));
    }
}

// A report table missing from the file stops the set at its page with the engine's message;
// the pages before it stay written.
// Forms 1-3 to 1-5 keep a row's month as a text beside the total rows' markers: in a sheet
// the month is a number, the marker a text, and a text of digits elsewhere stays a text.
void TestExports::monthsAreNumbers() {
    Page page = makeQuickRep2();
    ReportRows rows;
    rows.columns = {u"月"_s, u"検査員"_s, u"職種区分"_s, u"土木c"_s};
    rows.rows << QVariantList{u"4"_s, u"12"_s, u"土木"_s, qlonglong(3)}
              << QVariantList{u"12"_s, u"山田"_s, u"土木"_s, qlonglong(1)}
              << QVariantList{u"<合計>"_s, u" ****"_s, u" "_s, qlonglong(4)}
              << QVariantList{u"04"_s, u"山田"_s, u"土木"_s, qlonglong(0)};
    const ReportSheet sheet = reportSheet(page, rows, Today);
    QStringList got;
    for (const SheetRow &row : sheet.body) {
        const SheetCell &month = row.cells.value(0);
        got << (month.kind == SheetCell::Kind::Number ? QString::number(month.number)
                                                      : u"text "_s + month.text);
    }
    QCOMPARE(got, QStringList({u"4"_s, u"12"_s, u"text <合計>"_s, u"text 04"_s}));
}

void TestExports::reportAllStopsAtFirstFailure() {
    EMBEDDED_FILE_ONLY("a server gives the companion's connection report tables of its own");
    LedgerFolder f;
    f.exec(u"DROP TABLE 様式3：業種別検査集計表"_s);
    const QString dir = QDir(f.dir()).filePath(u"out"_s);

    const KensaRun run = runKensa(
        {u"report"_s, u"all"_s, u"--year"_s, u"2011"_s, u"--out"_s, dir, u"--formats"_s, u"csv"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(u"[3/22] 様式1-3 … 失敗"_s), qPrintable(run.err));
    QVERIFY2(run.err.contains(u"no such table"_s), qPrintable(run.err));
    QVERIFY2(run.out.contains(u"[2/22] 様式1-2 … "_s), qPrintable(run.out));
    QVERIFY(!run.out.contains(u"[3/22]"_s));
    QCOMPARE(filesIn(dir), QStringList({u"様式1-1_2011年度.csv"_s, u"様式1-2_2011年度.csv"_s}));
}

// Files are written on several threads while the pages run: a file that cannot be written
// still stops the set at its page, the lines before it printed in order.
void TestExports::reportAllStopsAtAFileNotWritten() {
    LedgerFolder f;
    const QString dir = QDir(f.dir()).filePath(u"out"_s);
    QVERIFY(QDir().mkpath(QDir(dir).filePath(u"様式1-2_2011年度.csv"_s)));

    const KensaRun run = runKensa({u"report"_s, u"all"_s, u"--year"_s, u"2011"_s, u"--out"_s, dir,
                                   u"--formats"_s, u"csv"_s, u"--force"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(u"[2/22] 様式1-2 … 失敗"_s), qPrintable(run.err));
    QVERIFY2(run.err.contains(u"書き込みません"_s), qPrintable(run.err));
    QVERIFY2(run.out.startsWith(u"[1/22] 様式1-1 … "_s), qPrintable(run.out));
    QVERIFY(!run.out.contains(u"[2/22]"_s));
    QVERIFY(QFileInfo(QDir(dir).filePath(u"様式1-2_2011年度.csv"_s)).isDir());
    QVERIFY(filesIn(dir).contains(u"様式1-1_2011年度.csv"_s));
}

namespace {
// The register page of receipts with one row whose texts are given.
ReportRows receiptRows(const QString &remarks, const QString &contractor = u"業者"_s) {
    ReportRows rows;
    rows.columns = {u"受付番号"_s, u"受付日"_s,     u"時間"_s,   u"工事番号"_s,
                    u"担当課"_s,   u"請負業者名"_s, u"検査員"_s, u"備考"_s};
    rows.rows << QVariantList{u"K-1"_s,    u"04/05"_s, u"10:30"_s, qlonglong(-12345),
                              u"道路課"_s, contractor, u"山田"_s,  remarks};
    return rows;
}

Page receiptPage() {
    Page page = makeQuickRep9();
    page.setCaption(u"QRLabel155"_s, u"2011年度"_s);
    return page;
}

} // namespace

void TestExports::failedWritesLeaveNoFile_data() {
    QTest::addColumn<OutputFormat>("format");
    for (OutputFormat format : outputFormats())
        QTest::newRow(qPrintable(extensionOf(format))) << format;
}

// A write that fails half-way (here at the kernel's file size limit) leaves no file under the
// name, no temporary beside it, and a file of that name from before as it was.
void TestExports::failedWritesLeaveNoFile() {
    KENSA_REQUIRE_FILE_SIZE_LIMIT();
    QFETCH(OutputFormat, format);
    QTemporaryDir dir;
    const QString fresh = dir.filePath(u"new."_s + extensionOf(format));
    const QString old = dir.filePath(u"old."_s + extensionOf(format));
    writeFile(old, "earlier contents");
    ReportRows rows = receiptRows(QString(3000, u'長'));
    for (int i = 0; i < 200; ++i)
        rows.rows << rows.rows.first();
    const DocumentName name{u"工事検査依頼収受簿"_s, u"工事検査依頼収受簿_2011年度"_s};
    {
        const FileSizeLimit limit(4096);
        for (const QString &file : {fresh, old}) {
            const OutputResult result =
                writeReportFile(format, receiptPage(), rows, file, Today, name);
            QVERIFY2(!result.ok(), qPrintable(file));
        }
    }
    QCOMPARE(filesIn(dir.path()), QStringList{u"old."_s + extensionOf(format)});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    QCOMPARE(contents(old), QByteArray("earlier contents"));

    // Without the limit the same page is written whole under its name.
    QVERIFY(writeReportFile(format, receiptPage(), rows, fresh, Today, name).ok());
    QVERIFY(QFileInfo(fresh).size() > 4096);
}

// A link (even one that points nowhere) or a folder under an output name is never written
// through.
void TestExports::refusesWhatIsNotAFile() {
    QTemporaryDir dir;
    const QString outside = dir.filePath(u"outside.csv"_s);
    const QString folder = dir.filePath(u"folder.csv"_s);
    QVERIFY(QDir().mkpath(folder));
    QStringList names{folder};
#ifdef Q_OS_UNIX
    // (A Windows shortcut is a file of its own: writing over it touches nothing else.)
    const QString link = dir.filePath(u"link.csv"_s);
    QVERIFY(QFile::link(outside, link));
    names << link;
#endif
    for (const QString &file : std::as_const(names)) {
        const OutputResult result =
            writeReportFile(OutputFormat::Csv, receiptPage(), receiptRows(u"x"_s), file, Today, {});
        QVERIFY2(result.error.contains(u"書き込みません"_s), qPrintable(result.error));
    }
    QVERIFY(!QFileInfo::exists(outside));
    QVERIFY(QFileInfo(folder).isDir());
}

// The temporary of a run that was killed (its process gone) goes with the next write there;
// one of a process still running stays.
void TestExports::removesStaleTemporaries() {
    QTemporaryDir dir;
    // Above the highest process number the kernel hands out (and no multiple of four, as
    // Windows' are): no process has it.
    const QString dead = dir.filePath(u".b.pdf.kensa-4194305-x2.part"_s);
#ifdef Q_OS_UNIX
    const qint64 running = getppid();
#else
    QProcess waiting; // a process that lives until the test ends
    waiting.start(u"cmd.exe"_s, {u"/c"_s, u"pause"_s});
    QVERIFY(waiting.waitForStarted());
    const qint64 running = waiting.processId();
#endif
    const QString alive = dir.filePath(u".c.pdf.kensa-%1-x3.part"_s.arg(running));
    for (const QString &file : {dead, alive})
        writeFile(file, "partial");
    QVERIFY(writeReportFile(OutputFormat::Csv, receiptPage(), receiptRows(u"x"_s),
                            dir.filePath(u"d.csv"_s), Today, {})
                .ok());
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(QFileInfo::exists(alive));
    QVERIFY(QFileInfo::exists(dir.filePath(u"d.csv"_s)));
}

// Texts a spreadsheet program would run as formulas are written with a leading apostrophe;
// numbers, negative ones included, stay numbers.
void TestExports::csvTextsNeverFormulas() {
    const QStringList hostile{u"=1+2"_s,  u"+81-3-1234"_s, u"-x"_s, u"@SUM(A1)"_s,
                              u"\tTAB"_s, u"\rCR"_s,       u"a=b"_s};
    QStringList got;
    for (const QString &text : hostile) {
        const QString csv = QString::fromUtf8(
            csvBytes(reportSheet(receiptPage(), receiptRows(text, text), Today)).mid(3));
        got << csv.section(u"\r\n"_s, 1, -1);
    }
    const QStringList expected{
        u"K-1,04/05,10:30,\"-12,345\",道路課,'=1+2,山田,'=1+2\r\n"_s,
        u"K-1,04/05,10:30,\"-12,345\",道路課,'+81-3-1234,山田,'+81-3-1234\r\n"_s,
        u"K-1,04/05,10:30,\"-12,345\",道路課,'-x,山田,'-x\r\n"_s,
        u"K-1,04/05,10:30,\"-12,345\",道路課,'@SUM(A1),山田,'@SUM(A1)\r\n"_s,
        u"K-1,04/05,10:30,\"-12,345\",道路課,'\tTAB,山田,'\tTAB\r\n"_s,
        u"K-1,04/05,10:30,\"-12,345\",道路課,\"'\rCR\",山田,\"'\rCR\"\r\n"_s,
        u"K-1,04/05,10:30,\"-12,345\",道路課,a=b,山田,a=b\r\n"_s,
    };
    QCOMPARE(got, expected);
}

// A text beyond what a workbook cell holds is cut with a mark and named in a warning, never
// left out.
void TestExports::workbookCutsOverlongTexts() {
    if (!haveUnzip())
        QSKIP("unzip is not installed");
    QTemporaryDir dir;
    const QString file = dir.filePath(u"long.xlsx"_s);
    const OutputResult result =
        writeReportFile(OutputFormat::Xlsx, receiptPage(), receiptRows(u"あ"_s.repeated(40000)),
                        file, Today, {u"工事検査依頼収受簿"_s, u"工事検査依頼収受簿_2011年度"_s});
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.warnings.size(), 1);
    QVERIFY2(result.warnings.first().contains(u"8 列目（備考）"_s),
             qPrintable(result.warnings.first()));
    const XlsxBook book = readXlsx(file);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QStringList cut;
    for (const XlsxCell &cell : book.cells) {
        if (cell.value.startsWith(u"あ"_s))
            cut << cell.value;
    }
    QCOMPARE(cut, QStringList{u"あ"_s.repeated(32767 - 6) + u"…（以下略）"_s});
}

QTEST_MAIN(TestExports)
#include "tst_exports.moc"
