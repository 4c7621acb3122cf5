#include "LegacyChild.h"

#include "Console.h"
#include "EngineError.h"
#include "MdbReader.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

// The child's stream (QDataStream, Qt 6.4's format):
//   the tables:  "KENSA-MDB 1", format, encoding, count, then per table its name, its column
//                count and per column its name and JetType as a number; then End.
//   the rows:    "KENSA-MDB 1", then per row Row, the value count and per value a tag and
//                the value; then End.
//   a failure:   Failed and the message, in place of End; the child exits with 1.
// A child that ends without End or Failed crashed or was killed.

const QString LegacyChild::ChildCommand = u"legacy-read"_s;

namespace {

const QString Magic = u"KENSA-MDB 1"_s;
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;

enum Record : quint8 { End = 0, Row = 1, Failed = 2 };
enum Tag : quint8 {
    Null = 0,
    Boolean = 1,
    Whole = 2,
    Currency = 3,
    Real = 4,
    DateTime = 5,
    Text = 6,
    Bytes = 7,
};

void writeValue(QDataStream &out, const QVariant &v) {
    if (v.isNull()) {
        out << quint8(Null);
        return;
    }
    if (v.typeId() == qMetaTypeId<JetCurrency>()) {
        out << quint8(Currency) << v.value<JetCurrency>().tenThousandths;
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        out << quint8(Boolean) << v.toBool();
        break;
    case QMetaType::LongLong:
        out << quint8(Whole) << v.toLongLong();
        break;
    case QMetaType::Double:
        out << quint8(Real) << v.toDouble();
        break;
    case QMetaType::QDateTime:
        out << quint8(DateTime) << v.toDateTime();
        break;
    case QMetaType::QByteArray:
        out << quint8(Bytes) << v.toByteArray();
        break;
    case QMetaType::QString:
        out << quint8(Text) << v.toString();
        break;
    default:
        out << quint8(Text) << v.toString();
        break;
    }
}

QVariant readValue(QDataStream &in) {
    quint8 tag = Null;
    in >> tag;
    switch (tag) {
    case Boolean: {
        bool b = false;
        in >> b;
        return b;
    }
    case Whole: {
        qint64 n = 0;
        in >> n;
        return n;
    }
    case Currency: {
        qint64 n = 0;
        in >> n;
        return QVariant::fromValue(JetCurrency{n});
    }
    case Real: {
        double d = 0;
        in >> d;
        return d;
    }
    case DateTime: {
        QDateTime t;
        in >> t;
        return t;
    }
    case Text: {
        QString s;
        in >> s;
        return s;
    }
    case Bytes: {
        QByteArray b;
        in >> b;
        return b;
    }
    default:
        return {};
    }
}

// Standard output as a device, unbuffered by Qt: the parent reads as the child writes.
class ChildOutput {
public:
    ChildOutput() {
        m_file.open(stdout, QIODevice::WriteOnly);
        m_out.setDevice(&m_file);
        m_out.setVersion(StreamVersion);
        m_out << Magic;
    }
    QDataStream &stream() { return m_out; }
    int fail(const QString &message) {
        m_out << quint8(Failed) << message;
        m_file.flush();
        return Console::Failed;
    }
    int finish() {
        m_out << quint8(End);
        m_file.flush();
        return m_file.error() == QFileDevice::NoError ? Console::Done : Console::Failed;
    }

private:
    QFile m_file;
    QDataStream m_out;
};

QString damaged(const QString &path) {
    return u"Access のファイルが壊れていて、読み取れません: "_s + Console::shown(path) +
           u"\nAccess でファイルを開き、［データベース ツール］の「データベースの最適化/修復」を"
           u"してから、もう一度移してください。"_s;
}

// A child of the companion reading the file; what it writes is read as it comes.
class ChildRun {
public:
    ChildRun(const QString &path, const QStringList &more)
        : m_path(path) {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments(QStringList{LegacyChild::ChildCommand, path} + more);
        // The library's diagnostics are for developers, not for the clerk's messages.
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QIODevice::ReadOnly);
        if (!m_process.waitForStarted(-1))
            throw EngineError(u"Access のファイルを読む処理を始められません: "_s +
                              m_process.errorString());
        m_in.setDevice(&m_process);
        m_in.setVersion(StreamVersion);
        QString magic;
        read([&] { m_in >> magic; });
        if (magic != Magic)
            fail();
    }
    ~ChildRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(-1);
        }
    }
    ChildRun(const ChildRun &) = delete;
    ChildRun &operator=(const ChildRun &) = delete;

    // Reads what `step` reads from the stream, waiting for the child as long as it writes.
    template <typename Step> void read(Step step) {
        for (;;) {
            m_in.startTransaction();
            step();
            if (m_in.commitTransaction())
                return;
            // An ended child has nothing more to give: what it gave is all there is.
            if (m_process.state() == QProcess::NotRunning)
                fail();
            m_process.waitForReadyRead(-1);
        }
    }

    // The next record's kind; a failure the child reports is thrown.
    Record next() {
        quint8 record = End;
        QString message;
        read([&] {
            m_in >> record;
            if (record == Failed)
                m_in >> message;
        });
        if (record == Failed)
            throw EngineError(message);
        return Record(record);
    }

    QDataStream &in() { return m_in; }

    // Waits for the child to end after End.
    void finish() {
        m_process.closeReadChannel(QProcess::StandardOutput);
        m_process.waitForFinished(-1);
        if (m_process.exitStatus() != QProcess::NormalExit)
            throw EngineError(damaged(m_path));
    }

