#pragma once

#include "History.h"
#include "LedgerStatements.h"
#include "SharedState.h"

#include <QString>
#include <QVariantMap>

#include <optional>

class Database;
class EngineError;

// The writes of the ledger as functions of the open ledger and typed inputs. Each returns
// what came of it with the text the clerk is told; the windows show that text where the
// office's forms place it, and the second clerk of the tests prints it.
namespace LedgerWrites {

// "DB書込みが失敗しました。(" + operation + " Methodのエラー)\r\rゾルテまで連絡して下さい。"
QString writeFailedMessage(const QString &operation);

inline const QString NoName = QStringLiteral("工事名が入力されていません");
inline const QString Registered = QStringLiteral("台帳に新規登録しました");
inline const QString Modified = QStringLiteral("台帳を修正登録しました");
inline const QString Overwritten = QStringLiteral("台帳を上書登録しました");
inline const QString Restored = QStringLiteral("この件を履歴の版に戻しました");

// A case as the clerk loaded it into the entry boxes: its ID and every column's value then.
// A write into the case changes it only while it is still so: another clerk's change made
// meanwhile is never overwritten unseen.
struct LoadedCase {
    qint64 id = 0;
    QVariantMap values; // by column name, ID included
};

// The case as it is now; nothing when no case has that ID. Throws EngineError.
std::optional<LoadedCase> readCase(Database &db, qint64 id);

// The entry boxes holding the case: each box that shows a column with its plain text, the
// others with their initial text.
LedgerStatements::BoxTexts boxesOf(const LoadedCase &loaded);

struct Outcome {
    enum class Status {
        Written,  // the row is written; message says so
        Refused,  // an input was refused before anything was sent; message says why
        Failed,   // the engine refused the write; message is the operation's failure message
        Conflict, // another clerk changed or deleted the case since it was loaded; nothing
                  // is written and message names the columns with both values
    };
    Status status = Status::Failed;
    QString message;
    qint64 id = 0; // the case written (the new case of a registration)
    // A write into a case: the case as it now stands, for the clerk's next write.
    std::optional<LoadedCase> current;

    bool written() const { return status == Status::Written; }
    bool conflict() const { return status == Status::Conflict; }
};

// The message of a case changed (or, with `now` empty, deleted) by another clerk since it was
// loaded: the changed columns with the value loaded and the value now.
QString conflictMessage(const LoadedCase &loaded, const std::optional<LoadedCase> &now);
// The same for a row of any of the ledger's tables (the master tables' rows as the settings
// window loaded them).
QString conflictMessage(const QString &table, qint64 id, const QVariantMap &loaded,
                        const std::optional<QVariantMap> &now);
// Whether the row is still there with every column of the table as loaded.
bool unchangedSince(const QString &table, const QVariantMap &loaded,
                    const std::optional<QVariantMap> &now);

// A write the engine refused: on a ledger opened for reading only, refused with why it is;
// otherwise failed with the operation's failure message.
Outcome failedWrite(const EngineError &error, const QString &operation);

// Whether the construction name box is blank (the first check of every write of page ①).
bool nameMissing(const LedgerStatements::BoxTexts &boxes);

// A new case (Dat_Append). The receipt and dispatch numbers are read and the case inserted
// under the ledger's write lock, so that a second clerk registering at the same moment waits
// and numbers after this case. Throws EngineError when the read of the year's cases fails
// (a read is not guarded).
struct Registration {
    QString fiscalYear;
    QString inspector; // the selected tab's inspector
    QString trade;     // the inspector's trade class
    TBunsyo numbering;
    bool numberingRead = false;
    LedgerStatements::BoxTexts boxes;
};
Outcome registerCase(Database &db, const Registration &registration);

// The reception data of a case (Dat_Edit), its results (Dat_EditResult) and its dispatch
// (Dat_EditDispatch). idText is the case's ID as the list shows it; one that is not a whole
// number makes the write fail. `loaded` is the case as the clerk loaded it: when the case is
// no longer so, nothing is written (a conflict).
Outcome editCase(Database &db, const QString &idText, const QString &fiscalYear,
                 const QString &inspector, const QString &trade,
                 const LedgerStatements::BoxTexts &boxes, const LoadedCase &loaded);
Outcome recordResult(Database &db, const QString &idText, const LedgerStatements::BoxTexts &boxes,
                     const LoadedCase &loaded);
Outcome recordDispatch(Database &db, const QString &idText, const LedgerStatements::BoxTexts &boxes,
                       const LoadedCase &loaded);

// Deletes a case when it is still as loaded; a conflict otherwise, deleting nothing. Throws
// EngineError, deleting nothing, when the ID is not a whole number or the engine refuses.
Outcome deleteCase(Database &db, const QString &idText, const LoadedCase &loaded);

// Every write above records its change in the history in its own transaction.

// Puts the case back as it stood after the history entry's change, as a new change under the
// rule of the loaded case. Refused for an entry of another case or of a delete.
Outcome restoreVersion(Database &db, const History::Entry &entry, const LoadedCase &loaded);

// Brings a deleted case back with its ID and every value it had, from the entry of its
// delete; refused when a case of that ID is in the ledger.
Outcome restoreDeleted(Database &db, const History::Entry &deletion);

} // namespace LedgerWrites
