// Statement text, the ledger list's filter and order, and the shared-state reads.
#include "Database.h"
#include "Dialect.h"
#include "EngineError.h"
#include "ListFilter.h"
#include "SharedState.h"
#include "SqlText.h"
#include "TableDataset.h"
#include "TestSupport.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Each private slot runs as its own test; a slot ending in _data supplies the rows that the slot
// of the same name without the suffix fetches with QFETCH.
class TestStore : public QObject {
    Q_OBJECT
private slots:
    void quoting_data();
    void quoting();
    void boxValue_data();
    void boxValue();
    void statementTexts();
    void listFilter_data();
    void listFilter();
    void monthItems();
    void fiscalYear_data();
    void fiscalYear();
    void reopensAfterClose();
    void emptyResultReads();
    void datasetOrderAndLocate();
    void rosterReads();
    void engineWordsStayInTheDialects();
    void readsMatchTheDriver();
};

void TestStore::quoting_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "山田"
                           << "'山田'";
    QTest::newRow("apostrophe") << "O'Neil"
                                << "'O''Neil'";
    // Each of the two apostrophes is doubled, giving four, and the wrapping quotes add two more,
    // giving six.
    QTest::newRow("two apostrophes") << "''"
                                     << "''''''";
    QTest::newRow("empty") << ""
                           << "''";
    QTest::newRow("untrimmed") << " a "
                               << "' a '";
}

void TestStore::quoting() {
    QFETCH(QString, value);
    QFETCH(QString, quoted);
    QCOMPARE(SqlText::quote(value), quoted);
}

void TestStore::boxValue_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::newRow("apostrophe") << "O'Neil建設"
                                << "'O''Neil建設'";
    QTest::newRow("empty") << ""
                           << "' '";
    QTest::newRow("blanks only") << "  \t "
                                 << "' '";
    QTest::newRow("trimmed") << "  市道1号線 \r\n"
                             << "'市道1号線'";
    QTest::newRow("full-width spaces kept") << "　　"
                                            << "'　　'";
    QTest::newRow("full-width inside blanks") << " 　工事　 "
                                              << "'　工事　'";
}

void TestStore::boxValue() {
    QFETCH(QString, box);
    QFETCH(QString, value);
    QCOMPARE(SqlText::quoteBoxValue(box), value);
}

// A statement's two texts: the office's, exactly as the forms write it, and the engine's,
// every name bracketed and every value a bound mark.
void TestStore::statementTexts() {
    // Braces mark names, Sql::name adds a name, Sql::number adds a raw number and Sql::value adds
    // a value. The office text drops the braces and writes the value inline with its apostrophe
    // doubled. The engine text brackets every name, keeps numbers raw and replaces the value with
    // a bound mark. "4月" inside the value stays untouched in both texts.
    const Sql statement = Sql(u"UpDate {41工事成績評定点集計表} Set ") + Sql::name(u"4月"_s) +
                          Sql(u"=") + Sql::number(u"72.3"_s) + Sql(u", {表示}=") +
                          Sql::value(u"O'Neil 4月c"_s) + Sql(u" where {ID}= ") + Sql::number(1);
    QCOMPARE(statement.officeText(),
             u"UpDate 41工事成績評定点集計表 Set 4月=72.3, 表示='O''Neil 4月c' where ID= 1"_s);
    const Dialect::Rendered engine = EmbeddedDialect().render(statement);
    QCOMPARE(engine.text,
             u"UpDate [41工事成績評定点集計表] Set [4月]=72.3, [表示]=? where [ID]= 1"_s);
    // The bound values hold the original text with no doubling, one for each mark, in order.
    QCOMPARE(engine.values, QVariantList{QVariant(u"O'Neil 4月c"_s)});
    // Text only one engine needs stays out of the office's text.
    QCOMPARE((Sql(u"a") + Sql::engineText(u" NULLS FIRST"_s)).officeText(), u"a"_s);
    // Nothing but a number stands raw.
    for (const QString &notANumber : {u"2011 or 1=1"_s, u""_s, u"1e5"_s, u"."_s})
        QVERIFY_THROWS_EXCEPTION(EngineError, Sql::number(notANumber));
    // A signed decimal is accepted as a number. An empty text, an exponent, a lone dot or any
    // trailing words throw instead.
    QCOMPARE(Sql::number(u"-0.5"_s).officeText(), u"-0.5"_s);
}

