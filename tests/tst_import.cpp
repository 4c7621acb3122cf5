// Bringing an office's old Access file over: the copy with its checks on rows in the shapes
// the Access reader yields, the refusals that leave the folder as it was, the new file in
// the program, and the old file recognised by the desktop program and the companion.
#include "Database.h"
#include "EngineError.h"
#include "EntryBoxes.h"
#include "ImportSummary.h"
#include "LedgerWindow.h"
#include "LedgerWrites.h"
#include "LegacyFile.h"
#include "LegacyImport.h"
#include "MdbReader.h"
#include "Schema.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The ledger table's name, used for lookups in the memory source and in the checks.
const QString Ledger = u"10工事検査台帳"_s;
// The inspector roster's table name.
const QString Inspectors = u"20検査員"_s;

// An old file held in memory, in the shapes the Access reader yields.
class MemorySource : public LegacySource {
public:
    // Rows hold their values by column position, so columns and every row must change together, as
    // the helpers below do.
    struct Table {
        QString name;
        QList<LegacyColumn> columns;
        QList<QVariantList> rows;
    };
    QList<Table> tables;
    // Set by release(). The in-place tests show that the import calls it once the checks agree,
    // and that it stays false when they differ.
    bool released = false;
    // The table whose last row a second read no longer sees, as if the file had changed
    // while it was copied.
    QString shortOnSecondRead;

    QString formatName() const override { return u"Jet 4"_s; }
    QStringList tableNames() override {
        QStringList names;
        for (const Table &t : tables)
            names.append(t.name);
        return names;
    }
    QList<LegacyColumn> columns(const QString &name) override { return table(name).columns; }
    // Counts the reads of each table. From the second read of shortOnSecondRead onward, the last
    // row is left out. The roster has 3 rows: the copy is made from a read of 3, and a later read
    // of 2 gives the check "行数 2|3".
    void readRows(const QString &name,
                  const std::function<void(const QVariantList &)> &row) override {
        const Table &t = table(name);
        const bool shorter = ++m_reads[name] > 1 && name == shortOnSecondRead;
        for (int r = 0; r < t.rows.size() - (shorter ? 1 : 0); ++r)
            row(t.rows.at(r));
    }
    void release() override { released = true; }

    // Finds the first table with that name by linear search, and throws the engine's own error
    // type when there is none.
    Table &table(const QString &name) {
        for (Table &t : tables) {
            if (t.name == name)
                return t;
        }
        throw EngineError(u"no table "_s + name);
    }
    int column(const QString &tableName, const QString &name) {
        const QList<LegacyColumn> &columns = table(tableName).columns;
        for (int i = 0; i < columns.size(); ++i) {
            if (columns.at(i).name == name)
                return i;
        }
        throw EngineError(u"no column "_s + name);
    }
    // Orders values by the table's columns. A column missing from the map gets a null QVariant,
    // and map keys that are not columns are ignored, which is how a row without an ID is made
    // below.
    void addRow(const QString &tableName, const QVariantMap &values) {
        Table &t = table(tableName);
        QVariantList row;
        for (const LegacyColumn &c : t.columns)
            row.append(values.value(c.name));
        t.rows.append(row);
    }
    // Sets a value of the row with that ID, and the column's type in the file.
    void set(const QString &tableName, qint64 id, const QString &name, const QVariant &value,
             JetType type) {
        Table &t = table(tableName);
        const int idColumn = column(tableName, u"ID"_s);
        const int at = column(tableName, name);
        t.columns[at].type = type;
        for (QVariantList &row : t.rows) {
            if (row.at(idColumn).toLongLong() == id)
                row[at] = value;
        }
    }
    // Adds the column at the end, with the same value in every existing row.
    void addColumn(const QString &tableName, const LegacyColumn &column, const QVariant &value) {
        Table &t = table(tableName);
        t.columns.append(column);
        for (QVariantList &row : t.rows)
            row.append(value);
    }
    // Removes the cell at the same position from the columns and from each row, keeping them
    // aligned.
    void dropColumn(const QString &tableName, const QString &name) {
        const int at = column(tableName, name);
        Table &t = table(tableName);
        t.columns.removeAt(at);
        for (QVariantList &row : t.rows)
            row.removeAt(at);
    }
    void dropTable(const QString &name) {
        tables.removeIf([&](const Table &t) { return t.name == name; });
    }

private:
    // Read counts per table name, used only by readRows.
    QMap<QString, int> m_reads;
};

using Mutation = std::function<void(MemorySource &)>;

// JetCurrency counts ten-thousandths of a unit, so yen(12345000) stores 123450000000, and
// currencyText shows that 180000 prints as 18.0000.
QVariant yen(qint64 amount) {
    return QVariant::fromValue(JetCurrency{amount * 10000});
}

// Case 3 gets receipt 工検0103 and dispatch 工検発0203, each padded to four digits. Columns not listed
// stay NULL when the row is added.
QVariantMap ledgerCase(qint64 id, qint64 year, const QString &name, qint64 amount,
                       const QVariant &score) {
    return {{u"ID"_s, id},
            {u"受付番号"_s, u"工検%1"_s.arg(100 + id, 4, 10, QLatin1Char('0'))},
            {u"発送番号"_s, u"工検発%1"_s.arg(200 + id, 4, 10, QLatin1Char('0'))},
            {u"受付日"_s, u"04/05"_s},
            {u"受付月"_s, qint64(4)},
            {u"工事名"_s, name},
            {u"請負業者名"_s, u"市川建設"_s},
            {u"業種名称"_s, u"土木一式工事"_s},
            {u"請負金額"_s, yen(amount)},
            {u"工期自"_s, u"H23/04/01"_s},
            {u"工期至"_s, u"H23/09/30"_s},
            {u"担当局"_s, u" "_s},
            {u"担当部"_s, u" "_s},
            {u"担当課"_s, u"道路課"_s},
            {u"監督員"_s, u"田中"_s},
            {u"評定合計"_s, score},
            {u"年度"_s, year},
            {u"合格年"_s, qint64(0)},
            {u"合格月"_s, qint64(0)},
            {u"検査員"_s, u"山田"_s},
            {u"職種区分"_s, u"土木"_s},
            {u"契約区分"_s, u"契約依頼"_s},
            {u"検査区分"_s, u"完成検査"_s},
            {u"工事区分"_s, u"土木"_s},
            {u"件名"_s, u"完成検査等"_s},
            {u"公印種類"_s, u"市長印"_s},
            {u"件数"_s, qint64(1)},
            {u"押印数"_s, qint64(2)},
            {u"財務チェック"_s, u"×"_s}};
}

// The column types an office's file declares: long keys, currency amounts, doubles for
// the scores, 16-bit integers, texts.
JetType legacyType(const Schema::Column &column) {
    // The amount is Currency whatever the schema type is. Other columns take their type from the
    // schema, and Text falls through to the final return.
    if (column.name == u"請負金額"_s)
        return JetType::Currency;
    switch (column.type) {
    case Schema::ColumnType::Key:
    case Schema::ColumnType::FixedKey:
        return JetType::Long;
    case Schema::ColumnType::Integer:
        return JetType::Integer;
    case Schema::ColumnType::Real:
        return JetType::Double;
    case Schema::ColumnType::Text:
        break;
    }
    return JetType::Text;
}

