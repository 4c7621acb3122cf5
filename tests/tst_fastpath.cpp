// The fast path of the report runs against the per-statement path that defines the forms:
// every form and scope on odd ledgers must leave the same report table, cell for cell.
#include "Database.h"
#include "EngineError.h"
#include "Figures.h"
#include "PathCheck.h"
#include "Schema.h"
#include "SharedState.h"
#include "SyntheticOffice.h"
#include "TestSupport.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both paths of every run of the print menu on the file; a difference fails the test with
// the first row that differs.
void compareAllRuns(Database &db, const QString &year) {
    Query temp(db);
    const Roster roster = readRoster(temp, year);
    const QList<RunSpec> runs = allMenuRuns(roster);
    QVERIFY(runs.size() > 10);
    for (const RunSpec &run : runs) {
        const QString name = run.nameParts().join(u' ');
        const RunOutcome reference = runAndRead(db, year, roster, run, FigurePath::PerStatement);
        const RunOutcome fast = runAndRead(db, year, roster, run, FigurePath::Fast);
        QVERIFY2(fast.failure == reference.failure,
                 qPrintable(name + u": "_s + fast.failure + u" / "_s + reference.failure));
        QCOMPARE(fast.progress, reference.progress);
        for (int i = 0; i < std::max(fast.table.size(), reference.table.size()); ++i)
            QVERIFY2(fast.table.value(i) == reference.table.value(i),
                     qPrintable(name + u" row %1\nfast      "_s.arg(i + 1) + fast.table.value(i) +
                                u"\nreference "_s + reference.table.value(i)));
        QCOMPARE(fast.engineStatements, 0);
    }
}

// The ledger table made again without STRICT, as a file converted elsewhere may have it:
// then a column takes whatever is stored in it.
void makeLedgerLoose(const LedgerFolder &f) {
    const Schema::Table *ledger = Schema::table(Schema::LedgerTable);
    QString create = Schema::createTableStatement(*ledger);
    create.chop(u" STRICT"_s.size());
    f.exec(u"DROP TABLE 10工事検査台帳"_s);
    f.exec(create);
}

} // namespace

class TestFastPath : public QObject {
    Q_OBJECT

private slots:
    void randomLedgers_data();
    void randomLedgers();
    void fixedCases_data();
    void fixedCases();
    void overflowFailsAlike();
    void failureKeepsRowsWritten_data();
    void failureKeepsRowsWritten();
    void otherStatementsGoToTheEngine();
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
    QTest::addColumn<bool>("loose");
    QTest::addColumn<QStringList>("cases");

    // Scores on and beside the bounds of the ranks and bands, below zero and NULL.
    QStringList bounds;
    for (const char *score :
         {"100", "99.95", "85", "84.95", "70", "69.9", "50", "49.99", "35", "0", "-0.1", "NULL"})
        bounds << u"2011, 4, '完成検査', '土木', '土木', '山田', 100, "_s + QLatin1String(score);
    QTest::newRow("score bounds") << false << bounds;

    // A file without STRICT tables holds what it was given: texts in numeric columns (a text
    // is greater than any number, so 'x' counts as passed but in no month), fractions where
    // whole numbers belong, numbers in text columns, blobs.
    QTest::newRow("loose file")
        << true
        << QStringList{u"2011, 'x', '完成検査', '土木', '土木', '山田', 100, 80"_s,
                       u"2011, 4.0, '完成検査', '土木', '土木', '山田', 100.5, 80"_s,
                       u"2011, '4', '完成検査', '土木', '土木', '山田', '200', '70.5'"_s,
                       u"2011, 5, '完成検査', 7, '土木', '山田', 300, 'abc'"_s,
                       u"2011, 5, x'00', '土木', '土木', '山田', 400, 90"_s,
                       u"2011, 6, '完成検査', '土木', '土木', '山田', '12abc', 60"_s,
                       u"2011, 6, '清算出来高検査', '建築', '建築', 5, 500, 50"_s,
                       u"'2011', 7, '完成検査', '土木', '土木', '山田', 600, 40"_s};

    // Apostrophes, trailing blanks and full-width blanks are all part of a name.
    QTest::newRow("names") << false
                           << QStringList{
                                  u"2011, 4, '完成検査', '土木', '土木', 'O''Neil', 100, 90"_s,
                                  u"2011, 4, '完成検査', '土木', '土木', '山田 ', 200, 80"_s,
                                  u"2011, 4, '完成検査', '土木', '土木', '山田　', 300, 70"_s,
                                  u"2011, 4, '完成検査', '土木', '土木', '', 400, 60"_s,
                                  u"2011, 4, '完成検査', '土木', '土木', NULL, 500, 50"_s};
}

