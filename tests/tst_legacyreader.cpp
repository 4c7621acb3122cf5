// The reader of old Access files, on the real Jet 3 and Jet 4 samples in tests/fixtures/jet:
// what it reads is compared with what mdbtools' own command-line tools print for the same
// files.
#include "EngineError.h"
#include "MdbReader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QString fixture(const QString &name) {
    return qEnvironmentVariable("KENSA_SOURCE_DIR") + u"/tests/fixtures/jet/"_s + name;
}

// The date text mdb-export is asked for, and the text it prints for a date it cannot
// represent (libmdb gives no date before 1900 or after about 2700).
const char *const ExportDateFormat = "%Y-%m-%d %H:%M:%S";
const QString ExportOutOfRange = u"1900-01-00 00:00:00"_s;

// One field of mdb-export's CSV: a null is the only field that is empty and unquoted.
struct CsvField {
    QString text;
    bool quoted = false;
};

// mdb-export's CSV: fields separated by ',', text-like fields in double quotes with inner
// quotes doubled, line breaks kept inside quotes, rows ended by '\n'.
QList<QList<CsvField>> parseCsv(const QString &csv) {
    QList<QList<CsvField>> rows;
    QList<CsvField> row;
    CsvField field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv.at(i);
        if (inQuotes) {
            if (c == u'"' && i + 1 < csv.size() && csv.at(i + 1) == u'"') {
                field.text += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                field.text += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            field.quoted = true;
        } else if (c == u',') {
            row.append(field);
            field = {};
        } else if (c == u'\n') {
            row.append(field);
            rows.append(row);
            row.clear();
            field = {};
        } else {
            field.text += c;
        }
    }
    return rows;
}

// Runs one of mdbtools' tools and returns what it printed. Without the tools the test is
// skipped on a developer's machine; on the build machines (CI set) it fails.
#define RUN_MDBTOOL(out, tool, ...)                                                                \
    do {                                                                                           \
        if (QStandardPaths::findExecutable(tool).isEmpty()) {                                      \
            if (qEnvironmentVariableIsSet("CI"))                                                   \
                QFAIL(tool " is missing: install the Debian package mdbtools");                    \
            QSKIP(tool " is missing: install the Debian package mdbtools");                        \
        }                                                                                          \
        QProcess process;                                                                          \
        process.start(tool, __VA_ARGS__);                                                          \
        QVERIFY(process.waitForFinished(60000));                                                   \
        QCOMPARE(process.exitCode(), 0);                                                           \
        out = QString::fromUtf8(process.readAllStandardOutput());                                  \
    } while (false)

// How mdb-export prints a value the reader gives for a column of that type; the value
// must be of the kind the reader promises for the type.
std::optional<QString> exportText(const QVariant &value, JetType type) {
    if (value.isNull())
        return QString();
    const auto expect = [&](QMetaType::Type id) { return value.typeId() == int(id); };
    switch (type) {
    case JetType::Boolean:
        if (!expect(QMetaType::Bool))
            return std::nullopt;
        return value.toBool() ? u"1"_s : u"0"_s;
    case JetType::Integer:
    case JetType::Long:
        if (!expect(QMetaType::LongLong))
            return std::nullopt;
        return QString::number(value.toLongLong());
    case JetType::Currency:
        if (value.typeId() != qMetaTypeId<JetCurrency>())
            return std::nullopt;
        return value.value<JetCurrency>().toString();
    case JetType::Single:
        if (!expect(QMetaType::Double))
            return std::nullopt;
        return QString::number(value.toDouble(), 'g', 8); // libmdb prints "%.8g"
    case JetType::DateTime:
        if (!expect(QMetaType::QDateTime) || value.toDateTime().timeSpec() != Qt::UTC)
            return std::nullopt;
        return value.toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
    case JetType::Text:
    case JetType::Memo:
        if (!expect(QMetaType::QString))
            return std::nullopt;
        return value.toString();
    case JetType::Ole:
        if (!expect(QMetaType::QByteArray))
            return std::nullopt;
        return QString::fromLatin1(value.toByteArray().toHex().toUpper());
    default:
        return std::nullopt; // no column of the samples has another type
    }
}