// An office's file: two fiscal years of cases with a gap in the numbering (case 6 was
// deleted), its roster, seals and numbering, a stale report row, the eighteen rows of the
// grading table with the office's own labels, and a column of its own.
MemorySource officeFile() {
    // Every schema table is created with these legacy types and no rows, then the rows are filled
    // in table by table.
    MemorySource s;
    for (const Schema::Table &t : Schema::tables()) {
        MemorySource::Table table{t.name, {}, {}};
        for (const Schema::Column &c : t.columns)
            table.columns.append({c.name, legacyType(c)});
        s.tables.append(table);
    }
    // Case 3 is the only 2010 case and the only one with an inspection date. It passed in June
    // 2010.
    QVariantMap passed = ledgerCase(3, 2010, u"市道1号線舗装工事"_s, 12345000, 82.4);
    passed.insert(u"合格年"_s, qint64(2010));
    passed.insert(u"合格月"_s, qint64(6));
    passed.insert(u"検査日"_s, u"06/18"_s);
    passed.insert(u"合格日"_s, u"06/20"_s);
    s.addRow(Ledger, passed);
    // Case 4 has a NULL score, so the score sum below adds up three values: 82.4 + 75 + 90.2 =
    // 247.6.
    s.addRow(Ledger, ledgerCase(4, 2011, u"中央公園整備工事"_s, 5000000, QVariant()));
    QVariantMap july = ledgerCase(5, 2011, u"市民会館改修工事"_s, 30000000, 75.0);
    july.insert(u"合格年"_s, qint64(2011));
    july.insert(u"合格月"_s, qint64(7));
    july.insert(u"合格日"_s, u"07/15"_s);
    s.addRow(Ledger, july);
    // A single blank in 備考 and an empty text in 工事番号, so the copy can be checked to keep both
    // apart from NULL.
    QVariantMap blanks = ledgerCase(7, 2011, u"排水路改良工事"_s, 8800000, 90.2);
    blanks.insert(u"備考"_s, u" "_s);
    blanks.insert(u"工事番号"_s, u""_s);
    s.addRow(Ledger, blanks);
    // Added after all four ledger rows, so each of them carries the memo in a column the import
    // does not use.
    s.addColumn(Ledger, {u"旧備考"_s, JetType::Memo}, u"前の担当者のメモ"_s);

    const auto inspector = [&](qint64 id, qint64 year, qint64 number, const QString &name,
                               const QString &trade) {
        s.addRow(Inspectors, {{u"ID"_s, id},
                              {u"年度"_s, year},
                              {u"検査員番号"_s, number},
                              {u"検査員"_s, name},
                              {u"職種区分"_s, trade},
                              {u"職員コード"_s, u" "_s}});
    };
    // Three roster rows: the same inspector in two years and a second inspector in 2011, with IDs
    // up to 3.
    inspector(1, 2010, 1, u"山田"_s, u"土木"_s);
    inspector(2, 2011, 1, u"山田"_s, u"土木"_s);
    inspector(3, 2011, 2, u"佐藤"_s, u"建築"_s);
    s.addRow(u"21公印"_s, {{u"ID"_s, qint64(1)}, {u"公印種類"_s, u"市長印"_s}});
    s.addRow(u"21公印"_s, {{u"ID"_s, qint64(2)}, {u"公印種類"_s, u"副市長印"_s}});
    // The start numbers 100 and 200 are the ones ledgerCase adds the ID to, so continued numbering
    // can be checked against them.
    s.addRow(u"22諸定義"_s, {{u"ID"_s, qint64(1)},
                             {u"収受名"_s, u"工検"_s},
                             {u"収受開始番号"_s, qint64(100)},
                             {u"発送名"_s, u"工検発"_s},
                             {u"発送開始番号"_s, qint64(200)}});
    // This report table has no ID, so refusals name its rows by position ("1 行目").
    s.addRow(u"40工事成績評定点総括"_s, {{u"職種区分"_s, u"土木"_s},
                                         {u"件数"_s, qint64(3)},
                                         {u"平均点数"_s, 80.5},
                                         {u"内50点未満"_s, qint64(0)}});
    const QStringList measures{u"合計点"_s, u"件数"_s, u"平均点"_s};
    // Labels fall on IDs 1, 4, 7 and so on. ID 16 gives (16 + 2) / 3 = 6, so 第6段 with measure 合計点;
    // ID 17 has an empty label with measure 件数.
    for (int id = 1; id <= 18; ++id)
        s.addRow(u"41工事成績評定点集計表"_s,
                 {{u"ID"_s, qint64(id)},
                  {u"表示"_s, id % 3 == 1 ? u"第%1段"_s.arg((id + 2) / 3) : u""_s},
                  {u"見出"_s, measures.at((id - 1) % 3)}});
    return s;
}

// A value as the test reads it: NULL, a number, or a text in quotes.
QString shownValue(const QVariant &v) {
    // Texts are quoted so that '' and ' ' stay apart from NULL. Numbers use QVariant's text, so a
    // double 75.0 shows as 75.
    if (v.isNull())
        return u"NULL"_s;
    if (v.typeId() == QMetaType::QString)
        return u'\'' + v.toString() + u'\'';
    return v.toString();
}

// Opens the file, runs the statement, and returns each row as shown texts.
QList<QStringList> query(const QString &file, const QString &statement) {
    Database db;
    db.open(file);
    QList<QStringList> out;
    for (const auto &row : selectFixture(db, statement).rows) {
        QStringList texts;
        for (const QVariant &v : row)
            texts.append(shownValue(v));
        out.append(texts);
    }
    return out;
}