private:
    // The stream ended early: the child crashed, or ended without saying why.
    [[noreturn]] void fail() {
        m_process.waitForFinished(-1);
        throw EngineError(damaged(m_path));
    }

    QString m_path;
    QProcess m_process;
    QDataStream m_in;
};

int childTables(const QString &path) {
    ChildOutput out;
    try {
        MdbReader reader(path);
        QDataStream &s = out.stream();
        s << reader.formatName() << reader.textEncoding();
        const QStringList tables = reader.tableNames();
        s << qint32(tables.size());
        for (const QString &table : tables) {
            const QList<LegacyColumn> columns = reader.columns(table);
            s << table << qint32(columns.size());
            for (const LegacyColumn &c : columns)
                s << c.name << qint32(c.type);
        }
    } catch (const EngineError &error) {
        return out.fail(error.message());
    }
    return out.finish();
}

int childRows(const QString &path, const QString &table) {
    ChildOutput out;
    try {
        MdbReader reader(path);
        QDataStream &s = out.stream();
        reader.readRows(table, [&](const QVariantList &row) {
            s << quint8(Row) << qint32(row.size());
            for (const QVariant &v : row)
                writeValue(s, v);
        });
    } catch (const EngineError &error) {
        return out.fail(error.message());
    }
    return out.finish();
}

} // namespace

QString unreadableAccessFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray head = file.read(0x80);
    if (head.size() < 0x42)
        return {};
    // The header from 0x18 is scrambled with RC4 under a fixed key; the key the pages are
    // encrypted with follows at 0x3E, zero when they are not.
    const int version = quint8(head.at(0x14));
    const qsizetype length = std::min<qsizetype>(version == 0 ? 126 : 128, head.size() - 0x18);
    {
        const quint8 key[] = {0xc7, 0xda, 0x39, 0x6b};
        quint8 box[256];
        for (int i = 0; i < 256; ++i)
            box[i] = quint8(i);
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + box[i] + key[i % 4]) & 0xff;
            std::swap(box[i], box[j]);
        }
        for (qsizetype n = 0, i = 0, j = 0; n < length; ++n) {
            i = (i + 1) & 0xff;
            j = (j + box[i]) & 0xff;
            std::swap(box[i], box[j]);
            head[0x18 + n] = char(quint8(head.at(0x18 + n)) ^ box[(box[i] + box[j]) & 0xff]);
        }
    }
    const quint32 pageKey = quint8(head.at(0x3E)) | quint8(head.at(0x3F)) << 8 |
                            quint8(head.at(0x40)) << 16 | quint32(quint8(head.at(0x41))) << 24;
    // Access 97 to 2003 scramble their pages with that key in a way the library undoes;
    // Access 2007 and later encrypt them with the database password.
    if (version >= 2 && pageKey != 0)
        return u"この Access のファイルはパスワードで暗号化されていて、読み取れません: "_s +
               Console::shown(path) +
               u"\nAccess でファイルを開き（パスワードが要ります）、［ファイル］→［情報］の"
               u"「データベースの解読」でパスワードを解除してから、もう一度移してください。"_s;
    return {};
}

LegacyChild::LegacyChild(const QString &path)
    : m_path(path) {
    if (!QFileInfo(path).isFile())
        throw EngineError(u"ファイルが見つかりません: "_s + Console::shown(path));
    if (const QString why = unreadableAccessFile(path); !why.isEmpty())
        throw EngineError(why);
    ChildRun run(path, {});
    qint32 count = 0;
    run.read([&] { run.in() >> m_format >> m_encoding >> count; });
    for (qint32 t = 0; t < count; ++t) {
        QString table;
        QList<LegacyColumn> columns;
        run.read([&] {
            table.clear();
            columns.clear();
            qint32 n = 0;
            run.in() >> table >> n;
            for (qint32 c = 0; c < n && run.in().status() == QDataStream::Ok; ++c) {
                QString name;
                qint32 type = 0;
                run.in() >> name >> type;
                columns.append({name, JetType(type)});
            }
        });
        m_tables << table;
        m_columns << columns;
    }
    if (run.next() != End)
        throw EngineError(damaged(path));
    run.finish();
}

QStringList LegacyChild::tableNames() {
    return m_tables;
}

QList<LegacyColumn> LegacyChild::columns(const QString &table) {
    const qsizetype at = m_tables.indexOf(table);
    if (at < 0)
        throw EngineError(u"表がありません: "_s + table);
    return m_columns.at(at);
}

void LegacyChild::readRows(const QString &table,
                           const std::function<void(const QVariantList &row)> &row) {
    ChildRun run(m_path, {table});
    QVariantList values;
    while (run.next() == Row) {
        run.read([&] {
            values.clear();
            qint32 n = 0;
            run.in() >> n;
            for (qint32 i = 0; i < n && run.in().status() == QDataStream::Ok; ++i)
                values.append(readValue(run.in()));
        });
        row(values);
    }
    run.finish();
}

int LegacyChild::runChild(const QStringList &args) {
    if (args.size() == 1)
        return childTables(args.at(0));
    if (args.size() == 2)
        return childRows(args.at(0), args.at(1));
    return Console::Usage;
}