// Writes a copy of the Jet 3 sample whose header names another code page and whose first
// shipper's name is replaced by Shift-JIS bytes of the same length.
QString japaneseJet3Copy(const QTemporaryDir &dir, int codePage, const QByteArray &name) {
    QFile in(fixture(u"nwind-jet3.mdb"_s));
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = in.readAll();
    // The header is stored encrypted with a fixed key stream: flipping bits in the stored
    // bytes flips the same bits of the header. The sample's header names code page 1252.
    const int flip = 1252 ^ codePage;
    bytes[0x3c] = char(bytes.at(0x3c) ^ (flip & 0xff));
    bytes[0x3d] = char(bytes.at(0x3d) ^ (flip >> 8));
    const QByteArray original("Speedy Express");
    if (name.size() != original.size() || !bytes.contains(original))
        return QString();
    bytes.replace(original, name);
    const QString path = dir.filePath(u"japanese.mdb"_s);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace

class TestLegacyReader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!accessReadingUnavailable().isEmpty())
            QSKIP("this build has no Access reader (libmdb has no Windows build)");
    }
    void formats_data();
    void formats();
    void tablesAsMdbTablesLists_data();
    void tablesAsMdbTablesLists();
    void rowsAsMdbExportPrints_data();
    void rowsAsMdbExportPrints();
    void datesBeyondMdbExport();
    void jet3JapaneseTexts_data();
    void jet3JapaneseTexts();
    void refusesWhatIsNoAccessFile();
};

void TestLegacyReader::formats_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("encoding");
    // The Northwind sample's header names the Western European code page.
    QTest::newRow("Jet 3") << "nwind-jet3.mdb"
                           << "Jet 3"
                           << "CP1252";
    QTest::newRow("Jet 4") << "datetest-jet4.mdb"
                           << "Jet 4"
                           << "UTF-16";
}

void TestLegacyReader::formats() {
    QFETCH(QString, file);
    QFETCH(QString, format);
    QFETCH(QString, encoding);
    MdbReader reader(fixture(file));
    QCOMPARE(reader.formatName(), format);
    QCOMPARE(reader.textEncoding(), encoding);
}

void TestLegacyReader::tablesAsMdbTablesLists_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("Jet 3, with Umsätze") << "nwind-jet3.mdb";
    QTest::newRow("Jet 4") << "datetest-jet4.mdb";
}

void TestLegacyReader::tablesAsMdbTablesLists() {
    QFETCH(QString, file);
    QString listed;
    RUN_MDBTOOL(listed, "mdb-tables", {u"-1"_s, fixture(file)});
    MdbReader reader(fixture(file));
    QCOMPARE(reader.tableNames(), listed.split(u'\n', Qt::SkipEmptyParts));
    if (file.startsWith(u"nwind"_s))
        QVERIFY(reader.tableNames().contains(u"Umsätze"_s));
}

void TestLegacyReader::rowsAsMdbExportPrints_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    // Every table of both samples: currency (Products, Orders, Order Details), NULLs and
    // quotes (Orders, Customers), memos with line breaks (Employees, Categories), OLE
    // pictures (Categories, Employees), a non-ASCII table name (Umsätze), singles (Order
    // Details), Yes/No (Products), dates of every era (DateTest).
    for (const QString &table :
         {u"Order Details"_s, u"Orders"_s, u"Products"_s, u"Shippers"_s, u"Categories"_s,
          u"Customers"_s, u"Employees"_s, u"Suppliers"_s, u"Umsätze"_s})
        QTest::newRow(qPrintable(u"Jet 3 "_s + table)) << "nwind-jet3.mdb" << table;
    QTest::newRow("Jet 4 DateTest") << "datetest-jet4.mdb"
                                    << "DateTest";
}

