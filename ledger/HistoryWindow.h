#pragma once

#include "History.h"

#include <QDialog>
#include <functional>

class Database;
class QTableWidget;
class QPushButton;

// The history of one case (履歴): its changes newest first, with when, who, what and every
// changed column's two values. A version can be put back, and the cases deleted from the
// ledger listed and brought back; what that does is the caller's (the main window writes it
// under the rule of the loaded case).
class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    HistoryWindow(Database &db, qint64 caseId, const QString &caseName, QWidget *parent = nullptr);

    // Called with the entry chosen when the clerk asks to put that version back, or to bring
    // a deleted case back; the window closes first.
    std::function<void(const History::Entry &)> restoreVersion;
    std::function<void(const History::Entry &)> restoreDeleted;

    QTableWidget *table() const { return m_table; }
    // The list of deleted cases, as the button "削除された件..." shows it; chosen: the row the
    // clerk brings back (-1: none).
    void showDeleted(const std::function<int(QDialog &, QTableWidget &)> &choose = {});

private:
    Database &m_db;
    QList<History::Entry> m_entries;
    QTableWidget *m_table = nullptr;
    QPushButton *m_restore = nullptr;
};
