/*
 * Reads one table into memory through the database and keeps a clamped current row over it. read()
 * builds the select from table, filter and sort, replaces the held rows and emits rowsReset, then
 * currentRowChanged. Navigation goes through setCurrentRow, which signals only on a real move.
 * deleteCurrent deletes in the database first and then drops the row from the held ones through
 * forgetCurrentRow.
 */
#include "TableDataset.h"

#include "Database.h"
#include "EngineError.h"
#include "Formats.h"
#include "History.h"
#include "SqlText.h"

#include <algorithm>

TableDataset::TableDataset(Database &db, const QString &tableName, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_table(tableName) {}

void TableDataset::open() {
    read();
}

void TableDataset::close() {
    m_open = false;
    m_rows.rows.clear();
    m_current = -1;
    emit rowsReset();
    emit currentRowChanged(m_current);
}

void TableDataset::reread() {
    // Position and ID are taken before read(), which resets the current row to 0.
    const int at = m_current;
    const QString id = fieldText(QStringLiteral("ID"));
    read();
    // When the ID is gone or was empty, the old position is clamped to the new row count.
    if (!locateId(id))
        setCurrentRow(at);
}

void TableDataset::setSort(const QStringList &columns) {
    m_sort = columns;
    if (m_open)
        read();
}

void TableDataset::read() {
    Sql sql = Sql(u"SELECT * FROM ") + Sql::name(m_table);
    if (m_filtered && !m_filter.isEmpty())
        sql += Sql(u" WHERE ") + m_filter;
    sql += Sql(u" ORDER BY ");
    // Every column in ascending order with empty values first, ties by ID.
    for (const QString &column : m_sort) {
        // ID is always the last key, so naming it in the sort would only repeat it.
        if (column.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;
        sql += Sql::name(column) + m_db.dialect().ascending() + Sql(u",");
    }
    sql += Sql(u"{ID}");
    // Rows and the open flag change only after the select returns, so a failing select keeps the
    // old rows.
    m_rows = m_db.select(sql);
    m_open = true;
    m_current = m_rows.rows.isEmpty() ? -1 : 0;
    emit rowsReset();
    emit currentRowChanged(m_current);
}

QVariant TableDataset::value(int row, const QString &column) const {
    // Rows outside the range return before the column check, so an unknown column throws only for
    // a held row.
    if (row < 0 || row >= recordCount())
        return QVariant();
    const int c = columnIndex(column);
    if (c < 0)
        throw EngineError(QStringLiteral("項目 ") + column + QStringLiteral(" がありません。"));
    return m_rows.rows.at(row).at(c);
}

QString TableDataset::text(int row, const QString &column) const {
    return Formats::plainText(value(row, column));
}

void TableDataset::setCurrentRow(int row) {
    if (m_rows.rows.isEmpty())
        row = -1;
    else
        row = std::clamp(row, 0, recordCount() - 1);
    if (row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(m_current);
}

QString TableDataset::fieldText(const QString &column) const {
    return text(m_current, column);
}

void TableDataset::first() {
    setCurrentRow(0);
}

void TableDataset::prior() {
    setCurrentRow(m_current - 1);
}

void TableDataset::next() {
    setCurrentRow(m_current + 1);
}

void TableDataset::last() {
    setCurrentRow(recordCount() - 1);
}

bool TableDataset::locateId(const QString &idText) {
    const int c = columnIndex(QStringLiteral("ID"));
    if (c < 0)
        return false;
    bool ok = false;
    // A non-numeric text, such as the empty one of an empty list, finds nothing.
    const qint64 id = SqlText::trimBlanks(idText).toLongLong(&ok);
    if (!ok)
        return false;
    for (int r = 0; r < recordCount(); ++r) {
        // The first row with the same whole-number ID wins.
        if (m_rows.rows.at(r).at(c).toLongLong() == id) {
            setCurrentRow(r);
            return true;
        }
    }
    return false;
}

void TableDataset::deleteCurrent() {
    if (m_current < 0)
        return;
    const QString idText = fieldText(QStringLiteral("ID"));
    const std::optional<qint64> id = SqlText::idNumber(idText);
    // Checked before the transaction starts, so a bad ID opens nothing.
    if (!id)
        throw EngineError(QStringLiteral("ID '") + idText +
                          QStringLiteral("' は整数ではありません。削除しませんでした。"));
    // The row goes into the history of changes with its delete, in one transaction.
    Transaction transaction(m_db, Transaction::Kind::Write);
    // The old values are read before the delete, while the row still exists.
    const std::optional<History::RowValues> before = History::readRow(m_db, m_table, *id);
    m_db.exec(Sql(u"DELETE FROM ") + Sql::name(m_table) + Sql(u" WHERE {ID}=") + Sql::number(*id));
    History::record(m_db, History::Operation::Delete, m_table, *id, before, std::nullopt);
    transaction.commit();
    // The held rows change only after the commit.
    forgetCurrentRow();
}

void TableDataset::forgetCurrentRow() {
    if (m_current < 0)
        return;
    m_rows.rows.removeAt(m_current);
    // Deleting row 2 of 3 makes row 1 current; deleting row 0 keeps index 0, which now holds the
    // next row.
    const int next = m_rows.rows.isEmpty() ? -1 : std::min(m_current, recordCount() - 1);
    // setCurrentRow returns early when the index is unchanged; -2 matches no row, so the signal
    // always follows.
    m_current = -2; // force the change signal
    emit rowsReset();
    setCurrentRow(next);
}
