/*
 * Shows the recorded changes of one case in a read-only table, in the order History::entries gives
 * them, and on request a second modal list of the cases deleted from the ledger. The constructor
 * reads the entries once into m_entries and builds one table row per entry in the same order, so a
 * table row index picks its entry directly. Choosing a version or a deleted case closes this
 * window with accept() first, then hands the chosen History::Entry to the caller's restoreVersion
 * or restoreDeleted. When that callback is empty, the choice only closes the window.
 */
#include "HistoryWindow.h"

#include "Formats.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Makes a table whose cells cannot be edited and whose selection is one whole row. Each cell's
// text is also its tooltip, so a cut-off value can still be read. A row shorter than heads leaves
// its trailing cells empty. widths sets only the first columns, and the last column stretches over
// the rest of the width.
QTableWidget *entryTable(const QStringList &heads, const QList<QStringList> &rows,
                         const QList<int> &widths, QWidget *parent) {
    auto *table = new QTableWidget(int(rows.size()), int(heads.size()), parent);
    table->setHorizontalHeaderLabels(heads);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->setWordWrap(false);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            auto *item = new QTableWidgetItem(rows.at(r).at(c));
            item->setToolTip(rows.at(r).at(c));
            table->setItem(r, c, item);
        }
    }
    for (int c = 0; c < widths.size(); ++c)
        table->setColumnWidth(c, widths.at(c));
    table->horizontalHeader()->setStretchLastSection(true);
    // Selecting row 0 also makes it current, so the restore button state and a plain accept work
    // without a click. An empty table keeps currentRow() at -1.
    if (!rows.isEmpty())
        table->selectRow(0);
    return table;
}

// An entry can be put back only when it kept a row snapshot and is not the deletion itself; a
// deleted case comes back through showDeleted instead. The check compares operation text, so it
// depends on matching History::operationName's wording for Delete.
bool restorable(const History::Entry &e) {
    return !e.row.isEmpty() && e.operation != History::operationName(History::Operation::Delete);
}

} // namespace

