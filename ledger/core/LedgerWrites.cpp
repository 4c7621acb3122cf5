/*
 * Carries out the ledger's writes: registering, editing, recording a result or dispatch, deleting,
 * and restoring from history. Each write runs inside a write transaction that locks the ledger
 * table. Writes to an existing case go through guardedWrite. It re-reads the row under the lock
 * and compares it with what the clerk loaded. It sends the statement only if nothing changed, and
 * otherwise returns a Conflict with a per-column report. Each successful write records a history
 * entry with before and after values, and failedWrite turns engine errors into Refused or Failed
 * outcomes.
 */
#include "LedgerWrites.h"

#include "Database.h"
#include "EngineError.h"
#include "EntryBoxes.h"
#include "Formats.h"
#include "History.h"
#include "Numbering.h"
#include "Schema.h"
#include "SqlText.h"

#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace LedgerWrites {

namespace {
const QString NoNumbering = u"受付番号・発送番号の定義（22諸定義）を起動時に読めませんでした。\r\r"
                            u"このままでは番号を付けられないため、登録しません。\r"
                            u"ファイルを直してから、もう一度起動して下さい。"_s;

// Refused carries the given message unchanged. Failed always uses the generic write-failure text
// with the operation's name in it.
Outcome refused(const QString &message) {
    return {Outcome::Status::Refused, message};
}
Outcome failed(const QString &operation) {
    return {Outcome::Status::Failed, writeFailedMessage(operation)};
}

// A write into an existing case as the clerk loaded it: under the ledger's write lock the case
// is read again; when another clerk changed or deleted it meanwhile nothing is written and the
// clerk is told what changed. Otherwise the statement is sent and the case read as written.
Outcome guardedWrite(Database &db, const QString &idText, const LoadedCase &loaded,
                     const std::function<Sql(qint64 id)> &statement, const QString &done,
                     History::Operation operation) {
    // A delete reads nothing back afterwards, so its history entry has no after-values.
    const bool deletes = operation == History::Operation::Delete;
    // The ID goes into the statement raw: only a whole number may.
    const std::optional<qint64> id = SqlText::idNumber(idText);
    // The typed ID must parse as a whole number and equal the loaded case's ID, so the statement
    // targets the same row that is compared below. A mismatch throws rather than returning an
    // outcome.
    if (!id || *id != loaded.id)
        throw EngineError(u"ID '"_s + idText + u"' は読み込んだ件の ID ではありません。"_s +
                          (deletes ? u"削除しませんでした。"_s : u"書き込みませんでした。"_s));
    // The table is locked before the re-read, so the comparison and the write see the same row.
    Transaction transaction(db, Transaction::Kind::Write);
    db.lockTable(Schema::LedgerTable);
    const std::optional<LoadedCase> now = readCase(db, *id);
    // A row that is gone counts as changed, and conflictMessage then reports the deletion. This
    // return skips commit, so nothing is committed.
    if (!unchangedSince(Schema::LedgerTable, loaded.values,
                        now ? std::optional(now->values) : std::nullopt))
        return {Outcome::Status::Conflict, conflictMessage(loaded, now), *id};
    // The statement is built only now, from the checked ID. A text that does not fit a numeric
    // column throws during building, before anything is sent.
    db.exec(statement(*id));
    Outcome outcome{Outcome::Status::Written, done, *id};
    if (!deletes)
        outcome.current = readCase(db, *id);
    // now is present here, because the comparison above fails when the row is missing; its values
    // are the history entry's before-values.
    History::record(db, operation, Schema::LedgerTable, *id, now->values,
                    outcome.current ? std::optional(outcome.current->values) : std::nullopt);
    // The history record goes into the same transaction, so the write and its record are committed
    // together.
    transaction.commit();
    return outcome;
}

// A write into an existing case: the name must be there; the write is guarded and a failure
// ends in the operation's message.
Outcome writeCase(Database &db, const QString &idText, const LedgerStatements::BoxTexts &boxes,
                  const LoadedCase &loaded, const std::function<Sql(qint64 id)> &statement,
                  const QString &done, History::Operation operation) {
    // Checked before any transaction is opened, so a refusal does no database work.
    if (nameMissing(boxes))
        return refused(NoName);
    try {
        return guardedWrite(db, idText, loaded, statement, done, operation);
    } catch (const EngineError &error) {
        // Editing, recording a result and recording a dispatch all report failures under the name
        // Dat_Edit.
        return failedWrite(error, u"Dat_Edit"_s);
    }
}
} // namespace