// Every entry of a folder, hidden ones too, with a digest of each file's bytes.
QStringList listing(const QString &dir) {
    // Each entry, including hidden and system ones, is listed as its name and the SHA-1 of its
    // bytes. An entry that cannot be opened as a file gets an empty digest, so any byte change in
    // the folder alters the listing.
    QStringList entries;
    const QDir folder(dir);
    for (const QFileInfo &info : folder.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(info.filePath());
        QByteArray digest;
        if (file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        entries.append(info.fileName() + u' ' + QString::fromLatin1(digest));
    }
    return entries;
}

// Samples are found under the source tree named by KENSA_SOURCE_DIR.
QString sample(const QString &name) {
    return qEnvironmentVariable("KENSA_SOURCE_DIR") + u"/tests/fixtures/jet/"_s + name;
}

// A Jet sample copied to `path`, standing for an office's old file.
// The old program's DB.mdb as far as the program looks without reading it: an Access file
// whose catalog names the ledger's table (here the Jet 4 sample with the name in UTF-16
// after its last page, where the library does not look).
bool placeOldFile(const QString &path) {
    // Copies the Jet 4 sample and appends the ledger table's name as raw UTF-16. It returns false
    // if either file cannot be opened or the write is short.
    QFile in(sample(u"datetest-jet4.mdb"_s));
    QFile out(path);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    const QString name = u"10工事検査台帳"_s;
    const QByteArray bytes =
        in.readAll() + QByteArray(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
    return out.write(bytes) == bytes.size();
}

struct Companion {
    // Stays -1 when the process does not finish in time, and both output texts stay empty then.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the binary named by KENSA_BIN in workDir and waits up to 120000 ms. Output and error
// streams are decoded as UTF-8.
Companion runKensa(const QStringList &args, const QString &workDir) {
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.start(qEnvironmentVariable("KENSA_BIN"), args);
    Companion run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// What the desktop program and the companion say of the old program's DB.mdb in the folder
// {dir}: the folder and the command each on a line of its own.
const QString LegacyMessageHere =
    u"DB.mdb は、以前のプログラムの形式（Access のデータベース）のままです。"
    u"このプログラムでは開けません。\nフォルダ:\n{dir}\n"
    u"このフォルダで次のコマンドを実行すると、新しい形式に移せます"
    u"（元のファイルは名前を変えて残ります）:\n"
    u"kensa import DB.mdb"_s;

// Substitutes the folder with native separators, as both programs print it.
QString legacyMessageIn(const QString &dir) {
    return QString(LegacyMessageHere).replace(u"{dir}"_s, QDir::toNativeSeparators(dir));
}

} // namespace

// Lets a Mutation be a QTest data column.
Q_DECLARE_METATYPE(Mutation)

class TestImport : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before each test function and each data row, so shared state never carries
    // over.
    void init() { shared().reset(); }
    // Two leftover names are created first: a temporary file and its journal, as a killed import
    // would leave them.
    void copiesEveryTable();
    void convertsValues_data();
    void convertsValues();
    void refusalsLeaveFolderAsItWas_data();
    void refusalsLeaveFolderAsItWas();
    void fullDiskIsNamed();
    void oddFileReadOnlyUntilRebuilt();
    void neverReplacesAnotherDbMdb_data();
    void neverReplacesAnotherDbMdb();
    void inPlaceKeepsOldFile_data();
    void inPlaceKeepsOldFile();
    void disagreementWritesNothing();
    void importIntoServer();
    void serverRefusalsWriteNothing_data() { refusalsLeaveFolderAsItWas_data(); }
    void serverRefusalsWriteNothing();
    void importedFileWorksInTheProgram();
    void companion_data();
    void companion();
    void desktopNamesTheConversion();
    void withoutTheReaderNamesTheWay();
    void recognisesAccessFiles_data();
    void recognisesAccessFiles();
    void currencyText_data();
    void currencyText();
};

void TestImport::copiesEveryTable() {
    QTemporaryDir dir;
    // What an import killed half-way left (its process is gone): removed by this one.
    for (const QString &left :
         {u"DB.mdb.import-4194305-Ab12Cd"_s, u"DB.mdb.import-4194305-Ab12Cd-journal"_s}) {
        QFile file(dir.filePath(left));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    MemorySource source = officeFile();
    // The legacy path names no file in the folder, so nothing is renamed and no kept path is
    // reported.
    const ImportOutcome out = importLedger(source, dir.filePath(u"old.mdb"_s), dir.path());
    QVERIFY(out.agreed);
    const QString file = dir.filePath(u"DB.mdb"_s);
    QCOMPARE(out.ledgerPath, file);
    QVERIFY(out.keptLegacyPath.isEmpty());
    // Nothing but the new file: the temporary name and its journal are gone, and so is what
    // the killed import left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"DB.mdb"_s});
    // Every case is in the search already: none waits to be folded.
    {
        // The search tables are filled during the import: nothing waits, and there is one search
        // row per ledger row.
        Database copy;
        copy.open(file);
        QCOMPARE(
            copy.select(Sql(u"SELECT count(*) FROM {検索待ち}")).rows.value(0).value(0).toInt(), 0);
        QCOMPARE(copy.select(Sql(u"SELECT count(*) FROM {検索文字列}")).rows.value(0).value(0),
                 copy.select(Sql(u"SELECT count(*) FROM {10工事検査台帳}")).rows.value(0).value(0));
    }

    // Every check must agree. The ledger's checks are collected as measure, legacy text and copy
    // text. The next ID is 8, the highest ID plus one, even though case 6 is missing.
    QList<QStringList> ledgerChecks;
    for (const ImportCheck &c : out.checks) {
        QVERIFY2(c.agrees(), qPrintable(c.table + u' ' + c.measure));
        if (c.table == Ledger)
            ledgerChecks.append({c.measure, ImportCheck::text(c.unit, c.legacy),
                                 ImportCheck::text(c.unit, c.copy)});
    }
    QCOMPARE(ledgerChecks,
             (QList<QStringList>{{u"行数"_s, u"4"_s, u"4"_s},
                                 {u"最大の ID"_s, u"7"_s, u"7"_s},
                                 {u"次の ID"_s, u"8"_s, u"8"_s},
                                 {u"請負金額の合計"_s, u"56,145,000"_s, u"56,145,000"_s},
                                 {u"評定合計の合計"_s, u"247.6"_s, u"247.6"_s}}));
    // The five ledger checks listed above are part of these 22.
    QCOMPARE(out.checks.size(), 11 + 4 * 2 + 1 + 2); // rows; highest and next ID; 41's ID; sums
    // The summary names what stays behind and sets the figures side by side.
    const QStringList summary = summaryLines(out);
    QCOMPARE(summary.mid(0, 4),
             (QStringList{u"移さない列（プログラムが使わない列）: 10工事検査台帳: 旧備考"_s,
                          u"照合（元のファイル | 新しいファイル）:"_s, u"  10工事検査台帳"_s,
                          u"    行数                           4 |                4  一致"_s}));
    QVERIFY(summary.contains(u"    請負金額の合計        56,145,000 |       56,145,000  一致"_s));
    QVERIFY(summary.contains(u"    評定合計の合計             247.6 |            247.6  一致"_s));

    // Case 5's score of 75.0 reads back as 75. Case 4's NULL score stays NULL, and case 7 keeps '
    // ' and '' where the other cases have NULL.
    QCOMPARE(query(file,
                   u"SELECT ID, 年度, 工事名, 請負金額, 評定合計, 検査日, 備考, 工事番号, 工期自 "
                   u"FROM 10工事検査台帳 ORDER BY ID"_s),
             (QList<QStringList>{{"3", "2010", "'市道1号線舗装工事'", "12345000", "82.4", "'06/18'",
                                  "NULL", "NULL", "'H23/04/01'"},
                                 {"4", "2011", "'中央公園整備工事'", "5000000", "NULL", "NULL",
                                  "NULL", "NULL", "'H23/04/01'"},
                                 {"5", "2011", "'市民会館改修工事'", "30000000", "75", "NULL",
                                  "NULL", "NULL", "'H23/04/01'"},
                                 {"7", "2011", "'排水路改良工事'", "8800000", "90.2", "NULL", "' '",
                                  "''", "'H23/04/01'"}}));
    // The master tables as the office kept them, not the rows a new file starts with.
    QCOMPARE(query(file, u"SELECT ID, 公印種類 FROM 21公印 ORDER BY ID"_s),
             (QList<QStringList>{{"1", "'市長印'"}, {"2", "'副市長印'"}}));
    QCOMPARE(query(file, u"SELECT * FROM 22諸定義"_s),
             (QList<QStringList>{{"1", "'工検'", "100", "'工検発'", "200"}}));
    // All 18 grading rows arrive with the office's IDs 1 to 18.
    QCOMPARE(query(file, u"SELECT count(*), min(ID), max(ID) FROM 41工事成績評定点集計表"_s),
             (QList<QStringList>{{"18", "1", "18"}}));
    QCOMPARE(query(file, u"SELECT ID, 表示, 見出 FROM 41工事成績評定点集計表 WHERE ID IN (16, 17) "
                         u"ORDER BY ID"_s),
             (QList<QStringList>{{"16", "'第6段'", "'合計点'"}, {"17", "''", "'件数'"}}));
    // The report table without an ID is copied as its one row.
    QCOMPARE(query(file, u"SELECT * FROM 40工事成績評定点総括"_s),
             (QList<QStringList>{{"'土木'", "3", "80.5", "0"}}));

    // The column of the office's own is listed and left behind.
    QCOMPARE(out.plan.tables.first().unknownColumns, QStringList{u"旧備考"_s});
    QVERIFY(
        query(file, u"SELECT name FROM pragma_table_info('10工事検査台帳') WHERE name = '旧備考'"_s)
            .isEmpty());
    // The program's indexes, and numbering that continues after each table's highest ID.
    QCOMPARE(
        query(file, u"SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE "
                    u"'sqlite%' ORDER BY name"_s),
        (QList<QStringList>{{"'10工事検査台帳_年度'"}, {"'20検査員_年度'"}, {"'変更履歴_行'"}}));
    // The history holds the import itself.
    QCOMPARE(query(file, u"SELECT name, seq FROM sqlite_sequence ORDER BY name"_s),
             (QList<QStringList>{{"'10工事検査台帳'", "7"},
                                 {"'20検査員'", "3"},
                                 {"'21公印'", "2"},
                                 {"'22諸定義'", "1"},
                                 {"'変更履歴'", "1"}}));
}

void TestImport::convertsValues_data() {
    // "stored" is SQLite's typeof() and the value, joined by a space. For example, currency
    // 123456780000 ten-thousandths is stored as the integer 12345678, and 825000 in a real column
    // is stored as 82.5.
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("legacy");
    QTest::addColumn<QString>("stored"); // typeof() and the value, as query() shows them
    const auto row = [](const char *name, const QString &column, JetType type,
                        const QVariant &legacy, const QString &stored) {
        QTest::newRow(name) << column << int(type) << legacy << stored;
    };
    row("currency with four decimals", u"請負金額"_s, JetType::Currency,
        QVariant::fromValue(JetCurrency{123456780000}), u"'integer' 12345678"_s);
    row("negative currency", u"請負金額"_s, JetType::Currency,
        QVariant::fromValue(JetCurrency{-50000}), u"'integer' -5"_s);
    row("Jet long", u"年度"_s, JetType::Long, qint64(2011), u"'integer' 2011"_s);
    row("number text in an integer column", u"年度"_s, JetType::Text, u"2011"_s,
        u"'integer' 2011"_s);
    row("whole double in an integer column", u"合格月"_s, JetType::Double, 6.0, u"'integer' 6"_s);
    row("double score", u"評定合計"_s, JetType::Double, 82.4, u"'real' 82.4"_s);
    row("currency score", u"評定合計"_s, JetType::Currency,
        QVariant::fromValue(JetCurrency{825000}), u"'real' 82.5"_s);
    row("number text score", u"評定合計"_s, JetType::Text, u"77.3"_s, u"'real' 77.3"_s);
    row("null text", u"立入点検日"_s, JetType::Text, QVariant(), u"'null' NULL"_s);
    row("null number", u"請負金額"_s, JetType::Currency, QVariant(), u"'null' NULL"_s);
    row("empty text", u"工事番号"_s, JetType::Text, u""_s, u"'text' ''"_s);
    row("blank kept", u"担当局"_s, JetType::Text, u" "_s, u"'text' ' '"_s);
    row("era date text kept", u"変更工期"_s, JetType::Text, u"H23/10/31"_s,
        u"'text' 'H23/10/31'"_s);
    row("Jet long in a text column", u"工事番号"_s, JetType::Long, qint64(1234),
        u"'text' '1234'"_s);
}

// Only case 4 and its column's type are changed, then the stored type and value are read back from
// the new file.
void TestImport::convertsValues() {
    QFETCH(QString, column);
    QFETCH(int, type);
    QFETCH(QVariant, legacy);
    QFETCH(QString, stored);
    QTemporaryDir dir;
    MemorySource source = officeFile();
    source.set(Ledger, 4, column, legacy, JetType(type));
    QVERIFY(importLedger(source, dir.filePath(u"old.mdb"_s), dir.path()).agreed);
    const QList<QStringList> got =
        query(dir.filePath(u"DB.mdb"_s),
              u"SELECT typeof([%1]), [%1] FROM 10工事検査台帳 WHERE ID = 4"_s.arg(column));
    QCOMPARE(got.value(0).join(u' '), stored);
}

void TestImport::refusalsLeaveFolderAsItWas_data() {
    QTest::addColumn<Mutation>("mutation");
    QTest::addColumn<QStringList>("named"); // what the message must name
    // 300000001234 ten-thousandths is 30000000.1234 yen. The fraction of a yen is refused, and the
    // message shows the exact value.
    QTest::newRow("fraction of a yen") << Mutation([](MemorySource &s) {
        s.set(Ledger, 5, u"請負金額"_s, QVariant::fromValue(JetCurrency{300000001234}),
              JetType::Currency);
    }) << QStringList{u"10工事検査台帳 ID 5 の 請負金額"_s, u"1円未満の端数"_s, u"30000000.1234"_s};
    QTest::newRow("text in a numeric column") << Mutation([](MemorySource &s) {
        s.set(Ledger, 4, u"年度"_s, u"平成23"_s, JetType::Text);
    }) << QStringList{u"10工事検査台帳 ID 4 の 年度"_s, u"数ではありません"_s, u"平成23"_s};
    QTest::newRow("fraction in an integer column")
        << Mutation([](MemorySource &s) { s.set(Ledger, 7, u"合格月"_s, 6.5, JetType::Double); })
        << QStringList{u"10工事検査台帳 ID 7 の 合格月"_s, u"整数ではありません"_s};
    QTest::newRow("date in a text column") << Mutation([](MemorySource &s) {
        s.set(Ledger, 3, u"検査日"_s, QDateTime(QDate(2010, 6, 18), QTime(0, 0), Qt::UTC),
              JetType::DateTime);
    }) << QStringList{u"10工事検査台帳 ID 3 の 検査日"_s, u"日付/時刻"_s};
    QTest::newRow("text in a report table") << Mutation([](MemorySource &s) {
        // Replaces the second cell of the summary row, which the expected message names as 件数,
        // with a text.
        s.table(u"40工事成績評定点総括"_s).rows[0][1] = u"三"_s;
    }) << QStringList{u"40工事成績評定点総括 1 行目 の 件数"_s, u"数ではありません"_s};
    // Only the inspector's name is given, so the added row's ID is NULL.
    QTest::newRow("row without ID") << Mutation([](MemorySource &s) {
        s.addRow(Inspectors, {{u"検査員"_s, u"鈴木"_s}});
    }) << QStringList{u"20検査員 ID NULL の ID: ID がありません"_s};
    QTest::newRow("two rows with one ID") << Mutation([](MemorySource &s) {
        s.addRow(Ledger, ledgerCase(5, 2011, u"重複"_s, 1, 1.0));
    }) << QStringList{u"10工事検査台帳 ID 5: 同じ ID の行がほかにもあります"_s};
    // Two bad values give one refusal that counts them and names each one.
    QTest::newRow("every value is named") << Mutation([](MemorySource &s) {
        s.set(Ledger, 4, u"年度"_s, u"H23"_s, JetType::Text);
        s.set(Ledger, 5, u"年度"_s, u"H23"_s, JetType::Text);
    }) << QStringList{u"移せない値が 2 件"_s, u"ID 4 の 年度"_s, u"ID 5 の 年度"_s};
    QTest::newRow("missing column")
        << Mutation([](MemorySource &s) { s.dropColumn(Ledger, u"監督員"_s); })
        << QStringList{u"表 10工事検査台帳 に列がありません: 監督員"_s};
    QTest::newRow("missing table")
        << Mutation([](MemorySource &s) { s.dropTable(u"31部署別集計表"_s); })
        << QStringList{u"表がありません: 31部署別集計表"_s};
    // The only table is unrelated, so the file is not taken for a ledger at all.
    QTest::newRow("no ledger table at all") << Mutation([](MemorySource &s) {
        s.tables = {{u"Products"_s, {{u"ProductID"_s, JetType::Long}}, {}}};
    }) << QStringList{u"台帳のファイルではありません"_s};
}

// Each refusal must throw with every named part in its message. The folder, including the old
// DB.mdb, must match its listing byte for byte, and the old file must still be recognised as
// Access.
void TestImport::refusalsLeaveFolderAsItWas() {
    QFETCH(Mutation, mutation);
    QFETCH(QStringList, named);
    // Converting in place: the old DB.mdb must stay where and as it is.
    QTemporaryDir dir;
    const QString old = dir.filePath(u"DB.mdb"_s);
    QVERIFY(placeOldFile(old));
    const QStringList before = listing(dir.path());
    MemorySource source = officeFile();
    mutation(source);
    try {
        importLedger(source, old, dir.path());
        QFAIL("the file was brought over");
    } catch (const EngineError &error) {
        for (const QString &part : named)
            QVERIFY2(error.message().contains(part), qPrintable(error.message()));
    }
    QCOMPARE(listing(dir.path()), before);
    QVERIFY(isAccessFile(old));
}

// A disk that fills while the new file is written: the import stops saying so, not with
// the engine's words about a table, and the folder is as it was.
void TestImport::fullDiskIsNamed() {
    KENSA_REQUIRE_FILE_SIZE_LIMIT();
    QTemporaryDir dir;
    const QString old = dir.filePath(u"DB.mdb"_s);
    QVERIFY(placeOldFile(old));
    const QStringList before = listing(dir.path());
    MemorySource source = officeFile();
    QString message;
    {
        // The limit exists only in this block, so the listing afterwards is taken without it.
        const FileSizeLimit full(48 * 1024);
        try {
            importLedger(source, old, dir.path());
        } catch (const EngineError &error) {
            message = error.message();
        }
    }
    QVERIFY2(message.contains(u"ディスクに書き込めません"_s), qPrintable(message));
    QVERIFY2(message.contains(u"DB.mdb は作成しませんでした"_s), qPrintable(message));
    QCOMPARE(listing(dir.path()), before);
}

// A ledger file not made by this program: its ledger table neither typed nor keyed, one ID
// on two rows. It opens for reading only, with the reason; every write is refused and
// changes nothing; `kensa upgrade` names the duplicate, and once it is gone rebuilds the file
// by the program's definition, keeping the old one.
void TestImport::oddFileReadOnlyUntilRebuilt() {
    // A server's tables are only ever made by the program, so this case exists only for files.
    if (onServer())
        QSKIP("a server's tables are made by the program only");
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    for (const QString &name : {u"市道1号線改良工事"_s, u"公園整備工事"_s, u"河川護岸工事"_s})
        f.insertCase({{"年度", 2011}, {"工事名", name}, {"請負金額", 1000000}, {"検査員", "山田"}});
    // Bracketed names with no types, so the recreated table keeps the columns but has no types and
    // no key.
    QStringList columns;
    for (const QString &c : Schema::table(Ledger)->columnNames())
        columns << u'[' + c + u']';
    // Written as another program would, on a plain connection of the engine's own.
    const auto sqlite = [&](const QStringList &statements) {
        {
            // The connection lives in an inner scope so that no QSqlDatabase handle still exists
            // when removeDatabase drops the connection by name.
            QSqlDatabase raw = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"another program"_s);
            raw.setDatabaseName(f.file());
            QVERIFY(raw.open());
            for (const QString &statement : statements) {
                QSqlQuery q(raw);
                QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
            }
            raw.close();
        }
        QSqlDatabase::removeDatabase(u"another program"_s);
    };
    // The table is rebuilt untyped, with its rows copied and case 2 inserted a second time,
    // leaving four rows.
    sqlite({u"ALTER TABLE [10工事検査台帳] RENAME TO old"_s,
            u"CREATE TABLE [10工事検査台帳] ("_s + columns.join(u", "_s) + u')',
            u"INSERT INTO [10工事検査台帳] SELECT * FROM old"_s,
            u"INSERT INTO [10工事検査台帳] SELECT * FROM old WHERE ID = 2"_s, u"DROP TABLE old"_s});

    {
        ScriptedPrompter prompts;
        LedgerFile file;
        LedgerWindow w(file);
        w.show();
        // Opening the file shows exactly one prompt, and its text is the read-only reason that the
        // writes below return.
        QCOMPARE(prompts.texts().size(), 1);
        const QString said = prompts.lastText();
        for (const QString &part : {u"読み取り専用"_s, u"型を守る表（STRICT）ではありません"_s,
                                    u"ID が整数の主キーではありません"_s, u"kensa upgrade"_s})
            QVERIFY2(said.contains(part), qPrintable(said));
        Database &db = w.file().database();
        QCOMPARE(db.readOnlyReason(), said);
        const LedgerWrites::Outcome result =
            LedgerWrites::recordDispatch(db, u"2"_s,
                                         {{Box::Edit6, u"公園整備工事"_s},
                                          {writingBox(u"件数"_s), u"1"_s},
                                          {writingBox(u"押印数"_s), u"2"_s}},
                                         *LedgerWrites::readCase(db, 2));
        QCOMPARE(int(result.status), int(LedgerWrites::Outcome::Status::Refused));
        QCOMPARE(result.message, said);
        QVERIFY_THROWS_EXCEPTION(
            EngineError, LedgerWrites::deleteCase(db, u"1"_s, *LedgerWrites::readCase(db, 1)));
        // Reports still run: their tables are rewritten by every run.
        const Companion report = runKensa({u"report"_s, u"1-1"_s, u"--year"_s, u"2011"_s}, f.dir());
        QVERIFY2(report.exitCode == 0, qPrintable(report.err));
        QVERIFY2(report.err.contains(u"読み取り専用"_s), qPrintable(report.err));
    }
    // Four rows remain: the refused update and the failed delete changed nothing.
    QCOMPARE(f.scalar(u"select count(*) from [10工事検査台帳]"_s).toInt(), 4);

    const QStringList before = listing(f.dir());
    // While the duplicate is there, the upgrade exits 1, names it, and leaves the folder's listing
    // unchanged.
    const Companion refused = runKensa({u"upgrade"_s}, f.dir());
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(u"10工事検査台帳 ID 2: 同じ ID の行がほかにもあります"_s),
             qPrintable(refused.err));
    QCOMPARE(listing(f.dir()), before);

    // The row with the highest rowid is the duplicate inserted last, so this removes only it.
    sqlite(
        {u"DELETE FROM [10工事検査台帳] WHERE rowid = (SELECT max(rowid) FROM [10工事検査台帳])"_s});
    // The upgrade keeps the old file as DB(旧形式).mdb. The new file has no read-only reason and no
    // differences from the schema, and it keeps IDs 1 to 3.
    const Companion rebuilt = runKensa({u"upgrade"_s}, f.dir());
    QVERIFY2(rebuilt.exitCode == 0, qPrintable(rebuilt.err));
    QVERIFY(QFileInfo::exists(QDir(f.dir()).filePath(u"DB(旧形式).mdb"_s)));
    Database db;
    db.open(f.file());
    QCOMPARE(db.readOnlyReason(), QString());
    QCOMPARE(Schema::definitionDifferences(db), QStringList());
    QCOMPARE(f.rows(u"select ID, 工事名 from [10工事検査台帳] order by ID"_s),
             (QList<QStringList>{
                 {"1", "市道1号線改良工事"}, {"2", "公園整備工事"}, {"3", "河川護岸工事"}}));
}

// One row places this program's own file as DB.mdb, the other an Access file, and neither may be
// replaced.
void TestImport::neverReplacesAnotherDbMdb_data() {
    QTest::addColumn<bool>("accessFile");
    QTest::newRow("this program's DB.mdb") << false;
    QTest::newRow("another Access file named DB.mdb") << true;
}

void TestImport::neverReplacesAnotherDbMdb() {
    QFETCH(bool, accessFile);
    QTemporaryDir dir;
    const QString existing = dir.filePath(u"DB.mdb"_s);
    if (accessFile)
        QVERIFY(placeOldFile(existing));
    else
        createLedgerFile(existing);
    const QStringList before = listing(dir.path());
    MemorySource source = officeFile();
    try {
        // The legacy file is old.mdb, so the only DB.mdb in the folder is the existing one, which
        // the import must refuse to replace.
        importLedger(source, dir.filePath(u"old.mdb"_s), dir.path());
        QFAIL("DB.mdb was replaced");
    } catch (const EngineError &error) {
        QVERIFY2(error.message().contains(u"置き換えません"_s), qPrintable(error.message()));
    }
    QCOMPARE(listing(dir.path()), before);
}

void TestImport::inPlaceKeepsOldFile_data() {
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("kept");
    // The kept name gets a 2 when an earlier conversion already holds the plain name.
    QTest::newRow("first conversion") << QStringList() << u"DB(旧形式).mdb"_s;
    QTest::newRow("name taken by an earlier one")
        << QStringList{u"DB(旧形式).mdb"_s} << u"DB(旧形式2).mdb"_s;
}

void TestImport::inPlaceKeepsOldFile() {
    QFETCH(QStringList, taken);
    QFETCH(QString, kept);
    QTemporaryDir dir;
    const QString old = dir.filePath(u"DB.mdb"_s);
    QVERIFY(placeOldFile(old));
    // Placeholder files stand for earlier conversions. Their digests must survive unchanged.
    for (const QString &name : taken) {
        QFile earlier(dir.filePath(name));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier conversion");
    }
    const QStringList before = listing(dir.path());

    MemorySource source = officeFile();
    const ImportOutcome out = importLedger(source, old, dir.path());
    QVERIFY(out.agreed);
    QVERIFY(source.released);
    QCOMPARE(out.keptLegacyPath, dir.filePath(kept));
    // The old file under its new name, byte for byte; the earlier files untouched; the new
    // DB.mdb is this program's.
    QStringList expected = before;
    // Entries read "name digest". mid(6) drops the six characters of "DB.mdb", so the old digest
    // is expected under the kept name.
    const QString oldEntry = before.filter(QRegularExpression(u"^DB\\.mdb "_s)).value(0);
    expected.removeAll(oldEntry);
    expected.append(kept + oldEntry.mid(6));
    expected.sort();
    QStringList after = listing(dir.path());
    // The new DB.mdb's digest cannot be predicted, so its entry is left out. Its content is
    // checked by the queries below.
    after.removeIf([](const QString &e) { return e.startsWith(u"DB.mdb "_s); });
    after.sort();
    QCOMPARE(after, expected);
    QVERIFY(!isAccessFile(old));
    QCOMPARE(query(old, u"SELECT count(*) FROM 10工事検査台帳"_s), QList<QStringList>{{"4"}});
}

// When a check differs, nothing is written: the old file is not released or renamed, and the
// folder's listing is unchanged.
void TestImport::disagreementWritesNothing() {
    QTemporaryDir dir;
    const QString old = dir.filePath(u"DB.mdb"_s);
    QVERIFY(placeOldFile(old));
    const QStringList before = listing(dir.path());
    MemorySource source = officeFile();
    // The roster's second read drops its last row, so the legacy counts fall one short of the
    // copy's.
    source.shortOnSecondRead = Inspectors;
    const ImportOutcome out = importLedger(source, old, dir.path());
    QVERIFY(!out.agreed);
    QVERIFY(!source.released);
    QStringList differing;
    for (const ImportCheck &c : out.checks) {
        if (!c.agrees())
            differing.append(c.table + u' ' + c.measure + u' ' +
                             ImportCheck::text(c.unit, c.legacy) + u'|' +
                             ImportCheck::text(c.unit, c.copy));
    }
    QCOMPARE(differing, (QStringList{u"20検査員 行数 2|3"_s, u"20検査員 最大の ID 2|3"_s,
                                     u"20検査員 次の ID 3|4"_s}));
    QVERIFY(summaryLines(out).contains(
        u"    行数                           2 |                3  不一致"_s));
    QCOMPARE(listing(dir.path()), before);
}

void TestImport::importedFileWorksInTheProgram() {
    ScopedClock clock(QDate(2011, 8, 1));
    // The folder starts without a ledger. The legacy path lies outside it, so the import only
    // creates DB.mdb.
    LedgerFolder f(false);
    MemorySource source = officeFile();
    QVERIFY(importLedger(source, u"elsewhere/DB.mdb"_s, f.dir()).agreed);

    // A form runs on it as the print menu runs it: July's pass is counted for 土木.
    const Companion report =
        runKensa({u"report"_s, u"1-1"_s, u"--year"_s, u"2011"_s, u"--db"_s, f.file()}, f.dir());
    QVERIFY2(report.exitCode == 0, qPrintable(report.err));
    // Case 5, a 土木 case that passed in July 2011, is counted once in July and once in the row
    // total.
    QCOMPARE(f.rows(u"select 7月c, 横計c from 様式1：工事検査件数調書 where 職種区分='土木' and "
                    u"見出しc='件数'"_s),
             (QList<QStringList>{{"1", "1"}}));

    // The desktop program opens it, and the next registration continues the year's
    // numbering: the fiscal year's cases run from ID 4 to ID 7, so the next case is the
    // year's fifth (receipt 100 + 4) and takes ID 8.
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    QCOMPARE(prompts.texts(), QStringList());
    // The three 2011 cases (IDs 4, 5 and 7) are listed. The 2010 case is not.
    QCOMPARE(w.file().list().recordCount(), 3);
    QTabBar *tabs = w.inspectorTabs();
    // A mouse click on tab 1 opens the registration page, as a user would reach it.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    w.setBoxText(Box::Edit6, u"新規の工事"_s);
    auto *append = w.findChild<QToolButton *>(u"SpeedButton12"_s);
    QVERIFY(append);
    QTest::mouseClick(append, Qt::LeftButton);
    QVERIFY2(prompts.texts().contains(u"台帳に新規登録しました"_s), qPrintable(prompts.lastText()));
    QCOMPARE(
        f.rows(u"select ID, 受付番号, 発送番号 from 10工事検査台帳 where 工事名='新規の工事'"_s),
        (QList<QStringList>{{"8", "工検0104", "工検発0204"}}));
}

// QVERIFY and QCOMPARE here return from this helper only, although they still fail the test.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void TestImport::companion_data() {
    // setup is "" for an empty folder, "ledger" for this program's DB.mdb, or "old" for a placed
    // old file. Placeholders in braces are filled in by companion().
    QTest::addColumn<QString>("setup"); // what the folder holds before
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("said");       // on stdout
    QTest::addColumn<QStringList>("complained"); // on stderr
    // {dir} is the test's folder, {sample} a Jet 4 sample outside it.
    QTest::newRow("import of a Jet sample")
        << "" << QStringList{"import", "{sample}", "{dir}"} << 1 << QStringList{"Jet 4"}
        << QStringList{"台帳のファイルではありません"};
    QTest::newRow("import --list of a Jet sample")
        << "" << QStringList{"import", "--list", "{sample}"} << 0
        << QStringList{"Jet 4", "DateTest", "6 行", "台帳のファイルではありません"}
        << QStringList();
    // A damaged file on which mdbtools' library crashes (so do its own tools), and an
    // Access 2007 file whose header says its pages are encrypted with a password.
    QTest::newRow("import --list of a damaged file")
        << "" << QStringList{"import", "--list", "{damaged}"} << 1 << QStringList{"Jet 4"}
        << QStringList{"Access のファイルが壊れていて、読み取れません", "最適化/修復"};
    QTest::newRow("import of an encrypted file")
        << "" << QStringList{"import", "{encrypted}", "{dir}"} << 1 << QStringList()
        << QStringList{"パスワードで暗号化されていて", "データベースの解読"};
    QTest::newRow("import of this program's file")
        << "ledger" << QStringList{"import", "{dir}/DB.mdb"} << 1 << QStringList()
        << QStringList{"Access のファイルではありません"};
    // A missing argument gives exit code 2 and the usage line, where the other failures give 1.
    QTest::newRow("import without a file") << "" << QStringList{"import"} << 2 << QStringList()
                                           << QStringList{"使い方: kensa import LEGACY [DIR]"};
    QTest::newRow("report in a folder with the old file")
        << "old" << QStringList{"report", "1-1"} << 1 << QStringList()
        << QStringList{LegacyMessageHere};
    QTest::newRow("report on an old file elsewhere")
        << "" << QStringList{"report", "1-1", "--db", "{old}"} << 1 << QStringList()
        << QStringList{"old.mdb は、以前のプログラムの形式", "フォルダ:\n{samples}\n",
                       "\nkensa import {old} {samples}"};
    QTest::newRow("report on an Access file that is no ledger")
        << "" << QStringList{"report", "1-1", "--db", "{sample}"} << 1 << QStringList()
        << QStringList{"工事検査台帳のファイルではありません", "{sample}"};
}

