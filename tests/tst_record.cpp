// The contractor record and the ranking of a year's works: the spellings of one company
// counted as one, the figures worked out by hand, equal scores sharing a rank, and both pages
// through the print menu and the companion, the record's workbook with its chart.
#include "ContractorRecord.h"
#include "Database.h"
#include "EngineError.h"
#include "LedgerFile.h"
#include "LedgerWindow.h"
#include "PrintMenu.h"
#include "RadioGroup.h"
#include "RecordingPreviewer.h"
#include "ReportPages.h"
#include "ReportTestSupport.h"
#include "SharedState.h"
#include "TestSupport.h"
#include "XlsxReading.h"

#include <QAbstractButton>
#include <QDir>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// A work of the ledger: passed in June and a completion inspection unless told otherwise.
qint64 work(const LedgerFolder &f, int year, const QString &contractor, const QString &cls,
            const QVariant &score, const QVariant &amount,
            const QString &inspection = u"完成検査"_s, int passedMonth = 6) {
    static int number = 0;
    ++number;
    return f.insertCase({{u"年度"_s, year},
                         {u"受付番号"_s, u"工検%1"_s.arg(number, 4, 10, QChar(u'0'))},
                         {u"工事名"_s, u"工事%1"_s.arg(number)},
                         {u"請負業者名"_s, contractor},
                         {u"工事区分"_s, cls},
                         {u"評定合計"_s, score},
                         {u"請負金額"_s, amount},
                         {u"検査区分"_s, inspection},
                         {u"合格月"_s, passedMonth},
                         {u"合格日"_s, passedMonth > 0 ? u"06/15"_s : u" "_s},
                         {u"検査員"_s, u"山田"_s}});
}

// One company under three spellings, another under two equally used, a work without a
// contractor, and the works the record leaves out.
void fillWorks(const LedgerFolder &f) {
    work(f, 2010, u"山田建設株式会社"_s, u"土木"_s, 80.0, 1'000'000);
    work(f, 2011, u"山田建設株式会社"_s, u"舗装"_s, 75.5, 2'000'000);
    work(f, 2011, u"（株）山田建設"_s, u"土木"_s, 70.2, 3'000'000);
    work(f, 2011, u"山田 建設㈱"_s, u"土木"_s, 90.1, 500'000, u"清算出来高検査"_s);
    work(f, 2011, u"有限会社川田工務店"_s, u"建築"_s, 85.0, 700);
    work(f, 2011, u"川田工務店（有）"_s, u"建築"_s, 85.0, 300);
    work(f, 2011, QString(), u"造園"_s, 50.0, QVariant());
    // Left out: an interim inspection, a work not passed, one of an earlier year, one without
    // a score and one at 100 (the forms' score bands end below it).
    work(f, 2011, u"山田建設株式会社"_s, u"土木"_s, 60.0, 1, u"中間検査"_s);
    work(f, 2011, u"山田建設株式会社"_s, u"土木"_s, 95.0, 1, u"完成検査"_s, 0);
    work(f, 2009, u"山田建設株式会社"_s, u"土木"_s, 10.0, 1);
    work(f, 2011, u"山田建設株式会社"_s, u"土木"_s, QVariant(), 1);
    work(f, 2011, u"山田建設株式会社"_s, u"土木"_s, 100.0, 1);
}

// The rows as texts, the scores with one decimal as printed.
QList<QStringList> texts(const ReportRows &rows, const QStringList &scoreColumns) {
    QList<QStringList> out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList line;
        for (const QString &column : rows.columns) {
            const QVariant v = rows.value(r, column);
            line << (scoreColumns.contains(column) ? QString::number(v.toDouble(), 'f', 1)
                                                   : v.toString());
        }
        out << line;
    }
    return out;
}

const QStringList RecordScores{u"平均点"_s, u"最低点"_s, u"最高点"_s};

} // namespace

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void init() { shared().reset(); }
    void contractorKeys_data();
    void contractorKeys();
    void recordByContractor();
    void rankingSharesPlaces();
    void printMenuPrintsBoth();
    void companionWritesTheRecordWithItsChart();
};