std::optional<LoadedCase> readCase(Database &db, qint64 id) {
    const std::optional<History::RowValues> row = History::readRow(db, Schema::LedgerTable, id);
    if (!row)
        return std::nullopt;
    return LoadedCase{id, *row};
}

// Rebuilds the texts the boxes would show for a loaded case. Column boxes get the column's plain
// text, and the others keep their initial text, so Edit8 gives "0" and Edit42 gives "".
LedgerStatements::BoxTexts boxesOf(const LoadedCase &loaded) {
    LedgerStatements::BoxTexts boxes;
    for (const EntryBox &box : entryBoxes())
        boxes.insert(box.box, box.load == EntryBox::Load::Column
                                  ? Formats::plainText(loaded.values.value(box.column))
                                  : box.initial);
    return boxes;
}

QString conflictMessage(const LoadedCase &loaded, const std::optional<LoadedCase> &now) {
    return conflictMessage(Schema::LedgerTable, loaded.id, loaded.values,
                           now ? std::optional(now->values) : std::nullopt);
}

// A missing row gives a fixed deletion message. Otherwise the message lists one line per changed
// column, each after a CR and a full-width space, showing the loaded value and then the current
// value.
QString conflictMessage(const QString &table, qint64 id, const QVariantMap &loaded,
                        const std::optional<QVariantMap> &now) {
    const QString which = (table == Schema::LedgerTable ? u"この件（ID "_s : u"この行（ID "_s) +
                          QString::number(id) + u"）"_s;
    if (!now)
        return u"ほかの端末で"_s + which +
               u"が削除されたため、書き込みませんでした。\r\r入力した内容はそのままです。"_s;
    QString lines;
    for (const QString &column : History::changedColumns(table, loaded, *now))
        lines += u"\r　"_s + History::changeText(column, loaded.value(column), now->value(column));
    return u"ほかの端末で"_s + which +
           u"が変更されたため、書き込みませんでした。\r\r変更された項目（読み込んだときの値 → 今の値）："_s +
           lines + u"\r\r入力した内容はそのままです。"_s;
}

bool unchangedSince(const QString &table, const QVariantMap &loaded,
                    const std::optional<QVariantMap> &now) {
    // A missing row is never treated as unchanged.
    return now && History::changedColumns(table, loaded, *now).isEmpty();
}

// ReadOnly becomes Refused and ConnectionLost becomes Failed, both with the engine's own message.
// Any other kind becomes Failed with the generic text naming the operation.
Outcome failedWrite(const EngineError &error, const QString &operation) {
    if (error.kind() == EngineError::Kind::ReadOnly)
        return refused(error.message());
    // The server went away: said so, nothing was written, the next action connects again.
    if (error.kind() == EngineError::Kind::ConnectionLost)
        return {Outcome::Status::Failed, error.message()};
    return failed(operation);
}

QString writeFailedMessage(const QString &operation) {
    return u"DB書込みが失敗しました。("_s + operation +
           u" Methodのエラー)\r\rゾルテまで連絡して下さい。"_s;
}

// Only 工事名's box, Edit6, is tested, and a text made only of blanks counts as missing.
bool nameMissing(const LedgerStatements::BoxTexts &boxes) {
    return SqlText::trimBlanks(boxes.value(Box::Edit6)).isEmpty();
}

