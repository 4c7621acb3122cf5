/*
 * Shows a TableDataset as a read-only Qt table model over a fixed list of GridColumn entries, and
 * builds the QTableView that displays it. GridModel reads each cell from the dataset when the view
 * asks for it. It resets itself when the dataset sends rowsReset, and it refreshes the row header
 * when the current row moves, so the mark follows that row. makeGridView sets the view's fixed row
 * sizes and its column widths. If any column is flexible, it also attaches a FlexibleColumns
 * filter that divides the viewport's width again on every resize. Three functions supply the
 * column lists of the three grids.
 */
#include "GridModel.h"

#include "Formats.h"
#include "TableDataset.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {
// Pixels: the grids' row height and its least, and the width of the row header.
constexpr int GridRowHeight = 20;
constexpr int GridLeastRowHeight = 18;
constexpr int RowHeaderWidth = 14;
} // namespace

GridModel::GridModel(TableDataset &dataset, QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
    , m_columns(std::move(columns)) {
    // An empty begin/end reset pair makes every attached view drop its indexes and read the row
    // count and the cells again, since the dataset's rows may have changed as a whole.
    connect(&m_dataset, &TableDataset::rowsReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // Only the vertical header's text depends on the current row, so only that header is
    // refreshed. With zero rows the refresh is skipped, because the range 0..-1 would be invalid.
    connect(&m_dataset, &TableDataset::currentRowChanged, this, [this] {
        if (rowCount() > 0)
            emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    });
}

int GridModel::rowCount(const QModelIndex &parent) const {
    // The model is a flat table: a valid parent has no children, as Qt requires of table models.
    return parent.isValid() ? 0 : m_dataset.recordCount();
}

int GridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const {
    // A column index past the grid's column list gives an empty value rather than an out-of-range
    // access.
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const GridColumn &c = m_columns.at(index.column());
    if (m_dataset.columnIndex(c.column) < 0) // closed, or a column the table lacks
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The grids show the stored values as they are, without a format of their own.
        return Formats::plainText(m_dataset.value(index.row(), c.column));
    case Qt::ToolTipRole: {
        // The whole text of a cell too narrow for it.
        const QString text = Formats::plainText(m_dataset.value(index.row(), c.column));
        // An empty text gives an invalid variant, so that an empty cell has no tooltip.
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::ForegroundRole:
        // An invalid colour gives no value, and the view's palette colour is used.
        return c.colour.isValid() ? QVariant(c.colour) : QVariant();
    case Qt::TextAlignmentRole: {
        // Alignment is chosen per cell from the stored value's type, not per column. For example,
        // a LongLong amount is right-aligned while a null in the same column is left-aligned.
        const QVariant v = m_dataset.value(index.row(), c.column);
        const bool number = v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int ||
                            v.typeId() == QMetaType::Double;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The row indicator of a data grid: a mark beside the current row, no row numbers.
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section == m_dataset.currentRow() ? QStringLiteral("▶") : QString();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    // Any other orientation, and any section outside the column list, falls back to the base
    // class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn &c = m_columns.at(section);
    if (role == Qt::DisplayRole)
        return c.heading.isEmpty() ? c.column : c.heading;
    if (role == Qt::ForegroundRole && c.colour.isValid())
        return c.colour;
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const {
    // Cells are enabled and selectable but never editable, because ItemIsEditable is not set.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

namespace {
// Used for the text of the 変更工期 column in the reception grid.
const QColor maroon(128, 0, 0);

// Gives the flexible columns of a grid what the others leave of its width whenever the
// grid's width changes.
class FlexibleColumns : public QObject {
public:
    // The filter is a child of the view, so it is deleted with the view. It keeps its own copy of
    // the column list.
    FlexibleColumns(QTableView *view, QList<GridColumn> columns)
        : QObject(view)
        , m_view(view)
        , m_viewport(view->viewport())
        , m_columns(std::move(columns)) {
        // The viewport is watched because its width, not the view's, is the space the columns
        // share.
        m_viewport->installEventFilter(this);
    }

    // Worked example with the reception columns: fixed widths sum to 698 and flexible widths to
    // 400 (260 + 140). A viewport 1000 wide gives a room of 302. The first flexible column gets
    // 302*260/400 = 196, leaving 106. The last takes those 106, so the widths total exactly 302.
    void fit() {
        const int available = m_viewport->width();
        int fixed = 0, flexible = 0;
        for (const GridColumn &c : std::as_const(m_columns))
            (c.flexible ? flexible : fixed) += c.width;
        // With no flexible width there is nothing to divide, and the division by flexible below
        // would otherwise be by zero.
        if (flexible <= 0)
            return;
        const int room = available - fixed;
        int left = room;
        int flexibleLeft = flexible;
        for (int i = 0; i < m_columns.size(); ++i) {
            const GridColumn &c = m_columns.at(i);
            if (!c.flexible)
                continue;
            // The last flexible column takes what is left, so that the columns end exactly
            // at the grid's right edge.
            const int share = flexibleLeft == c.width ? left : room * c.width / flexible;
            // When the room is small or negative, each flexible column still gets FlexibleLeast.
            // The columns then reach past the viewport's right edge. The remainder `left` is
            // reduced by the computed share, not by the width set.
            const int width = std::max(FlexibleLeast, share);
            m_view->setColumnWidth(i, width);
            left -= share;
            flexibleLeft -= c.width;
        }
    }

protected:
    // The view is not asked for its viewport here: while the view is destroyed its viewport
    // still gets events, and the view is no longer a view.
    bool eventFilter(QObject *watched, QEvent *event) override {
        // The filter returns false, so the viewport still handles its resize as usual.
        if (event->type() == QEvent::Resize && watched == m_viewport)
            fit();
        return false;
    }

private:
    QTableView *m_view;
    QWidget *m_viewport;
    QList<GridColumn> m_columns;
};
} // namespace

// The list order is the grid's column order. `{}` is an invalid colour, and flexible stays false
// unless it is given.
QList<GridColumn> receptionGridColumns() {
    const bool flexible = true;
    return {
        {"ID", "", 44, {}},
        {"受付日", "", 48, {}},
        {"工事番号", "", 70, {}},
        {"工事名", "工　事　名", 260, {}, flexible},
        {"契約区分", "", 64, {}},
        {"検査区分", "", 80, {}},
        {"業種名称", "", 84, {}},
        {"工事区分", "", 64, {}},
        {"請負金額", "", 84, {}},
        {"工期自", "(自)当初工期", 80, {}},
        {"変更工期", "(至)変更工期", 80, maroon},
        {"担当課", "担当部署", 140, {}, flexible},
    };
}

// The result grid's columns, with 工事名 and 担当課 sharing the spare width.
QList<GridColumn> resultGridColumns() {
    const bool flexible = true;
    return {
        {"ID", "", 44, {}},
        {"受付日", "", 48, {}},
        {"立入点検日", "点検日", 48, {}},
        {"立入点検結果", "点検結果", 64, {}},
        {"検査日", "", 48, {}},
        {"合格日", "", 48, {}},
        {"工事名", "工　事　名", 220, {}, flexible},
        {"契約区分", "", 64, {}},
        {"検査区分", "", 80, {}},
        {"工事区分", "", 64, {}},
        {"請負金額", "", 84, {}},
        {"担当課", "担当部署", 120, {}, flexible},
        {"評定監督員", "監督員", 48, {}},
        {"評定係長", "係長", 44, {}},
        {"評定検査員", "検査員", 48, {}},
        {"評定合計", "合計", 44, {}},
    };
}

// The dispatch grid's columns, with 工事名 and 請負業者名 as the flexible pair.
QList<GridColumn> dispatchGridColumns() {
    const bool flexible = true;
    return {
        {"ID", "", 44, {}},
        {"受付番号", "", 84, {}},
        {"工事番号", "", 70, {}},
        {"工事名", "工　事　名", 240, {}, flexible},
        {"請負業者名", "", 180, {}, flexible},
        {"件名", "", 80, {}},
        {"発送番号", "", 84, {}},
        {"発送日", "", 48, {}},
        {"公印種類", "", 100, {}},
        {"件数", "", 40, {}},
        {"押印数", "", 48, {}},
        {"財務チェック", "確認", 40, {}},
    };
}

QTableView *makeGridView(const QString &name, TableDataset &dataset, QList<GridColumn> columns,
                         QWidget *parent) {
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    // The model is a child of the view, so the view owns it.
    auto *model = new GridModel(dataset, std::move(columns), view);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    // Rows keep one height that the user cannot drag, and the narrow header only holds the
    // current-row mark.
    QHeaderView *rows = view->verticalHeader();
    rows->setDefaultSectionSize(GridRowHeight);
    rows->setMinimumSectionSize(GridLeastRowHeight);
    rows->setFixedWidth(RowHeaderWidth);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    const QList<GridColumn> &shown = model->gridColumns();
    for (int c = 0; c < shown.size(); ++c) {
        // A width of 0 or less leaves the view's default width for that column.
        if (shown.at(c).width > 0)
            view->setColumnWidth(c, shown.at(c).width);
    }
    // FlexibleColumns is made only when some column is flexible. Its first fit comes with the
    // viewport's first resize event.
    if (std::any_of(shown.begin(), shown.end(), [](const GridColumn &c) { return c.flexible; }))
        new FlexibleColumns(view, shown);
    return view;
}