void TestLegacyReader::rowsAsMdbExportPrints() {
    QFETCH(QString, file);
    QFETCH(QString, table);
    QString csv;
    RUN_MDBTOOL(csv, "mdb-export",
                {u"-b"_s, u"hex"_s, u"-D"_s, QString::fromLatin1(ExportDateFormat), u"-T"_s,
                 QString::fromLatin1(ExportDateFormat), fixture(file), table});
    const QList<QList<CsvField>> exported = parseCsv(csv);
    QVERIFY(exported.size() > 1);

    MdbReader reader(fixture(file));
    const QList<LegacyColumn> columns = reader.columns(table);
    QStringList names;
    for (const LegacyColumn &c : columns)
        names.append(c.name);
    QStringList header;
    for (const CsvField &f : exported.first())
        header.append(f.text);
    QCOMPARE(names, header);

    QList<QVariantList> rows;
    reader.readRows(table, [&](const QVariantList &row) { rows.append(row); });
    QCOMPARE(rows.size(), exported.size() - 1);
    int nulls = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const QList<CsvField> &expected = exported.at(r + 1);
        QCOMPARE(rows.at(r).size(), expected.size());
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant &value = rows.at(r).at(c);
            const CsvField &field = expected.at(c);
            const QByteArray where =
                QStringLiteral("row %1, column %2").arg(r + 1).arg(names.at(c)).toUtf8();
            const std::optional<QString> text = exportText(value, columns.at(c).type);
            QVERIFY2(text, QByteArray(where + " holds " + value.typeName()));
            if (columns.at(c).type == JetType::DateTime && field.text == ExportOutOfRange) {
                // mdb-export cannot print this date; datesBeyondMdbExport checks it.
                const QDate d = value.toDateTime().date();
                QVERIFY2(d < QDate(1899, 12, 30) || d.year() > 2700, where);
                continue;
            }
            // A null is unquoted and empty; an empty text is quoted.
            QVERIFY2(value.isNull() == (field.text.isEmpty() && !field.quoted), where);
            nulls += value.isNull();
            QCOMPARE(*text, field.text);
        }
    }
    if (table == u"Orders"_s || table == u"Customers"_s)
        QVERIFY(nulls > 0);
}

void TestLegacyReader::datesBeyondMdbExport() {
    // The DateTest rows 2 to 4 hold 1 January of the years their texts name; mdb-export
    // prints "1900-01-00" for them (its range ends before 1900 and after about 2700).
    MdbReader reader(fixture(u"datetest-jet4.mdb"_s));
    QList<QStringList> got;
    reader.readRows(u"DateTest"_s, [&](const QVariantList &row) {
        QStringList texts{row.at(4).toString()};
        for (int c = 1; c <= 3; ++c)
            texts.append(row.at(c).toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s));
        got.append(texts);
    });
    QCOMPARE(got.size(), 6);
    QCOMPARE(got.at(1), (QStringList{"Year 9999", "9999-01-01 00:00:00", "9999-01-01 00:00:00",
                                     "9999-01-01 00:00:00"}));
    QCOMPARE(got.at(2), (QStringList{"Pre-1900 years", "1898-01-01 00:00:00", "1899-01-01 00:00:00",
                                     "1900-01-01 00:00:00"}));
    QCOMPARE(got.at(3), (QStringList{"Pre-1000 years", "0632-01-01 00:00:00", "0633-01-01 00:00:00",
                                     "0634-01-01 00:00:00"}));
}

void TestLegacyReader::jet3JapaneseTexts_data() {
    QTest::addColumn<int>("codePage");
    // The header of a Jet 3 file made on a Japanese system names 932; a header that names
    // no code page, or one the system cannot decode, is read as the offices' CP932 too
    // (libmdb alone would read it as Western European).
    QTest::newRow("header names 932") << 932;
    QTest::newRow("header names none") << 0;
    QTest::newRow("header names an unknown code page") << 12345;
}

void TestLegacyReader::jet3JapaneseTexts() {
    QFETCH(int, codePage);
    QTemporaryDir dir;
    // 工事～検査①号 in CP932: the wave dash and the circled digit are where CP932 and plain
    // Shift-JIS differ.
    const QString path =
        japaneseJet3Copy(dir, codePage, QByteArray::fromHex("8d488e9681608c9f8db887408d86"));
    QVERIFY(!path.isEmpty());
    MdbReader reader(path);
    QCOMPARE(reader.textEncoding(), u"CP932"_s);
    QStringList names;
    reader.readRows(u"Shippers"_s,
                    [&](const QVariantList &row) { names.append(row.at(1).toString()); });
    QCOMPARE(names, (QStringList{u"工事\uff5e検査\u2460号"_s, u"United Package"_s,
                                 u"Federal Shipping"_s}));
}

void TestLegacyReader::refusesWhatIsNoAccessFile() {
    QTemporaryDir dir;
    const QString sqlite = dir.filePath(u"DB.mdb"_s);
    QFile file(sqlite);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("SQLite format 3");
    file.write(QByteArray(100, '\0'));
    file.close();
    for (const QString &path : {sqlite, dir.filePath(u"missing.mdb"_s)}) {
        try {
            MdbReader reader(path);
            QFAIL("an Access reader was made");
        } catch (const EngineError &error) {
            QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)),
                     qPrintable(error.message()));
        }
    }
}

QTEST_GUILESS_MAIN(TestLegacyReader)
#include "tst_legacyreader.moc"
