#include "MdbReader.h"

#include "EngineError.h"
#include "LegacyFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

// libmdb is a C library; its header declares itself extern "C".
#include <mdbtools.h>

#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

QString shownPath(const QString &path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Sets an environment variable for the lifetime of the object and puts back what was there.
// libmdb takes its text conversions from the environment when they are set up.
class ScopedVariable {
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// The code page Jet 3 texts are read in: the one the header names when the system can
// decode it, else CP932. A Jet 3 file made on a Japanese system names 932; a header that
// names no code page would otherwise be read as Western European by libmdb.
QByteArray jet3Charset(int codePage) {
#if MDBTOOLS_H_HAVE_ICONV_H
    if (codePage > 0) {
        const QByteArray name = "CP" + QByteArray::number(codePage);
        const iconv_t probe = iconv_open("UTF-8", name.constData());
        if (probe != iconv_t(-1)) {
            iconv_close(probe);
            return name;
        }
    }
#else
    Q_UNUSED(codePage) // a libmdb without iconv decodes Jet 3 texts by the system's locale
#endif
    return "CP932";
}

JetType jetType(int mdbType) {
    switch (mdbType) {
    case MDB_BOOL:
        return JetType::Boolean;
    case MDB_BYTE:
        return JetType::Byte;
    case MDB_INT:
        return JetType::Integer;
    case MDB_LONGINT:
        return JetType::Long;
    case MDB_MONEY:
        return JetType::Currency;
    case MDB_FLOAT:
        return JetType::Single;
    case MDB_DOUBLE:
        return JetType::Double;
    case MDB_DATETIME:
        return JetType::DateTime;
    case MDB_BINARY:
        return JetType::Binary;
    case MDB_TEXT:
        return JetType::Text;
    case MDB_OLE:
        return JetType::Ole;
    case MDB_MEMO:
        return JetType::Memo;
    case MDB_REPID:
        return JetType::ReplicationId;
    case MDB_NUMERIC:
        return JetType::Numeric;
    default:
        return JetType::Other;
    }
}

// The number of bytes a fixed-size value takes in a row; 0 for the variable-length types.
int fixedSize(int mdbType) {
    switch (mdbType) {
    case MDB_BYTE:
        return 1;
    case MDB_INT:
        return 2;
    case MDB_LONGINT:
    case MDB_FLOAT:
        return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return 8;
    case MDB_REPID:
        return 16;
    case MDB_NUMERIC:
        return 17;
    default:
        return 0;
    }
}

// A Jet date and time: days since 30 December 1899 with the time of day as the fraction.
// Before that day the whole part counts back while the fraction still counts forward
// (-1.25 is 29 December 1899, 6:00). Rounded to the second, as Access shows it. Worked out
// here because libmdb gives no date before 1900 or after about 2700.
QDateTime jetDateTime(double value) {
    double whole = 0;
    const double fraction = std::modf(value, &whole);
    qint64 days = qint64(whole);
    qint64 seconds = std::llround(std::fabs(fraction) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    return QDateTime(QDate(1899, 12, 30).addDays(days), QTime(0, 0).addSecs(int(seconds)), Qt::UTC);
}

QString fromLibrary(char *text) {
    // An empty text stays an empty text: a null QString would be written as NULL.
    QString result = text && *text ? QString::fromUtf8(text) : u""_s;
    g_free(text);
    return result;
}

struct TableDeleter {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableDeleter>;

} // namespace

struct MdbReader::Private {
    QString path;
    MdbHandle *mdb = nullptr;
    QByteArray charset;

    MdbHandle *handle() const {
        if (!mdb)
            throw EngineError(u"Access のファイルは既に閉じています: "_s + shownPath(path));
        return mdb;
    }

    MdbCatalogEntry *entry(const QString &table) const {
        GPtrArray *catalog = handle()->catalog;
        for (guint i = 0; catalog && i < catalog->len; ++i) {
            auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
            if (mdb_is_user_table(e) && QString::fromUtf8(e->object_name) == table)
                return e;
        }
        throw EngineError(u"表 "_s + table + u" がありません: "_s + shownPath(path));
    }

    TablePtr open(const QString &table) const {
        TablePtr t(mdb_read_table(entry(table)));
        if (!t || !mdb_read_columns(t.get()))
            throw EngineError(u"表 "_s + table + u" を読めません: "_s + shownPath(path));
        return t;
    }

    QVariant value(MdbTableDef *table, MdbColumn *col, const MdbField &field) const {
        // A Yes/No value is the row's null bit itself.
        if (col->col_type == MDB_BOOL)
            return QVariant(!field.is_null);
        if (field.is_null)
            return QVariant();
        const unsigned char *buf = mdb->pg_buf;
        const int start = field.start;
        if (field.siz < fixedSize(col->col_type) || start < 0 ||
            start + field.siz > int(sizeof mdb->pg_buf))
            throw EngineError(u"表 %1 の列 %2 の値が壊れています: %3"_s.arg(
                QString::fromUtf8(table->name), QString::fromUtf8(col->name), shownPath(path)));
        switch (col->col_type) {
        case MDB_BYTE:
            return qint64(buf[start]);
        case MDB_INT:
            return qint64(qFromLittleEndian<qint16>(buf + start));
        case MDB_LONGINT:
            return qint64(qFromLittleEndian<qint32>(buf + start));
        case MDB_MONEY:
            return QVariant::fromValue(JetCurrency{qFromLittleEndian<qint64>(buf + start)});
        case MDB_FLOAT:
            return double(mdb_get_single(mdb->pg_buf, start));
        case MDB_DOUBLE:
            return mdb_get_double(mdb->pg_buf, start);
        case MDB_DATETIME:
            return jetDateTime(mdb_get_double(mdb->pg_buf, start));
        case MDB_BINARY:
            return QByteArray(reinterpret_cast<const char *>(buf + start), field.siz);
        case MDB_OLE: {
            // libmdb reads an OLE value from the column's bound buffer.
            size_t size = 0;
            void *data = mdb_ole_read_full(mdb, col, &size);
            const QByteArray bytes(static_cast<const char *>(data), qsizetype(size));
            free(data);
            return bytes;
        }
        case MDB_REPID:
            return fromLibrary(mdb_uuid_to_string(mdb->pg_buf, start));
        case MDB_NUMERIC:
            return fromLibrary(mdb_numeric_to_string(mdb, start, col->col_scale, col->col_prec));
        default:
            // Text and Memo, converted by libmdb to UTF-8 (a memo is gathered from its own
            // pages); an empty text has no bytes.
            if (field.siz == 0)
                return u""_s;
            return fromLibrary(
                mdb_col_to_string(mdb, mdb->pg_buf, start, col->col_type, field.siz));
        }
    }
};

MdbReader::MdbReader(const QString &path)
    : d(std::make_unique<Private>()) {
    d->path = path;
    if (!QFileInfo(path).isFile())
        throw EngineError(u"ファイルが見つかりません: "_s + shownPath(path));
    if (!isAccessFile(path))
        throw EngineError(u"Access のファイルではありません: "_s + shownPath(path));
    d->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!d->mdb)
        throw EngineError(u"Access のファイルを開けません: "_s + shownPath(path));
    // Texts come out as UTF-8; Jet 3 texts from the code page chosen above. libmdb set its
    // conversions up while opening, from its own defaults: set them up again.
    d->charset = jet3Charset(d->mdb->f->code_page);
    {
        const ScopedVariable utf8("MDBICONV", "UTF-8");
        const ScopedVariable jet3("MDB_JET3_CHARSET", d->charset);
        mdb_iconv_close(d->mdb);
        mdb_iconv_init(d->mdb);
    }
    if (!mdb_read_catalog(d->mdb, MDB_TABLE)) {
        release();
        throw EngineError(u"Access のファイルの表の一覧を読めません: "_s + shownPath(path));
    }
}

MdbReader::~MdbReader() {
    release();
}

void MdbReader::release() {
    if (d->mdb)
        mdb_close(d->mdb);
    d->mdb = nullptr;
}

QString MdbReader::formatName() const {
    switch (d->handle()->f->jet_version) {
    case MDB_VER_JET3:
        return u"Jet 3"_s;
    case MDB_VER_JET4:
        return u"Jet 4"_s;
    default:
        return u"ACE"_s;
    }
}

QString MdbReader::textEncoding() const {
    return d->handle()->f->jet_version == MDB_VER_JET3 ? QString::fromLatin1(d->charset)
                                                       : u"UTF-16"_s;
}

QStringList MdbReader::tableNames() {
    QStringList names;
    GPtrArray *catalog = d->handle()->catalog;
    for (guint i = 0; catalog && i < catalog->len; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
        if (mdb_is_user_table(e))
            names.append(QString::fromUtf8(e->object_name));
    }
    return names;
}

QList<LegacyColumn> MdbReader::columns(const QString &table) {
    const TablePtr t = d->open(table);
    QList<LegacyColumn> result;
    for (guint i = 0; i < t->num_cols; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i));
        result.append({QString::fromUtf8(col->name), jetType(col->col_type)});
    }
    return result;
}