void TestRecord::contractorKeys_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("株式会社 after, （株） before")
        << u"山田建設株式会社"_s << u"（株）山田建設"_s << true;
    QTest::newRow("㈱ and a blank") << u"山田 建設㈱"_s << u"株式会社山田建設"_s << true;
    QTest::newRow("有限会社 and ㈲") << u"有限会社川田工務店"_s << u"川田工務店㈲"_s << true;
    QTest::newRow("half-width katakana and hiragana")
        << u"ﾐﾄﾞﾘ造園（有）"_s << u"みどり造園"_s << true;
    QTest::newRow("another company") << u"山田建設"_s << u"山田工業"_s << false;
}

void TestRecord::contractorKeys() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(contractorKey(a) == contractorKey(b), same);
}

// The record of 2010–2011 worked out by hand: 山田建設 under the spelling it is given most,
// 川田工務店 under the spelling of its latest work (each spelling used once), the works
// without a contractor, then the total; each with its classes in the office's order.
void TestRecord::recordByContractor() {
    LedgerFolder f;
    fillWorks(f);
    Database db;
    db.open(f.file());
    const ReportRows rows = contractorRecordRows(db, {2010, 2011});
    const QList<QStringList> expected{
        // 80.0 + 75.5 + 70.2 + 90.1 = 315.8, / 4 = 78.95 → 79.0
        {u"山田建設株式会社"_s, u"全工事"_s, u"4"_s, u"6500000"_s, u"79.0"_s, u"70.2"_s, u"90.1"_s},
        {QString(), u"土木"_s, u"3"_s, u"4500000"_s, u"80.1"_s, u"70.2"_s, u"90.1"_s},
        {QString(), u"舗装"_s, u"1"_s, u"2000000"_s, u"75.5"_s, u"75.5"_s, u"75.5"_s},
        {u"川田工務店（有）"_s, u"全工事"_s, u"2"_s, u"1000"_s, u"85.0"_s, u"85.0"_s, u"85.0"_s},
        {QString(), u"建築"_s, u"2"_s, u"1000"_s, u"85.0"_s, u"85.0"_s, u"85.0"_s},
        {u"（業者名なし）"_s, u"全工事"_s, u"1"_s, u"0"_s, u"50.0"_s, u"50.0"_s, u"50.0"_s},
        {QString(), u"造園"_s, u"1"_s, u"0"_s, u"50.0"_s, u"50.0"_s, u"50.0"_s},
        // 315.8 + 170.0 + 50.0 = 535.8, / 7 = 76.54… → 76.5
        {u"<合計>"_s, u"全工事"_s, u"7"_s, u"6501000"_s, u"76.5"_s, u"50.0"_s, u"90.1"_s},
        {QString(), u"土木"_s, u"3"_s, u"4500000"_s, u"80.1"_s, u"70.2"_s, u"90.1"_s},
        {QString(), u"舗装"_s, u"1"_s, u"2000000"_s, u"75.5"_s, u"75.5"_s, u"75.5"_s},
        {QString(), u"造園"_s, u"1"_s, u"0"_s, u"50.0"_s, u"50.0"_s, u"50.0"_s},
        {QString(), u"建築"_s, u"2"_s, u"1000"_s, u"85.0"_s, u"85.0"_s, u"85.0"_s},
    };
    QCOMPARE(texts(rows, RecordScores), expected);

    // One year alone: the 2010 work drops out of 山田建設's figures, and each of its three
    // spellings is used once, so the latest work's names it.
    const ReportRows one = contractorRecordRows(db, {2011, 2011});
    QCOMPARE(texts(one, RecordScores).first(),
             (QStringList{u"山田 建設㈱"_s, u"全工事"_s, u"3"_s, u"5500000"_s, u"78.6"_s, u"70.2"_s,
                          u"90.1"_s}));

    // A score finer than the office's four decimals stops the record with the case named.
    const qint64 bad = work(f, 2011, u"山田建設"_s, u"土木"_s, 70.12345, 1);
    try {
        contractorRecordRows(db, {2011, 2011});
        QFAIL("a score of five decimals was added up");
    } catch (const EngineError &error) {
        QVERIFY2(error.message().startsWith(u"ID %1 の評定合計（70.12345）"_s.arg(bad)),
                 qPrintable(error.message()));
    }
}

