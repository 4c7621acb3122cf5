// The fast path of the report runs against the per-statement path that defines the forms:
// every form and scope on odd ledgers must leave the same report table, cell for cell.
#include "Database.h"
#include "EngineError.h"
#include "Figures.h"
#include "PathCheck.h"
#include "ReportTestSupport.h"
#include "Schema.h"
#include "SharedState.h"
#include "SyntheticOffice.h"
#include "TestSupport.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both paths of every run of the print menu on the file. Their figures must agree statement
// by statement and their tables cell by cell (a fraction within 1e-9 of its size: the engine
// adds up doubles, the program adds up exactly); the fast path sends no counting statement to
// the engine.
void compareAllRuns(Database &db, const QString &year) {
    Query temp(db);
    const Roster roster = readRoster(temp, year);
    const QList<RunSpec> runs = allMenuRuns(roster);
    QVERIFY(runs.size() > 10);
    for (const RunSpec &run : runs) {
        const QString name = run.nameParts().join(u' ');
        const RunOutcome reference = runAndRead(db, year, roster, run, FigurePath::PerStatement);
        const RunOutcome fast = runAndRead(db, year, roster, run, FigurePath::Fast);
        [&] {
            QVERIFY2(fast.failure == reference.failure,
                     qPrintable(name + u": "_s + fast.failure + u" / "_s + reference.failure));
            QCOMPARE(fast.progress, reference.progress);
            const FigureComparison figures = compareFigures(reference, fast);
            QVERIFY2(figures.ok(), qPrintable(name + u": "_s + figures.firstDifference));
            const int row = fast.firstDifferentRow(reference);
            QVERIFY2(row == 0, qPrintable(name + u" row %1\nfast      "_s.arg(row) +
                                          fast.table.value(row - 1) + u"\nreference "_s +
                                          reference.table.value(row - 1)));
            QCOMPARE(fast.countingStatements, 0);
            if (reference.failure.isEmpty())
                QCOMPARE(reference.countingStatements, int(reference.figures.size()));
        }();
        if (QTest::currentTestFailed())
            return;
    }
}

// The ledger table made again without STRICT, as a file converted elsewhere may have it:
// then a column takes whatever is stored in it.
void makeLedgerLoose(const LedgerFolder &f) {
    Database db;
    db.open(f.file());
    const Schema::Table *ledger = Schema::table(Schema::LedgerTable);
    QString create = db.dialect().createTable(*ledger).first();
    create.chop(u" STRICT"_s.size());
    db.execNative(u"DROP TABLE [10工事検査台帳]"_s);
    db.execNative(create);
}

void insertCases(const LedgerFolder &f, const QStringList &cases) {
    for (const QString &values : cases)
        f.exec(u"INSERT INTO 10工事検査台帳 (年度, 合格月, 検査区分, 工事区分, 職種区分, 検査員, "
               u"請負金額, 評定合計) VALUES ("_s +
               values + u')');
}

} // namespace

class TestFastPath : public QObject {
    Q_OBJECT

private slots:
    void randomLedgers_data();
    void randomLedgers();
    void fixedCases_data();
    void fixedCases();
    void sumsAreExact();
    void oddValuesStopTheRun_data();
    void oddValuesStopTheRun();
    void overflowFailsAlike();
    void failureKeepsRowsWritten_data();
    void failureKeepsRowsWritten();
    void statementsOfTheYearOnly();
    void benchQuick();
};

void TestFastPath::randomLedgers_data() {
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : {1u, 2u, 3u, 4u})
        QTest::newRow(qPrintable(u"seed %1"_s.arg(seed))) << seed;
}

// Small offices with every odd value a file may hold: blank, empty, NULL and unknown
// classes, quotes and trailing blanks in sections and names, inspectors off the roster,
// pass months 0 to 13 and NULL, zero and NULL scores, amounts up to 999,999,999,999 yen.
void TestFastPath::randomLedgers() {
    QFETCH(quint64, seed);
    LedgerFolder f;
    Database db;
    db.open(f.file());
    SyntheticOffice office;
    office.years = 2;
    office.casesPerYear = 90;
    office.inspectors = 5;
    office.sections = 6;
    office.seed = seed;
    office.oddValues = true;
    office.write(db);
    compareAllRuns(db, QString::number(office.lastYear));
}