void TestImport::companion() {
    QFETCH(QString, setup);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QStringList, said);
    QFETCH(QStringList, complained);
    // Only imports that read one of the Access samples need the reader. In builds without one
    // those rows are skipped, and the report rows still run.
    const bool readsAccessFile = args.value(0) == u"import"_s &&
                                 (args.contains(u"{sample}"_s) || args.contains(u"{damaged}"_s) ||
                                  args.contains(u"{encrypted}"_s));
    if (readsAccessFile && !accessReadingUnavailable().isEmpty())
        QSKIP("this build has no Access reader: withoutTheReaderNamesTheWay() covers it");
    QTemporaryDir dir;
    if (setup == u"ledger"_s)
        createLedgerFile(dir.filePath(u"DB.mdb"_s));
    if (setup == u"old"_s)
        QVERIFY(placeOldFile(dir.filePath(u"DB.mdb"_s)));
    const QString samplePath = sample(u"datetest-jet4.mdb"_s);
    // The damaged, encrypted and old files live outside the test's folder, so the folder's listing
    // reflects only what the companion writes there.
    QTemporaryDir samples;
    const QString damaged = samples.filePath(u"damaged.mdb"_s);
    const QString encrypted = samples.filePath(u"encrypted.mdb"_s);
    {
        QFile file(samplePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        // Four bytes of the table's data pages changed (found by a seeded search): the
        // library reads past its buffers and the process ends with SIGSEGV.
        for (const auto &[at, byte] : {std::pair{75649, 127}, std::pair{75558, 127},
                                       std::pair{75083, 128}, std::pair{73783, 128}})
            bytes[at] = char(byte);
        writeBytes(damaged, bytes);
        // The sample is read again from the start, so the encrypted file is built from clean bytes
        // without the damaged ones.
        file.seek(0);
        bytes = file.readAll();
        // "Standard ACE DB", the version of Access 2007, and a page key in the header
        // (stored scrambled: a zero key's bytes are the scramble itself).
        bytes.replace(4, 15, "Standard ACE DB");
        bytes[0x14] = 2;
        bytes[0x3E] = char(bytes.at(0x3E) ^ 0x5A);
        writeBytes(encrypted, bytes);
    }
    const QString old = samples.filePath(u"old.mdb"_s);
    QVERIFY(placeOldFile(old));
    // Fills the placeholders in both the arguments and the expected texts, with native separators
    // as the companion prints paths.
    const auto fill = [&](QString text) {
        return text.replace(u"{dir}"_s, QDir::toNativeSeparators(dir.path()))
            .replace(u"{old}"_s, QDir::toNativeSeparators(old))
            .replace(u"{samples}"_s, QDir::toNativeSeparators(samples.path()))
            .replace(u"{damaged}"_s, QDir::toNativeSeparators(damaged))
            .replace(u"{encrypted}"_s, QDir::toNativeSeparators(encrypted))
            .replace(u"{sampledir}"_s,
                     QDir::toNativeSeparators(QFileInfo(samplePath).absolutePath()))
            .replace(u"{sample}"_s, QDir::toNativeSeparators(samplePath));
    };
    for (QString &a : args)
        a = fill(a);
    const QStringList before = listing(dir.path());
    const Companion run = runKensa(args, dir.path());
    QCOMPARE(run.exitCode, exitCode);
    for (const QString &part : said)
        QVERIFY2(run.out.contains(fill(part)), qPrintable(run.out));
    for (const QString &part : complained)
        QVERIFY2(run.err.contains(fill(part)), qPrintable(run.err));
    // Every run, including the failing ones, must leave the test's folder as it was.
    QCOMPARE(listing(dir.path()), before);
}