// Highest score first within each class; equal scores share a rank and the next rank skips
// (1, 1, 3); a tie at the last place asked for stays on the list.
void TestRecord::rankingSharesPlaces() {
    LedgerFolder f;
    fillWorks(f);
    work(f, 2011, u"田中組"_s, u"建築"_s, 80.0, 900);
    work(f, 2011, u"田中組"_s, u"建築"_s, 60.0, 900);
    Database db;
    db.open(f.file());
    auto ranking = [&](int ranks) {
        QList<QStringList> lines;
        for (const QStringList &line : texts(topWorksRows(db, 2011, ranks), {u"評定合計"_s}))
            lines << QStringList{line.at(0), line.at(1), line.at(2), line.at(5)};
        return lines;
    };
    QCOMPARE(ranking(10), (QList<QStringList>{
                              {u"土木"_s, u"1"_s, u"90.1"_s, u"山田 建設㈱"_s},
                              {QString(), u"2"_s, u"70.2"_s, u"（株）山田建設"_s},
                              {u"舗装"_s, u"1"_s, u"75.5"_s, u"山田建設株式会社"_s},
                              {u"造園"_s, u"1"_s, u"50.0"_s, QString()},
                              {u"建築"_s, u"1"_s, u"85.0"_s, u"有限会社川田工務店"_s},
                              {QString(), u"1"_s, u"85.0"_s, u"川田工務店（有）"_s},
                              {QString(), u"3"_s, u"80.0"_s, u"田中組"_s},
                              {QString(), u"4"_s, u"60.0"_s, u"田中組"_s},
                          }));
    // The first place only: both works at 85.0 in 建築.
    const QList<QStringList> first = ranking(1);
    QCOMPARE(first.size(), 5);
    QCOMPARE(first.at(4).at(3), u"川田工務店（有）"_s);
    QCOMPARE(first.at(4).at(1), u"1"_s);
    // Down to the third place: 80.0 in, 60.0 out.
    QCOMPARE(ranking(3).size(), 7);
}

// Tab 5 of the print menu opens on the list's year and the two before; its items preview the
// record over the years chosen and the ranking of the last of them.
void TestRecord::printMenuPrintsBoth() {
    ScopedClock clock(QDate(2012, 1, 20)); // fiscal year 2011
    LedgerFolder f;
    fillWorks(f);
    ScriptedPrompter prompter;
    RecordingPreviewer previewer;
    LedgerFile file;
    LedgerWindow ledger{file};
    ReportPages pages{file};
    PrintMenu menu{ledger, file, pages};
    ledger.show();
    menu.openFromLedger();
    QCOMPARE(menu.fromYear()->value(), 2009);
    QCOMPARE(menu.toYear()->value(), 2011);

    auto tabs = menu.findChild<QTabWidget *>(u"PageControl1"_s);
    tabs->setCurrentIndex(4);
    QCOMPARE(tabs->tabText(3), u"４．収受簿関連"_s); // the tabs before keep their places
    auto group = menu.findChild<RadioGroup *>(u"RadioGroup5"_s);
    QVERIFY(group);
    menu.fromYear()->setValue(2010);
    menu.findChild<QToolButton *>(u"SpeedButton9"_s)->click();
    QCOMPARE(previewer.count(), 1);
    QCOMPARE(previewer.last().page.name(), u"ContractorRecord"_s);
    QCOMPARE(previewer.last().page.caption(u"RecordYears"_s), u"2010年度～2011年度"_s);
    QCOMPARE(previewer.last().name.fileBase, u"業者別成績_2010年度～2011年度"_s);
    Database db;
    db.open(f.file());
    QCOMPARE(previewer.last().rows.rows, contractorRecordRows(db, {2010, 2011}).rows);
    QVERIFY(menu.isVisible()); // back after the preview

    group->button(1)->click();
    menu.findChild<QToolButton *>(u"SpeedButton9"_s)->click();
    QCOMPARE(previewer.count(), 2);
    QCOMPARE(previewer.last().page.name(), u"TopWorks"_s);
    QCOMPARE(previewer.last().page.caption(u"TopWorksYear"_s), u"2011年度"_s);
    QCOMPARE(previewer.last().rows.rowCount(), 6);
    QVERIFY2(prompter.prompts.isEmpty(), qPrintable(prompter.texts().join(u"\n"_s)));
}