void TestFastPath::fixedCases_data() {
    QTest::addColumn<QStringList>("cases");

    // Scores on and beside the bounds of the ranks and bands, below zero and NULL.
    QStringList bounds;
    for (const char *score :
         {"100", "99.95", "85", "84.95", "70", "69.9", "50", "49.99", "35", "0", "-0.1", "NULL"})
        bounds << u"2011, 4, '完成検査', '土木', '土木', '山田', 100, "_s + QLatin1String(score);
    QTest::newRow("score bounds") << bounds;

    // Apostrophes, trailing blanks and full-width blanks are all part of a name.
    QTest::newRow("names") << QStringList{
        u"2011, 4, '完成検査', '土木', '土木', 'O''Neil', 100, 90"_s,
        u"2011, 4, '完成検査', '土木', '土木', '山田 ', 200, 80"_s,
        u"2011, 4, '完成検査', '土木', '土木', '山田　', 300, 70"_s,
        u"2011, 4, '完成検査', '土木', '土木', '', 400, 60"_s,
        u"2011, 4, '完成検査', '土木', '土木', NULL, 500, 50"_s};
}

// Cases found by the random ledgers, or written to show one rule.
void TestFastPath::fixedCases() {
    QFETCH(QStringList, cases);
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s, 1);
    f.insertInspector(2011, u"O'Neil"_s, u"建築"_s, 2);
    f.insertInspector(2011, u"山田 "_s, u"設備"_s, 3);
    insertCases(f, cases);
    Database db;
    db.open(f.file());
    compareAllRuns(db, u"2011"_s);
}

// 41.8 and 76.1 add up to 117.9. The engine adds the two doubles up to 117.89999999999999
// and stores that; the program adds up ten-thousandths and stores the double nearest to
// 117.9. Both print 117.9, and the averages 58.95 as 59.0, the engine's 58.949999999999996
// included (a value prints by its first fifteen digits).
void TestFastPath::sumsAreExact() {
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s, 1);
    insertCases(f, {u"2011, 5, '完成検査', '土木', '土木', '山田', 100, 41.8"_s,
                    u"2011, 5, '完成検査', '土木', '土木', '山田', 100, 76.1"_s});
    Database db;
    db.open(f.file());
    Query temp(db);
    const Roster roster = readRoster(temp, u"2011"_s);
    const RunSpec run = gradingRun(GradingScope::AllWorks);
    const RunOutcome fast = runAndRead(db, u"2011"_s, roster, run, FigurePath::Fast);
    const RunOutcome reference = runAndRead(db, u"2011"_s, roster, run, FigurePath::PerStatement);
    // The sum and the average of every graded case passed in May: rows 16 and 18.
    QCOMPARE(fast.rows.value(15, u"5月"_s).toDouble(), 117.9);
    QCOMPARE(reference.rows.value(15, u"5月"_s).toDouble(), 41.8 + 76.1);
    QVERIFY(41.8 + 76.1 != 117.9);
    QCOMPARE(fast.rows.value(17, u"5月"_s).toDouble(), 59.0);
    QCOMPARE(reference.rows.value(17, u"5月"_s).toDouble(), 59.0);
    QVERIFY(compareFigures(reference, fast).ok());
    QVERIFY(fast.sameResultAs(reference));
}

void TestFastPath::oddValuesStopTheRun_data() {
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("failure");
    const QString fix = u"\r台帳のこの件を直してから集計してください。"_s;
    QTest::newRow("a text as pass month")
        << u"2011, 'x', '完成検査', '土木', '土木', '山田', 100, 80"_s << u"1-1"_s
        << u"ID 2 の合格月（x）は数値ではありません。"_s + fix;
    QTest::newRow("an amount with separators")
        << u"2011, 4, '完成検査', '土木', '土木', '山田', '12,345,000', 80"_s << u"1-2"_s
        << u"ID 2 の請負金額（12,345,000）は数値ではありません。"_s + fix;
    QTest::newRow("a fraction of a yen")
        << u"2011, 4, '完成検査', '土木', '土木', '山田', 100.5, 80"_s << u"1-3"_s
        << u"ID 2 の請負金額（100.5）は整数ではありません。"_s + fix;
    QTest::newRow("a text as score")
        << u"2011, 4, '完成検査', '土木', '土木', '山田', 100, 'abc'"_s << u"2-1"_s
        << u"ID 2 の評定合計（abc）は数値ではありません。"_s + fix;
    QTest::newRow("a score of five decimals")
        << u"2011, 4, '完成検査', '土木', '土木', '山田', 100, 80.12345"_s << u"2-1"_s
        << u"ID 2 の評定合計（80.12345）は小数第4位までの数値ではありません。"_s + fix;
}