// Cases found by the random ledgers, or written to show one rule of the engine.
void TestFastPath::fixedCases() {
    QFETCH(bool, loose);
    QFETCH(QStringList, cases);
    LedgerFolder f;
    if (loose)
        makeLedgerLoose(f);
    f.insertInspector(2011, u"山田"_s, u"土木"_s, 1);
    f.insertInspector(2011, u"O'Neil"_s, u"建築"_s, 2);
    f.insertInspector(2011, u"山田 "_s, u"設備"_s, 3);
    for (const QString &values : cases)
        f.exec(u"INSERT INTO 10工事検査台帳 (年度, 合格月, 検査区分, 工事区分, 職種区分, 検査員, "
               u"請負金額, 評定合計) VALUES ("_s +
               values + u')');
    Database db;
    db.open(f.file());
    compareAllRuns(db, u"2011"_s);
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
    QTest::newRow("fast") << FigurePath::Fast;
    QTest::newRow("per statement") << FigurePath::PerStatement;
}

// A run that fails half-way leaves the rows it wrote, committed: another connection sees
// them, and the file is free for the next writer.
void TestFastPath::failureKeepsRowsWritten() {
    QFETCH(FigurePath, path);
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s, 1);
    f.insertInspector(2011, u"鈴木"_s, u"建築"_s, 2);
    f.exec(u"CREATE TRIGGER refuse BEFORE INSERT ON 様式2：月別検査調書 "
           u"WHEN NEW.検査員 = '鈴木' BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s);
    Database db;
    db.open(f.file());
    Query temp(db);
    const Roster roster = readRoster(temp, u"2011"_s);
    RunSpec run;
    run.formKey = u"1-2"_s;
    const RunOutcome outcome = runAndRead(db, u"2011"_s, roster, run, path);
    QVERIFY2(outcome.failure.contains(u"disk is full"_s), qPrintable(outcome.failure));
    QCOMPARE(f.rows(u"SELECT 検査員, 職種区分 FROM 様式2：月別検査調書 ORDER BY rowid"_s),
             QList<QStringList>({{u"山田"_s, u"土木"_s}, {u"土木"_s, u"小計"_s}}));
    f.exec(u"DELETE FROM 様式2：月別検査調書"_s);
}

// A statement of another shape is answered by the engine, and counted.
void TestFastPath::otherStatementsGoToTheEngine() {
    LedgerFolder f;
    f.exec(u"INSERT INTO 10工事検査台帳 (年度, 合格月, 検査区分) VALUES (2011, 4, '完成検査')"_s);
    f.exec(u"INSERT INTO 10工事検査台帳 (年度, 合格月, 検査区分) VALUES (2012, 5, '完成検査')"_s);
    Database db;
    db.open(f.file());
    Query temp(db);
    MemoryFigures figures(db, temp, u"2011"_s);
    const QString count = u"SELECT Count(検査区分) as A FROM 10工事検査台帳 "_s;
    QCOMPARE(figures.read(count + u"WHERE ((合格月>0) AND (年度=2011))"_s, {u"A"_s}),
             QStringList{u"1"_s});
    QCOMPARE(figures.engineStatements(), 0);
    const struct {
        QString where;
        QString expected;
    } others[] = {
        {u"WHERE ((合格月>0))"_s, u"2"_s},                 // every year
        {u"WHERE ((合格月>0) AND (年度=2012))"_s, u"1"_s}, // another year
        {u"WHERE ((合格月=4) OR (年度=2012))"_s, u"2"_s},  // OR
        {u"WHERE ((合格月 IS NOT NULL) AND (年度=2011))"_s, u"1"_s},
    };
    for (const auto &other : others)
        QCOMPARE(figures.read(count + other.where, {u"A"_s}), QStringList{other.expected});
    QCOMPARE(figures.engineStatements(), 4);
    QVERIFY_THROWS_EXCEPTION(EngineError, figures.read(count + u"WHERE ((年度=2011))"_s, {u"B"_s}));
}

// The companion's benchmark in its quick form: both paths on a small odd office, identity
// only (never time).
void TestFastPath::benchQuick() {
    QProcess kensa;
    kensa.start(qEnvironmentVariable("KENSA_BIN"), {u"bench"_s, u"--quick"_s});
    QVERIFY(kensa.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(kensa.readAllStandardOutput());
    QCOMPARE(kensa.exitCode(), 0);
    QVERIFY2(!out.contains(u"NO"_s), qPrintable(out));
    QVERIFY2(out.count(u"yes"_s) > 30, qPrintable(out));
    QCOMPARE(QString::fromLocal8Bit(kensa.readAllStandardError()), QString());
}

QTEST_MAIN(TestFastPath)
#include "tst_fastpath.moc"