Outcome registerCase(Database &db, const Registration &r) {
    if (nameMissing(r.boxes))
        return refused(NoName);
    // Without the numbering definitions a case would get numbers without a book name.
    if (!r.numberingRead)
        return refused(NoNumbering);
    // The numbers follow the year's cases as they are when the case is written: the read
    // and the insert hold the ledger's write lock together. A ledger that stays busy for
    // longer than the connection waits is a failed registration.
    std::optional<Transaction> transaction;
    // The transaction lives in an optional, so it can be started in this try and still be
    // committed in the later one.
    try {
        transaction.emplace(db, Transaction::Kind::Write);
        db.lockTable(Schema::LedgerTable);
    } catch (const EngineError &error) {
        return failedWrite(error, u"Dat_Append"_s);
    }
    // The year's cases are read in ID order, so the first and last rows give the lowest and
    // highest ID passed to Numbering::sequence.
    Query year(db);
    year.open(Sql(u"select * from {10工事検査台帳} where {年度}= ") + Sql::number(r.fiscalYear) +
              Sql(u" ORDER BY {ID}"));
    const bool yearHasCase = year.recordCount() > 0;
    year.first();
    const qint64 firstId = year.integer(u"ID"_s);
    year.last();
    const qint64 lastId = year.integer(u"ID"_s);
    year.close();
    // One sequence number feeds both books, so a case's receipt and dispatch numbers share it.
    const qint64 seq = Numbering::sequence(yearHasCase, firstId, lastId);
    const QString receipt =
        Numbering::bookNumber(r.numbering.receiptBookName, r.numbering.receiptStartNo, seq);
    const QString dispatch =
        Numbering::bookNumber(r.numbering.dispatchBookName, r.numbering.dispatchStartNo, seq);
    try {
        // insertReturningId gives the new case's ID, and the inserted row is read back under that
        // ID as the history entry's after-values.
        const qint64 id = db.insertReturningId(LedgerStatements::appendLines(
            r.boxes, receipt, dispatch, r.fiscalYear, r.inspector, r.trade));
        History::record(db, History::Operation::Register, Schema::LedgerTable, id, std::nullopt,
                        History::readRow(db, Schema::LedgerTable, id));
        transaction->commit();
        return {Outcome::Status::Written, Registered, id};
    } catch (const EngineError &error) {
        return failedWrite(error, u"Dat_Append"_s);
    }
}

Outcome editCase(Database &db, const QString &idText, const QString &fiscalYear,
                 const QString &inspector, const QString &trade,
                 const LedgerStatements::BoxTexts &boxes, const LoadedCase &loaded) {
    // The lambda captures by reference. writeCase calls it before editCase returns, so the
    // captured arguments are still alive.
    return writeCase(
        db, idText, boxes, loaded,
        [&](qint64 id) {
            return LedgerStatements::editLines(boxes, fiscalYear, inspector, trade, id);
        },
        Modified, History::Operation::Edit);
}

Outcome recordResult(Database &db, const QString &idText, const LedgerStatements::BoxTexts &boxes,
                     const LoadedCase &loaded) {
    return writeCase(
        db, idText, boxes, loaded,
        [&](qint64 id) { return LedgerStatements::resultLines(boxes, id); }, Overwritten,
        History::Operation::Result);
}

Outcome recordDispatch(Database &db, const QString &idText, const LedgerStatements::BoxTexts &boxes,
                       const LoadedCase &loaded) {
    return writeCase(
        db, idText, boxes, loaded,
        [&](qint64 id) { return LedgerStatements::dispatchLines(boxes, id); }, Overwritten,
        History::Operation::Dispatch);
}

Outcome deleteCase(Database &db, const QString &idText, const LoadedCase &loaded) {
    // A non-integer ID throws here, before any transaction. deleteCase catches no engine error, so
    // failures reach the caller as EngineError, while a changed row still comes back as Conflict.
    if (!SqlText::idNumber(idText))
        throw EngineError(u"ID '"_s + idText + u"' は整数ではありません。削除しませんでした。"_s);
    return guardedWrite(
        db, idText, loaded,
        [](qint64 id) {
            return Sql(u"DELETE FROM {10工事検査台帳} WHERE {ID}=") + Sql::number(id);
        },
        QString(), History::Operation::Delete);
}