// The columns are the inspector tab, the inspector name, the month-box item, the amount band and
// the office text the filter should produce. Tab 0 adds no inspector condition. Month item 12 adds
// no month condition. Band 0 gives >=0, band 1 gives >=25000000 and band 2 gives >=45000000.
void TestStore::listFilter_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("filter");
    QTest::newRow("first tab, all months")
        << 0 << "全検査員" << 12 << 0 << "年度='2011' and 請負金額>=0";
    QTest::newRow("inspector, June, 2,500")
        << 1 << "山田" << 2 << 1
        << "年度='2011' and 検査員='山田' and 受付月=6 and 請負金額>=25000000";
    QTest::newRow("apostrophe, 4,500")
        << 3 << "O'Neil" << 12 << 2 << "年度='2011' and 検査員='O''Neil' and 請負金額>=45000000";
    QTest::newRow("first tab, January")
        << 0 << "全検査員" << 9 << 0 << "年度='2011' and 受付月=1 and 請負金額>=0";
}

void TestStore::listFilter() {
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(int, month);
    QFETCH(int, band);
    QFETCH(QString, filter);
    QCOMPARE(ListFilter::build(QStringLiteral("2011"), tab, name, month, band).officeText(),
             filter);
}

void TestStore::monthItems() {
    // Items follow the fiscal year from April: item k is month 4+k until December, then wraps to
    // 1, 2, 3. Item 12 is 0, meaning every month.
    const int expected[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 0};
    for (int k = 0; k <= 12; ++k)
        QCOMPARE(ListFilter::monthOfItem(k), expected[k]);
}

// The fiscal year begins on 1 April, so January to March count toward the previous year: 15 March
// 2012 gives 2011, 1 April 2012 gives 2012.
void TestStore::fiscalYear_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("year");
    QTest::newRow("15 March 2012") << QDate(2012, 3, 15) << 2011;
    QTest::newRow("1 April 2012") << QDate(2012, 4, 1) << 2012;
    QTest::newRow("31 December") << QDate(2026, 12, 31) << 2026;
    QTest::newRow("1 January") << QDate(2027, 1, 1) << 2026;
}

void TestStore::fiscalYear() {
    QFETCH(QDate, day);
    QFETCH(int, year);
    QCOMPARE(fiscalYearOf(day), year);
}

void TestStore::reopensAfterClose() {
    LedgerFolder f;
    Database db;
    db.open(f.file());
    db.exec(Sql(u"Insert Into {21公印} ({公印種類}) VALUES ('副市長印')"));
    db.close();
    QVERIFY(!db.isOpen());
    // The next read opens the connection again with the same file.
    const auto rows = db.select(Sql(u"select {公印種類} from {21公印} order by {ID}"));
    QVERIFY(db.isOpen());
    // The fixture file already holds one seal row, so the inserted row comes second by ID.
    QCOMPARE(rows.rows.size(), 2);
    QCOMPARE(rows.rows.at(1).at(0).toString(), QStringLiteral("副市長印"));

    // A missing file is an error, not a new empty file.
    Database none;
    QVERIFY_THROWS_EXCEPTION(EngineError, none.open(f.dir() + QStringLiteral("/nothing.mdb")));
    QVERIFY(!QFile::exists(f.dir() + QStringLiteral("/nothing.mdb")));
}

// Reading a field of an empty result gives an empty text or 0 rather than throwing.
void TestStore::emptyResultReads() {
    LedgerFolder f;
    Database db;
    db.open(f.file());
    Query q(db);
    q.open(Sql(u"select * from {10工事検査台帳} where {年度}= 2011 ORDER BY {ID}"));
    QCOMPARE(q.recordCount(), 0);
    q.first();
    QCOMPARE(q.text(QStringLiteral("工事名")), QString());
    QCOMPARE(q.integer(QStringLiteral("ID")), 0);
    q.open(Sql(u"SELECT Count({検査区分}) as {A},Sum({請負金額}) as {B} FROM {10工事検査台帳} "
               u"WHERE (({合格月}>0) AND   ({年度}=2011))"));
    // Over no matching rows, Count reads as "0" while Sum is null and reads as an empty text.
    QCOMPARE(q.text(QStringLiteral("A")), QStringLiteral("0"));
    QCOMPARE(q.text(QStringLiteral("B")), QString());
    QVERIFY_THROWS_EXCEPTION(EngineError, q.open(Sql(u"select * from {99無い表}")));
}