// A file without STRICT tables holds what it was given. A value that is not of its
// column's type is not taken at its word (the engine would count a text in 合格月 as
// passed, add up '12,345,000' as 12 yen): the run stops, naming the case and the column.
void TestFastPath::oddValuesStopTheRun() {
    EMBEDDED_FILE_ONLY("a server's columns hold values of their own type alone");
    QFETCH(QString, values);
    QFETCH(QString, form);
    QFETCH(QString, failure);
    LedgerFolder f;
    makeLedgerLoose(f);
    f.insertInspector(2011, u"山田"_s, u"土木"_s, 1);
    insertCases(f, {u"2011, 4, '完成検査', '土木', '土木', '山田', 100, 80"_s, values});
    Database db;
    db.open(f.file());
    Query temp(db);
    const Roster roster = readRoster(temp, u"2011"_s);
    RunSpec run;
    run.formKey = form;
    QCOMPARE(runAndRead(db, u"2011"_s, roster, run, FigurePath::Fast).failure, failure);
}
// An amount beyond the ledger's bound (a file written elsewhere may hold one) stops every
// form that adds up amounts, on both paths alike, naming the case, before anything is
// written.
void TestFastPath::overflowFailsAlike() {
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s, 1);
    for (int i = 0; i < 2; ++i)
        f.exec(u"INSERT INTO 10工事検査台帳 (年度, 合格月, 検査区分, 工事区分, 職種区分, 検査員, "
               u"請負金額) VALUES (2011, 4, '完成検査', '土木', '土木', '山田', "
               u"9223372036854775807)"_s);
    Database db;
    db.open(f.file());
    Query temp(db);
    const Roster roster = readRoster(temp, u"2011"_s);
    RunSpec run;
    run.formKey = u"1-2"_s;
    const RunOutcome reference = runAndRead(db, u"2011"_s, roster, run, FigurePath::PerStatement);
    const RunOutcome fast = runAndRead(db, u"2011"_s, roster, run, FigurePath::Fast);
    QCOMPARE(reference.failure,
             u"ID 1 の請負金額（9,223,372,036,854,775,807 円）は、集計できる上限の "
             u"999,999,999,999 円を超えています。\r台帳のこの件を直してから集計してください。"_s);
    QCOMPARE(fast.failure, reference.failure);
    QCOMPARE(fast.table, QStringList());
    QCOMPARE(fast.progress, QStringList());
    // Forms that add up no amount run as usual.
    run.formKey = u"1-1"_s;
    QCOMPARE(runAndRead(db, u"2011"_s, roster, run, FigurePath::Fast).failure, QString());
}

void TestFastPath::failureKeepsRowsWritten_data() {
    QTest::addColumn<FigurePath>("path");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("refused"); // the condition on the refused row
    QTest::addColumn<QStringList>("written");

    const QString form1_2 = u"様式2：月別検査調書"_s;
    const QStringList before1_2{u"山田/土木"_s, u"土木/小計"_s};
    // Form 3-1's rows go to the table many to a statement on the fast path.
    const QString form3_1 = u"31部署別集計表"_s;
    const QStringList before3_1{u"全検査員/A課"_s, u"全検査員/B課"_s, u"全検査員/C課"_s};
    for (const auto &[name, path] : {std::pair{"fast", FigurePath::Fast},
                                     std::pair{"per statement", FigurePath::PerStatement}}) {
        QTest::addRow("1-2 %s", name)
            << path << u"1-2"_s << form1_2 << u"NEW.検査員 = '鈴木'"_s << before1_2;
        QTest::addRow("3-1 %s", name)
            << path << u"3-1"_s << form3_1 << u"NEW.担当課 = 'D課'"_s << before3_1;
    }
}