namespace {
// A value of a restored row in a statement: NULL where the row had none.
Sql restoredValue(const QVariant &v) {
    // A null value is written as NULL, so a column that had no value gets none back. Other values
    // go as their plain text, with the original value for the engine.
    return v.isNull() ? Sql(u"NULL") : Sql::value(Formats::plainText(v), v);
}
} // namespace

Outcome restoreVersion(Database &db, const History::Entry &entry, const LoadedCase &loaded) {
    // Only a ledger entry for this same case that holds a stored row, and is not a deletion, can
    // be restored in place; deletions go through restoreDeleted.
    if (entry.table != Schema::LedgerTable || entry.rowId != loaded.id || entry.row.isEmpty() ||
        entry.operation == History::operationName(History::Operation::Delete))
        return refused(u"この履歴からは戻せません。"_s);
    try {
        return guardedWrite(
            db, QString::number(loaded.id), loaded,
            [&](qint64 id) {
                Sql update(u"UPDATE {10工事検査台帳} SET ");
                bool first = true;
                // Every schema column except ID that the history row holds is set, and columns the
                // entry lacks keep their current values. Only the first assignment goes without a
                // comma, for example SET a=1, b=NULL WHERE {ID}=7.
                for (const QString &column : Schema::table(Schema::LedgerTable)->columnNames()) {
                    if (column == u"ID"_s || !entry.row.contains(column))
                        continue;
                    update += Sql(first ? u"" : u", ") + Sql::name(column) + Sql(u"=") +
                              restoredValue(entry.row.value(column));
                    first = false;
                }
                return update + Sql(u" WHERE {ID}=") + Sql::number(id);
            },
            Restored, History::Operation::Restore);
    } catch (const EngineError &error) {
        return failedWrite(error, u"Restore"_s);
    }
}

Outcome restoreDeleted(Database &db, const History::Entry &deletion) {
    // Only a ledger deletion entry that holds a stored row qualifies.
    if (deletion.table != Schema::LedgerTable || deletion.row.isEmpty() ||
        deletion.operation != History::operationName(History::Operation::Delete))
        return refused(u"この履歴からは戻せません。"_s);
    const qint64 id = deletion.rowId;
    try {
        Transaction transaction(db, Transaction::Kind::Write);
        db.lockTable(Schema::LedgerTable);
        // If a case already has this ID, nothing is inserted, and the refusal returns before
        // commit.
        if (readCase(db, id))
            return refused(u"ID "_s + QString::number(id) +
                           u" の件は台帳にあります。元に戻しませんでした。"_s);
        Sql columns, values;
        // Columns come in schema order and ID is not skipped, so the case returns under its old
        // ID.
        for (const QString &column : Schema::table(Schema::LedgerTable)->columnNames()) {
            if (!deletion.row.contains(column))
                continue;
            columns += Sql(columns.isEmpty() ? u"" : u", ") + Sql::name(column);
            values +=
                Sql(values.isEmpty() ? u"" : u", ") + restoredValue(deletion.row.value(column));
        }
        db.exec(Sql(u"INSERT INTO {10工事検査台帳} (") + columns + Sql(u") VALUES (") + values +
                Sql(u")"));
        Outcome outcome{Outcome::Status::Written,
                        u"削除された件（ID "_s + QString::number(id) + u"）を元に戻しました"_s, id};
        outcome.current = readCase(db, id);
        // Like a registration, the history entry has no before-values.
        History::record(db, History::Operation::Restore, Schema::LedgerTable, id, std::nullopt,
                        outcome.current->values);
        transaction.commit();
        return outcome;
    } catch (const EngineError &error) {
        return failedWrite(error, u"Restore"_s);
    }
}

} // namespace LedgerWrites
