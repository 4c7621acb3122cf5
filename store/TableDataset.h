#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include "Rows.h"
#include "Sql.h"

class Database;

// A table dataset with a static cursor: one whole table, narrowed by a filter text when
// filtering is on and put in order by a sort text (ID by default), read at open() and held
// until the next read, with a current row that every grid, navigator and register showing
// it shares. The filter and order are applied by the engine; the rows are then held here.
// The ledger list (ADOTable_Dat) and the master tables (ADOTable_C1 to C3) are these.
class TableDataset : public QObject {
    Q_OBJECT
public:
    TableDataset(Database &db, const QString &tableName, QObject *parent = nullptr);

    // The table the dataset reads.
    QString tableName() const { return m_table; }

    // The filter (a condition on the table's columns) and whether the next read applies it;
    // neither re-reads the rows. filter() is its text as the office writes it.
    void setFilter(const Sql &filter) { m_filter = filter; }
    QString filter() const { return m_filter.officeText(); }
    void setFiltered(bool on) { m_filtered = on; }

    // Reads the rows in the current order; the first row becomes current. Throws
    // EngineError, keeping the rows it held, when the table cannot be read.
    void open();
    // Reads the rows again with the same filter and order; the current row stays on the same
    // ID (on the same position when that row is gone).
    void reread();
    // Forgets the rows: the list shows nothing until the next open().
    void close();
    bool isOpen() const { return m_open; }

    // Sort columns as the list names them, e.g. 合格年, 検査日, 合格日; ties go by ID.
    // Re-reads the rows in that order; the first row becomes current.
    void setSort(const QStringList &columns);
    QStringList sort() const { return m_sort; }

    // The number of rows held, and the table's columns in stored order.
    int recordCount() const { return m_rows.rowCount(); }
    const QStringList &columns() const { return m_rows.columns; }
    // The column's index (names compare without regard to case); -1 when unknown.
    int columnIndex(const QString &name) const { return m_rows.columnIndex(name); }
    // Every column's value of the row by column name; empty outside the held rows.
    QVariantMap rowValues(int row) const {
        QVariantMap values;
        if (row < 0 || row >= recordCount())
            return values;
        for (int c = 0; c < m_rows.columns.size(); ++c)
            values.insert(m_rows.columns.at(c), m_rows.rows.at(row).value(c));
        return values;
    }
    // A value of a held row (0-based) as stored, and as the grids show it; invalid or ""
    // outside the rows. Throws EngineError for a column the table does not have.
    QVariant value(int row, const QString &column) const;
    QString text(int row, const QString &column) const;

    // The current row, -1 when the list is empty; setting it clamps to the held rows and
    // signals currentRowChanged when it moves.
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    // A column of the current row as text ("" when the list is empty).
    QString fieldText(const QString &column) const;

    // Move the current row as the navigators' buttons do; they stop at either end.
    void first();
    void prior();
    void next();
    void last();

    // Moves to the row whose ID equals the text; false (and no move) when none does.
    bool locateId(const QString &idText);
    // Deletes the current row from the table and from the list. Throws EngineError, deleting
    // nothing, when the row's ID is not a whole number or the engine refuses.
    void deleteCurrent();
    // Drops the current row from the rows held, after it was deleted from the table; the
    // next row (or the last) becomes current.
    void forgetCurrentRow();

signals:
    // The held rows were replaced or forgotten.
    void rowsReset();
    // The current row moved; -1 when none is current.
    void currentRowChanged(int row);

private:
    void read();

    Database &m_db;
    QString m_table;
    Sql m_filter;
    bool m_filtered = false;
    QStringList m_sort{QStringLiteral("ID")};
    bool m_open = false;
    Rows m_rows;
    int m_current = -1;
};

// The ledger list (ADOTable_Dat) over 10工事検査台帳.
class LedgerDataset : public TableDataset {
    Q_OBJECT
public:
    static inline const QString TableName = QStringLiteral("10工事検査台帳");
    explicit LedgerDataset(Database &db, QObject *parent = nullptr)
        : TableDataset(db, TableName, parent) {}
};