void MdbReader::readRows(const QString &table,
                         const std::function<void(const QVariantList &row)> &row) {
    const TablePtr t = d->open(table);
    MdbHandle *mdb = d->handle();
    const guint count = t->num_cols;
    std::vector<MdbColumn *> columns(count);
    // OLE values are read through a buffer bound to the column, as libmdb wants them.
    std::vector<std::vector<char>> bound;
    for (guint i = 0; i < count; ++i) {
        columns[i] = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i));
        if (columns[i]->col_type == MDB_OLE) {
            bound.emplace_back(mdb->bind_size + 1);
            mdb_bind_column(t.get(), int(i) + 1, bound.back().data(), nullptr);
        }
    }
    std::vector<MdbField> fields(MDB_MAX_COLS);
    mdb_rewind_table(t.get());
    while (mdb_fetch_row(t.get())) {
        // mdb_fetch_row has just read the row: find it again on its page and take its
        // fields apart, which tells a null from an empty text.
        int start = 0;
        size_t size = 0;
        if (mdb_find_row(mdb, int(t->cur_row) - 1, &start, &size) != 0 ||
            mdb_crack_row(t.get(), start & 0x1fff, size, fields.data()) < 0)
            throw EngineError(u"表 "_s + table + u" の行を読めません: "_s + shownPath(d->path));
        QVariantList values;
        values.reserve(count);
        for (guint i = 0; i < count; ++i)
            values.append(d->value(t.get(), columns[i], fields[i]));
        row(values);
    }
}

QString accessReadingUnavailable() {
    return {};
}