// A run that fails half-way leaves the rows it wrote before the refused one, committed:
// another connection sees them, and the file is free for the next writer.
void TestFastPath::failureKeepsRowsWritten() {
    QFETCH(FigurePath, path);
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QString, refused);
    QFETCH(QStringList, written);
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s, 1);
    f.insertInspector(2011, u"鈴木"_s, u"建築"_s, 2);
    for (const QString &section : {u"A課"_s, u"B課"_s, u"C課"_s, u"D課"_s, u"E課"_s})
        f.exec(u"INSERT INTO 10工事検査台帳 (年度, 合格月, 検査区分, 担当課, 請負金額) "
               u"VALUES (2011, 5, '完成検査', '"_s +
               section + u"', 1000)"_s);
    Database db;
    db.open(f.file());
    refuseWrites(db, u"BEFORE INSERT ON "_s + table, refused, u"disk is full"_s);
    Query temp(db);
    const Roster roster = readRoster(temp, u"2011"_s);
    RunSpec run;
    run.formKey = form;
    const RunOutcome outcome = runAndRead(db, u"2011"_s, roster, run, path);
    QVERIFY2(outcome.failure.contains(u"disk is full"_s), qPrintable(outcome.failure));
    const ReportRows rows = readTable(db, table);
    const QString second = form == u"3-1"_s ? u"担当課"_s : u"職種区分"_s;
    QStringList got;
    for (int r = 0; r < rows.rowCount(); ++r)
        got << rows.value(r, u"検査員"_s).toString() + u'/' + rows.value(r, second).toString();
    QCOMPARE(got, written);
    execFixture(db, u"DELETE FROM "_s + table);
}

// The fast path holds the cases of one fiscal year: a statement of another year, or of no
// year, is a fault of the program and never answered from them.
void TestFastPath::statementsOfTheYearOnly() {
    LedgerFolder f;
    f.exec(u"INSERT INTO 10工事検査台帳 (年度, 合格月, 検査区分) VALUES (2011, 4, '完成検査')"_s);
    f.exec(u"INSERT INTO 10工事検査台帳 (年度, 合格月, 検査区分) VALUES (2012, 5, '完成検査')"_s);
    Database db;
    db.open(f.file());
    MemoryFigures figures(db, u"2011"_s);
    using namespace Counting;
    const Select count{{Aggregate::Count, u"検査区分"_s, u"A"_s}};
    const Condition passed = compare(u"WHERE (("_s, u"合格月"_s, Op::Gt, 0);
    const Statement ofTheYear =
        count + passed + compare(u" AND ("_s, u"年度"_s, Op::Eq, u"2011"_s, u"))"_s);
    QCOMPARE(
        ofTheYear.text(),
        u"SELECT Count(検査区分) as A FROM 10工事検査台帳 WHERE ((合格月>0) AND (年度=2011))"_s);
    QCOMPARE(figures.read(ofTheYear).first().text(), u"1"_s);
    QCOMPARE(figures.caseReads(), 1); // 年度, 合格月 and 検査区分, read together once
    QVERIFY_THROWS_EXCEPTION(
        std::logic_error,
        figures.read(count + passed + compare(u" AND ("_s, u"年度"_s, Op::Eq, u"2012"_s)));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, figures.read(count + passed + close(u")"_s)));
}

// The companion's benchmark in its quick form: both paths on a small odd office, identity
// only (never time).
void TestFastPath::benchQuick() {
    QProcess kensa;
    kensa.start(qEnvironmentVariable("KENSA_BIN"), {u"bench"_s, u"--quick"_s});
    QVERIFY(kensa.waitForFinished(120000));
    const QString out = QString::fromUtf8(kensa.readAllStandardOutput());
    QCOMPARE(kensa.exitCode(), 0);
    QVERIFY2(!out.contains(u"NO"_s), qPrintable(out));
    QVERIFY2(out.count(u"yes"_s) > 30, qPrintable(out));
    QCOMPARE(QString::fromUtf8(kensa.readAllStandardError()), QString());
}

QTEST_MAIN(TestFastPath)
#include "tst_fastpath.moc"