// Reads the case's entries once, so a change written while the window is open does not appear
// until a new window is made.
HistoryWindow::HistoryWindow(Database &db, qint64 caseId, const QString &caseName, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_entries(History::entries(db, caseId)) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("変更の履歴 ― ID %1 %2").arg(caseId).arg(caseName));
    auto *column = new QVBoxLayout(this);
    // With no entries the label says nothing was recorded; otherwise it gives the count, for
    // instance "3 件（新しい順）" for three entries.
    auto *count =
        new QLabel(m_entries.isEmpty() ? QStringLiteral("この件の変更は記録されていません。")
                                       : QStringLiteral("%1 件（新しい順）").arg(m_entries.size()),
                   this);
    count->setObjectName(QStringLiteral("HistoryCount"));
    column->addWidget(count);
    QList<QStringList> rows;
    // Row i of the table is always m_entries.at(i). The last column is History::changesText's
    // summary of the before and after values.
    for (const History::Entry &e : std::as_const(m_entries))
        rows << QStringList{e.when, e.clerk, e.operation, History::changesText(e)};
    m_table = entryTable({QStringLiteral("日時"), QStringLiteral("担当者"), QStringLiteral("操作"),
                          QStringLiteral("変更（前 → 後）")},
                         rows, {140, 90, 48, 500}, this);
    m_table->setObjectName(QStringLiteral("HistoryTable"));
    column->addWidget(m_table, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_restore = buttons->addButton(QStringLiteral("この版に戻す"), QDialogButtonBox::ActionRole);
    m_restore->setObjectName(QStringLiteral("RestoreVersion"));
    m_restore->setToolTip(QStringLiteral("選んだ変更の直後の内容に、この件を戻します"));
    QPushButton *deleted =
        buttons->addButton(QStringLiteral("削除された件..."), QDialogButtonBox::ActionRole);
    deleted->setObjectName(QStringLiteral("ShowDeleted"));
    buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    column->addWidget(buttons);
    // The button is enabled only when the current row maps to an entry that passes restorable. It
    // is evaluated once now for the row entryTable selected, and again on every current-cell
    // change.
    auto updateRestore = [this] {
        const int row = m_table->currentRow();
        m_restore->setEnabled(row >= 0 && row < m_entries.size() && restorable(m_entries.at(row)));
    };
    updateRestore();
    connect(m_table, &QTableWidget::currentCellChanged, this, updateRestore);
    // The handler checks again instead of trusting the button state. It copies the entry before
    // accept(), so the window is already closed when restoreVersion runs.
    connect(m_restore, &QPushButton::clicked, this, [this] {
        const int row = m_table->currentRow();
        if (row < 0 || row >= m_entries.size() || !restorable(m_entries.at(row)))
            return;
        const History::Entry chosen = m_entries.at(row);
        accept();
        if (restoreVersion)
            restoreVersion(chosen);
    });
    // Runs the deleted-cases list with no chooser, so the clerk picks from a modal dialog.
    connect(deleted, &QPushButton::clicked, this, [this] { showDeleted(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(900, 420);
}

// Reads the deleted cases fresh on each call and shows them in a modal child dialog. choose lets a
// caller drive the dialog without exec(): it gets the dialog and table and returns a row. Without
// it, the row is the current one after 元に戻す, or -1 after 閉じる. A row outside the list ends the call
// with nothing done. A valid row closes this history window and passes that entry to
// restoreDeleted.
void HistoryWindow::showDeleted(const std::function<int(QDialog &, QTableWidget &)> &choose) {
    const QList<History::Entry> deleted = History::deletedCases(m_db);
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DeletedCases"));
    dialog.setWindowTitle(QStringLiteral("削除された件"));
    auto *column = new QVBoxLayout(&dialog);
    QList<QStringList> rows;
    for (const History::Entry &e : deleted) {
        // Each shown field passes through Formats::plainText, and 年度, 受付番号 and 工事名 come from the
        // row snapshot kept with the deletion.
        const auto text = [&e](const QString &c) { return Formats::plainText(e.row.value(c)); };
        rows << QStringList{e.when,
                            e.clerk,
                            QString::number(e.rowId),
                            text(QStringLiteral("年度")),
                            text(QStringLiteral("受付番号")),
                            text(QStringLiteral("工事名"))};
    }
    QTableWidget *table =
        entryTable({QStringLiteral("削除した日時"), QStringLiteral("担当者"), QStringLiteral("ID"),
                    QStringLiteral("年度"), QStringLiteral("受付番号"), QStringLiteral("工事名")},
                   rows, {140, 90, 56, 48, 80, 300}, &dialog);
    table->setObjectName(QStringLiteral("DeletedTable"));
    column->addWidget(new QLabel(deleted.isEmpty()
                                     ? QStringLiteral("削除された件はありません。")
                                     : QStringLiteral("%1 件（新しい順）").arg(deleted.size()),
                                 &dialog));
    column->addWidget(table, 1);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *bring =
        buttons->addButton(QStringLiteral("元に戻す"), QDialogButtonBox::AcceptRole);
    bring->setObjectName(QStringLiteral("RestoreDeleted"));
    // 元に戻す is disabled on an empty list. Even if a row came back anyway, the range check below
    // rejects it, since deleted.size() is 0.
    bring->setEnabled(!deleted.isEmpty());
    buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    dialog.resize(800, 360);
    // Choosing the second row and pressing 元に戻す gives 1, which picks deleted.at(1). Closing the
    // dialog gives -1, which returns below.
    const int row = choose ? choose(dialog, *table)
                           : (dialog.exec() == QDialog::Accepted ? table->currentRow() : -1);
    if (row < 0 || row >= deleted.size())
        return;
    const History::Entry chosen = deleted.at(row);
    // accept() closes the history window as well, not only the inner dialog, before the ledger is
    // written.
    accept();
    if (restoreDeleted)
        restoreDeleted(chosen);
}