// Cases a, b and c belong to 2011 and one case to 2012. b and c share a receipt day, but b has the
// lower ID. b has 合格年 0, while a and c have 2011 with scores 80 and 70.
void TestStore::datasetOrderAndLocate() {
    LedgerFolder f;
    const qint64 a =
        f.insertCase({{"年度", 2011}, {"受付日", "06/01"}, {"合格年", 2011}, {"評定合計", 80.0}});
    const qint64 b =
        f.insertCase({{"年度", 2011}, {"受付日", "04/10"}, {"合格年", 0}, {"評定合計", 70.0}});
    const qint64 c =
        f.insertCase({{"年度", 2011}, {"受付日", "04/10"}, {"合格年", 2011}, {"評定合計", 70.0}});
    f.insertCase({{"年度", 2012}, {"受付日", "04/01"}});
    Database db;
    db.open(f.file());
    LedgerDataset list(db);
    list.setFilter(ListFilter::build(u"2011"_s, 0, QString(), 12, 0));
    list.setFiltered(true);
    list.open();
    // Amounts are null here, so the amount condition leaves nothing.
    QCOMPARE(list.recordCount(), 0);
    // A filter without the amount condition leaves the three 2011 cases, read in ID order.
    list.setFilter(Sql(u"{年度}='2011'"));
    list.open();
    QCOMPARE(list.recordCount(), 3);
    auto ids = [&] {
        QList<qint64> out;
        for (int r = 0; r < list.recordCount(); ++r)
            out << list.value(r, QStringLiteral("ID")).toLongLong();
        return out;
    };
    QCOMPARE(ids(), (QList<qint64>{a, b, c}));
    list.setSort(ListFilter::sortColumns(2)); // 年度,受付日; ties by ID
    // Sorting by receipt day puts 04/10 first, with the tie broken by ID (b before c), and a's
    // 06/01 last.
    QCOMPARE(ids(), (QList<qint64>{b, c, a}));
    list.setSort(ListFilter::sortColumns(11)); // 合格年,評定合計
    // b comes first because its 合格年 is 0; c's 70 then sorts before a's 80.
    QCOMPARE(ids(), (QList<qint64>{b, c, a}));
    QCOMPARE(list.currentRow(), 0);
    QVERIFY(list.locateId(QString::number(a)));
    QCOMPARE(list.currentRow(), 2);
    // A failed locate leaves the current row where it was.
    QVERIFY(!list.locateId(QStringLiteral("0")));
    QCOMPARE(list.currentRow(), 2);
    // The delete removes the row from the file as well as from the list, as the count query below
    // shows.
    list.deleteCurrent();
    QCOMPARE(list.recordCount(), 2);
    QCOMPARE(
        f.scalar(QStringLiteral("select count(*) from 10工事検査台帳 where ID=%1").arg(a)).toInt(),
        0);
}

void TestStore::rosterReads() {
    LedgerFolder f;
    f.insertInspector(2011, QStringLiteral("山田"), QStringLiteral("土木"));
    f.insertInspector(2011, QStringLiteral("佐藤"), QStringLiteral("建築"));
    f.insertInspector(2011, QStringLiteral("山田"), QStringLiteral("設備"));
    f.insertInspector(2011, QStringLiteral("鈴木"), QStringLiteral("電気"));
    f.insertInspector(2012, QStringLiteral("高橋"), QStringLiteral("土木"));
    Database db;
    db.open(f.file());
    Query q(db);
    // Resetting the shared state first keeps a roster from an earlier test out of the lookups
    // below.
    shared().reset();
    shared().roster = readRoster(q, QStringLiteral("2011"));
    const Roster &s = shared().roster;
    QCOMPARE(s.count(), 4);
    // Only the 2011 rows are read, in insertion order with duplicates kept, after a leading blank
    // entry; count() excludes that blank.
    QCOMPARE(s.all.names, (QStringList{"", "山田", "佐藤", "山田", "鈴木"}));
    QCOMPARE(s.civil.count, 1);
    QCOMPARE(s.building.count, 1);
    QCOMPARE(s.equipment.names, (QStringList{"", "山田"}));
    // Duplicate names: the first one's trade; an unknown trade is in no trade list.
    QCOMPARE(TradeLookup(QStringLiteral("山田")), QStringLiteral("土木"));
    QCOMPARE(TradeLookup(QStringLiteral("鈴木")), QStringLiteral("電気"));
    // 高橋 belongs only to 2012, so he is absent from the 2011 roster, just as the empty name is.
    QCOMPARE(TradeLookup(QStringLiteral("高橋")), QStringLiteral("未定義"));
    QCOMPARE(TradeLookup(QString()), QStringLiteral("未定義"));
    QCOMPARE(readNumbering(q).receiptStartNo,
             f.scalar(QStringLiteral("select 収受開始番号 from 22諸定義")).toLongLong());
}