void TestImport::desktopNamesTheConversion() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f(false);
    // The old file sits where the desktop program looks for its ledger.
    QVERIFY(placeOldFile(f.file()));
    const QStringList before = listing(f.dir());
    ScriptedPrompter prompts;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    // Exactly one prompt, the same text that legacyFileMessage returns. The file is left closed.
    QCOMPARE(prompts.texts(), QStringList{legacyMessageIn(f.dir())});
    QCOMPARE(legacyFileMessage(f.file()), legacyMessageIn(f.dir()));
    QVERIFY(!w.file().list().isOpen());
    QCOMPARE(w.file().list().recordCount(), 0);
    QVERIFY(!w.file().database().isOpen());
    // A later action that needs the file says the same, not that no database is named.
    prompts.clear();
    // Emitting activated as a user choice makes the window need the file again, and it must give
    // the same message.
    emit w.findChild<QComboBox *>(u"ComboBox1"_s)->activated(1);
    QCOMPARE(prompts.texts(), QStringList{legacyMessageIn(f.dir())});
    QCOMPARE(listing(f.dir()), before);
}

// A build without the Access reader (Windows) refuses the old file before anything is made,
// and names the way round: the Linux companion, once.
void TestImport::withoutTheReaderNamesTheWay() {
    // An empty reason means this build can read Access files.
    const QString why = accessReadingUnavailable();
    if (why.isEmpty())
        QSKIP("this build reads Access files: companion() covers the import");
    QTemporaryDir dir;
    const Companion run =
        runKensa({u"import"_s, sample(u"datetest-jet4.mdb"_s), dir.path()}, dir.path());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.trimmed(), why);
    QVERIFY(run.err.contains(u"Linux の kensa"_s));
    // Nothing at all is created in the target folder, not even hidden files.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    const Companion list =
        runKensa({u"import"_s, u"--list"_s, sample(u"datetest-jet4.mdb"_s)}, dir.path());
    QCOMPARE(list.exitCode, 1);
    QCOMPARE(list.err.trimmed(), why);
}

