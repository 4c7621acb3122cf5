#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>

class QTableView;
class QWidget;
class TableDataset;

// One grid's view of a table dataset: its columns, in order, with their headings.
struct GridColumn {
    QString column;
    QString heading; // empty: the column name
    int width;
    QColor colour;         // invalid: the grid's own colour
    bool flexible = false; // its width follows the grid's: see makeGridView
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridModel(TableDataset &dataset, QList<GridColumn> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const QList<GridColumn> &gridColumns() const { return m_columns; }

private:
    TableDataset &m_dataset;
    QList<GridColumn> m_columns;
};

// The columns of DBGrid1, DBGrid3 and DBGrid4.
QList<GridColumn> receptionGridColumns();
QList<GridColumn> resultGridColumns();
QList<GridColumn> dispatchGridColumns();

// A read-only grid over the dataset, one row selected at a time, rows of one fixed height and
// a narrow row header that marks the current row. Columns with a width take it; flexible
// columns (long texts: the work's name, the section) share what the others leave of the
// grid's width in proportion to their widths, never less than FlexibleLeast pixels, so that
// every column is in view at the window's size; a cell's whole text is its tooltip. The
// view owns its model. The caller connects the selection to the dataset.
constexpr int FlexibleLeast = 60;
QTableView *makeGridView(const QString &name, TableDataset &dataset, QList<GridColumn> columns,
                         QWidget *parent);