// The program reads the embedded file through the engine's own interface: every kind of
// value (none, whole, real, text, empty text, bytes, a text in an integer column of an untyped
// table) comes back with the type and value the driver gives, and so do the column names.
void TestStore::readsMatchTheDriver() {
    EMBEDDED_FILE_ONLY("the server is read through its driver");
    LedgerFolder f;
    Database db;
    db.open(f.file());
    // Column d has no declared type and takes any value, and the INTEGER column a keeps '12,345'
    // as text because it cannot be converted.
    db.execNative(u"CREATE TABLE odd (a INTEGER, b TEXT, c REAL, d)"_s);
    db.execNative(u"INSERT INTO odd VALUES (NULL, NULL, NULL, NULL), (1, 'x', 1.5, 2), "
                  u"('12,345', '', -0.0, 'z'), (9223372036854775807, X'00ff', 1e300, 2.5)"_s);
    const QString query = u"SELECT a, b AS 名前, c, d, a + 1 FROM odd ORDER BY rowid"_s;
    const Rows mine = db.selectNative(query);

    // A plain driver query on the same connection is the reference: each cell must match in type,
    // nullness and value, and the where text names the failing row and column.
    QSqlQuery driver(db.connection());
    QVERIFY(driver.exec(query));
    QStringList columns;
    for (int c = 0; c < driver.record().count(); ++c)
        columns << driver.record().fieldName(c);
    QCOMPARE(mine.columns, columns);
    int r = 0;
    while (driver.next()) {
        QVERIFY(r < mine.rows.size());
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant expected = driver.value(c);
            const QVariant got = mine.rows.at(r).at(c);
            const QByteArray where = QByteArray::number(r) + "," + QByteArray::number(c);
            QVERIFY2(got.metaType() == expected.metaType(), where.constData());
            QVERIFY2(got.isNull() == expected.isNull(), where.constData());
            QVERIFY2(got == expected, where.constData());
        }
        ++r;
    }
    // Equal row counts in both directions catch extra rows in either result.
    QCOMPARE(r, mine.rows.size());
    db.execNative(u"DROP TABLE odd"_s);
}

// The test runs without a GUI application; the moc include only needs the class declaration, so
// the definition after it still compiles.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"

// What differs between the engines lives in the dialects and the schema definition: an
// engine's words anywhere else would tie the program to that engine again. Compiler
// built-ins and long double would tie it to one compiler.
void TestStore::engineWordsStayInTheDialects() {
    // Checking for a known file guards against an unset or wrong variable, which would otherwise
    // scan the wrong tree.
    const QDir source(qEnvironmentVariable("KENSA_SOURCE_DIR"));
    QVERIFY2(source.exists(u"store/Dialect.h"_s), qPrintable(source.path()));
    static const QRegularExpression engineWords(
        uR"(sqlite_|PRAGMA|VACUUM|rowid|typeof|BEGIN IMMEDIATE)"_s);
    static const QRegularExpression compilerWords(uR"(__builtin_|long double)"_s);
    // Only these three files may contain engine words; compiler words are checked in every file,
    // these included.
    const QStringList dialectFiles{u"store/EmbeddedDialect.cpp"_s, u"store/PostgresDialect.cpp"_s,
                                   u"store/Schema.cpp"_s};
    QStringList found;
    int files = 0;
    for (const QString &dir : {u"app"_s, u"assist"_s, u"bench"_s, u"ledger"_s, u"legacy"_s,
                               u"master"_s, u"reports"_s, u"store"_s, u"tools"_s, u"ui"_s}) {
        QDirIterator it(source.filePath(dir), {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = source.relativeFilePath(path);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            ++files;
            if (!dialectFiles.contains(name) && text.contains(engineWords))
                found << name + u": "_s + engineWords.match(text).captured();
            if (text.contains(compilerWords))
                found << name + u": "_s + compilerWords.match(text).captured();
        }
    }
    // A lower bound on the number of scanned files keeps an empty or misplaced tree from passing
    // with nothing found.
    QVERIFY(files > 100);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}