void TestImport::recognisesAccessFiles_data() {
    // The text "missing" is a marker for no file: nothing is written for that row.
    QTest::addColumn<QByteArray>("bytes"); // the file's content; "missing": no file
    QTest::addColumn<bool>("access");
    const QByteArray zeros(64, '\0');
    // Four leading bytes, the engine name and a terminator fill 20 bytes, followed by padding.
    QTest::newRow("Jet header") << QByteArray("\0\1\0\0Standard Jet DB\0", 20) + zeros << true;
    QTest::newRow("ACE header") << QByteArray("\0\1\0\0Standard ACE DB\0", 20) + zeros << true;
    QTest::newRow("SQLite file") << QByteArray("SQLite format 3\0", 16) + zeros << false;
    // The words appear at the start instead of after the four leading bytes, and the file is not
    // taken for Access.
    QTest::newRow("the words elsewhere") << QByteArray("Standard Jet DB") + zeros << false;
    // The header stops after 16 bytes, before the engine name is complete.
    QTest::newRow("header cut short") << QByteArray("\0\1\0\0Standard Jet", 16) << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("no file") << QByteArray("missing") << false;
}

void TestImport::recognisesAccessFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, access);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"DB.mdb"_s);
    if (bytes != "missing") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QCOMPARE(isAccessFile(path), access);
}