// `kensa report contractor-record`: the workbook carries a bar per contractor, the CSV file
// the same lines as a plain table; the options that do not fit are refused.
void TestRecord::companionWritesTheRecordWithItsChart() {
    KENSA_REQUIRE_TOOL("unzip");
    LedgerFolder f;
    fillWorks(f);
    const QString xlsx = QDir(f.dir()).filePath(u"record.xlsx"_s);
    const QString csv = QDir(f.dir()).filePath(u"record.csv"_s);
    const KensaRun run = runKensa({u"report"_s, u"contractor-record"_s, u"--year"_s, u"2011"_s,
                                   u"--xlsx"_s, xlsx, u"--csv"_s, csv});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString()); // the chart's set-up drew no warning from the writer
    QVERIFY2(run.out.contains(u"2009年度～2011年度"_s), qPrintable(run.out));

    const XlsxBook book = readXlsx(xlsx);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.chartTitle, u"業者別の評定点の平均"_s);
    QCOMPARE(book.chartBarDirection, u"bar"_s);
    QCOMPARE(book.chartCategories,
             (QStringList{u"山田建設株式会社"_s, u"川田工務店（有）"_s, u"（業者名なし）"_s}));
    // 2009 to 2011: 山田建設's work of 2009 at 10.0 counts, 325.8 / 5 = 65.16.
    QCOMPARE(book.chartValues, (QStringList{u"65.2"_s, u"85"_s, u"50"_s}));

    const QList<QStringList> records = csvRecords(contents(csv));
    QCOMPARE(records.value(0),
             (QStringList{u"請負業者名"_s, u"工事区分"_s, u"件数"_s, u"請負金額（円）"_s,
                          u"平均点"_s, u"最低点"_s, u"最高点"_s}));
    QCOMPARE(records.size(), 1 + 12);
    QVERIFY(!QString::fromUtf8(contents(csv)).contains(u"グラフ"_s));

    // The span given: 2010 and 2011 only, 山田建設's work of 2009 out.
    const QString narrow = QDir(f.dir()).filePath(u"narrow.csv"_s);
    const KensaRun spanned = runKensa({u"report"_s, u"contractor-record"_s, u"--from"_s, u"2010"_s,
                                       u"--to"_s, u"2011"_s, u"--csv"_s, narrow});
    QVERIFY2(spanned.exitCode == 0, qPrintable(spanned.err));
    QVERIFY2(spanned.out.contains(u"2010年度～2011年度"_s), qPrintable(spanned.out));
    QCOMPARE(csvRecords(contents(narrow)).value(1).mid(0, 5),
             (QStringList{u"山田建設株式会社"_s, u"全工事"_s, u"4"_s, u"6,500,000"_s, u"79.0"_s}));

    for (const QStringList &wrong :
         {QStringList{u"report"_s, u"contractor-record"_s, u"--from"_s, u"2012"_s, u"--to"_s,
                      u"2011"_s},
          QStringList{u"report"_s, u"top-works"_s, u"--from"_s, u"2010"_s},
          QStringList{u"report"_s, u"1-1"_s, u"--to"_s, u"2011"_s}}) {
        const KensaRun refused = runKensa(wrong);
        QVERIFY2(refused.exitCode == 2, qPrintable(wrong.join(u' ') + u": "_s + refused.err));
        QVERIFY2(!refused.err.contains(u"不明なオプション"_s), qPrintable(refused.err));
    }
}

QTEST_MAIN(TestRecord)
#include "tst_record.moc"
