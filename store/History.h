#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class Database;
namespace Schema {
struct Table;
}

// The history of every change of a case and of the master tables: who changed what, when,
// from which value to which. Every write records its entry in its own transaction, so that a
// change and its entry are written together or not at all. Entries are only ever added: the
// engine refuses to change or delete them (a trigger on the table), whoever asks.
namespace History {

inline const QString TableName = QStringLiteral("変更履歴");

// What a change was.
enum class Operation { Register, Edit, Result, Dispatch, Delete, Import, Restore, Settings };
// Its name as the history shows it: 登録, 修正, 結果, 発送, 削除, 取込, 復元, 設定.
QString operationName(Operation operation);

// The table of the entries: when, which clerk, what, which table and row, the changed
// columns and the whole row.
const Schema::Table &table();

// The name of the clerk entries are recorded under: the name set on this computer in the
// settings window, else the login name.
QString clerkName();
// Sets (or, empty, clears) the name set on this computer.
void setClerkName(const QString &name);
// The name set on this computer; empty when none is.
QString clerkNameSet();

// A row of a table by column name, as read.
using RowValues = QVariantMap;

// The columns whose value differs between two rows of the table, in the table's order, then
// any other column either row holds. Both empty (NULL), or both there with the same text, is
// no difference.
QStringList changedColumns(const QString &table, const RowValues &before, const RowValues &after);
// A column's change as the clerk reads it: "備考：（空欄） → 至急".
QString changeText(const QString &column, const QVariant &before, const QVariant &after);

// The row of `table` with that ID as it is now; nothing when there is none. Throws
// EngineError.
std::optional<RowValues> readRow(Database &db, const QString &table, qint64 id);

// Makes the table (with its guard against changes) when the ledger has none yet. Throws
// EngineError.
void ensureTable(Database &db);

// Records one change of row `id` of `table` inside the caller's write transaction: the row
// before (nothing for a new row) and after (nothing for a deleted one). Only the columns
// whose value differs are kept as changes; the whole row after (before, for a delete) is
// kept too. `note` says more where there is no row (an import: the file and the count).
// Throws EngineError.
void record(Database &db, Operation operation, const QString &table, qint64 id,
            const std::optional<RowValues> &before, const std::optional<RowValues> &after,
            const QString &note = QString());

struct Change {
    QString column;
    QVariant before; // null: the column had no value, or the row was not there
    QVariant after;
};

struct Entry {
    qint64 id = 0;
    QString when; // "2026-12-13 17:40:12"
    QString clerk;
    QString operation;
    QString table;
    qint64 rowId = 0;
    QList<Change> changes;
    RowValues row; // the row after the change; before it, for a delete
    QString note;
};

// The entries, newest first: of one case of the ledger when caseId is given, from the day
// `since` on when it is valid. Throws EngineError.
QList<Entry> entries(Database &db, std::optional<qint64> caseId = std::nullopt,
                     const QDate &since = QDate());

// The cases deleted and not brought back: the entry of each one's delete, newest first.
QList<Entry> deletedCases(Database &db);

// The changes of an entry as one line: "請負金額：1000 → 2000、備考：（空欄） → 至急".
QString changesText(const Entry &entry);

} // namespace History