void TestImport::currencyText_data() {
    // Units are ten-thousandths, always printed with four decimals: 5 gives 0.0005.
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << qint64(180000) << u"18.0000"_s;
    QTest::newRow("ten-thousandth") << qint64(5) << u"0.0005"_s;
    QTest::newRow("negative below one") << qint64(-5000) << u"-0.5000"_s;
    // The smallest qint64 has no positive qint64 of the same size, yet it must print with all its
    // digits.
    QTest::newRow("most negative")
        << std::numeric_limits<qint64>::min() << u"-922337203685477.5808"_s;
}

void TestImport::currencyText() {
    QFETCH(qint64, units);
    QFETCH(QString, text);
    QCOMPARE(JetCurrency{units}.toString(), text);
}

// The old file, or one PC's DB.mdb, brought into a server database: the same rows with their
// IDs as the file import writes, the numbering going on after them, a database that holds
// tables already refused.
void TestImport::importIntoServer() {
    if (!onServer())
        QSKIP("needs the server pass: a server database to import into");
    QTemporaryDir dir;
    MemorySource source = officeFile();
    // A file import is made first, as the reference for the server copy.
    QVERIFY(importLedger(source, dir.filePath(u"old.mdb"_s), dir.path()).agreed);
    const QString file = dir.filePath(u"DB.mdb"_s);

    const QString server = newServerDatabase();
    // A fresh source for the server import, so its read counts and released flag start anew.
    MemorySource again = officeFile();
    const ImportOutcome out = importLedgerToServer(again, server);
    QVERIFY(out.agreed);
    {
        Database a, b;
        a.open(file);
        b.open(server);
        // Report tables are skipped. Each other table must hold the same rows, and numbered tables
        // must hand out the same next ID.
        for (const Schema::Table &t : Schema::tables()) {
            if (t.report)
                continue;
            const QString every = u"SELECT * FROM "_s + t.name + u" ORDER BY ID"_s;
            QCOMPARE(textRows(b, every), textRows(a, every));
            if (t.numbered())
                QCOMPARE(b.dialect().nextId(b, t.name), a.dialect().nextId(a, t.name));
        }
    }
    // The file itself goes to a second server database the same way.
    const QString second = newServerDatabase();
    // The companion imports the program's new file into a second empty database and reports it as
    // this program's DB.mdb.
    const Companion fromFile = runKensa({u"import"_s, file, u"--db"_s, second}, dir.path());
    QVERIFY2(fromFile.exitCode == 0, qPrintable(fromFile.err));
    QVERIFY2(fromFile.out.contains(u"このプログラムの DB.mdb"_s), qPrintable(fromFile.out));
    {
        Database a, b;
        a.open(server);
        b.open(second);
        const QString every = u"SELECT * FROM 10工事検査台帳 ORDER BY ID"_s;
        QCOMPARE(textRows(b, every), textRows(a, every));
    }
    // A database with tables is never written into.
    MemorySource third = officeFile();
    // The first server database now holds tables, so a further import into it throws.
    QVERIFY_THROWS_EXCEPTION(EngineError, importLedgerToServer(third, server));
    dropServerDatabase(server);
    dropServerDatabase(second);
}

// A refused import leaves the server database as empty as it was: one transaction.
void TestImport::serverRefusalsWriteNothing() {
    QFETCH(Mutation, mutation);
    if (!onServer())
        QSKIP("needs the server pass: a server database to import into");
    // This refusal concerns a report table, which a server import does not bring over.
    if (QByteArray(QTest::currentDataTag()) == "text in a report table")
        QSKIP("a server's report tables are each connection's own: none is brought over");
    MemorySource source = officeFile();
    mutation(source);
    const QString server = newServerDatabase();
    bool refused = false;
    try {
        // A refusal either throws or comes back with checks that do not agree. Either way, the
        // database must end with no tables.
        refused = !importLedgerToServer(source, server).agreed;
    } catch (const EngineError &) {
        refused = true;
    }
    QVERIFY(refused);
    Database db;
    db.open(server);
    QCOMPARE(db.dialect().tableNames(db), QStringList());
    db.close();
    dropServerDatabase(server);
}

QTEST_MAIN(TestImport)
#include "tst_import.moc"
