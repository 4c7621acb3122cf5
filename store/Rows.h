#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Rows read from the file, in the order they were read, with the names of their columns:
// a query's result, a report table in stored order, the ledger list. Each row holds one value
// per column, in the order of columns. Column names compare without regard to case, as the
// engine's do.
struct Rows {
    QStringList columns;
    QList<QVariantList> rows;

    // The number of rows read.
    int rowCount() const { return int(rows.size()); }

    // The column's index; -1 when the column is unknown.
    int columnIndex(const QString &column) const {
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // The value at row (0-based) and column; an invalid QVariant when either is unknown.
    QVariant value(int row, const QString &column) const {
        const int c = columnIndex(column);
        if (row < 0 || row >= rows.size() || c < 0 || c >= rows[row].size())
            return QVariant();
        return rows[row][c];
    }
};

// The rows a page prints.
using ReportRows = Rows;
