/*
 * Reads this program's own ledger file through Database as an import source. The constructor opens
 * it and release closes it, while tables, columns and rows come through the database's dialect.
 */
#include "LedgerFileSource.h"

#include "Schema.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

LedgerFileSource::LedgerFileSource(const QString &path) {
    m_db.open(path);
}

QString LedgerFileSource::formatName() const {
    return u"このプログラムの DB.mdb"_s;
}

QStringList LedgerFileSource::tableNames() {
    return m_db.dialect().tableNames(m_db);
}

QList<LegacyColumn> LedgerFileSource::columns(const QString &table) {
    QList<LegacyColumn> columns;
    for (const Dialect::ColumnInfo &c : m_db.dialect().columns(m_db, table)) {
        // Only the exact type names INTEGER and REAL map to Long and Double; any other declared
        // type reads as Memo.
        const JetType type = c.type == u"INTEGER"_s ? JetType::Long
                             : c.type == u"REAL"_s  ? JetType::Double
                                                    : JetType::Memo;
        columns.append({c.name, type});
    }
    return columns;
}

void LedgerFileSource::readRows(const QString &table,
                                const std::function<void(const QVariantList &row)> &row) {
    // In the order the rows were written (by ID where the table has one).
    const Rows rows = m_db.select(Sql(u"SELECT * FROM ") + Sql::name(table) + Sql(u" ORDER BY ") +
                                  m_db.dialect().insertionOrder(table));
    for (const QVariantList &r : rows.rows)
        row(r);
}

bool isLedgerFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // This is the SQLite header text with its closing NUL. A file that cannot be opened, or is
    // shorter than 16 bytes, gives false.
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}
