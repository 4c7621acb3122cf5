#include "LedgerWrites.h"

#include "Database.h"
#include "EngineError.h"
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

Outcome refused(const QString &message) {
    return {Outcome::Status::Refused, message};
}
Outcome failed(const QString &operation) {
    return {Outcome::Status::Failed, writeFailedMessage(operation)};
}

// A write into an existing case: the name must be there; the statement is guarded and a
// failure ends in the operation's message.
Outcome writeCase(Database &db, const QString &idText, const LedgerStatements::BoxTexts &boxes,
                  const std::function<Sql(qint64 id)> &statement, const QString &done) {
    if (nameMissing(boxes))
        return refused(NoName);
    try {
        // The ID goes into the statement raw: only a whole number may.
        const std::optional<qint64> id = SqlText::idNumber(idText);
        if (!id)
            throw EngineError(u"ID is not a whole number: "_s + idText);
        db.exec(statement(*id));
        return {Outcome::Status::Written, done, *id};
    } catch (const EngineError &error) {
        return failedWrite(error, u"Dat_Edit"_s);
    }
}
} // namespace

Outcome failedWrite(const EngineError &error, const QString &operation) {
    if (error.kind() == EngineError::Kind::ReadOnly)
        return refused(error.message());
    return failed(operation);
}

QString writeFailedMessage(const QString &operation) {
    return u"DB書込みが失敗しました。("_s + operation +
           u" Methodのエラー)\r\rゾルテまで連絡して下さい。"_s;
}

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
    try {
        transaction.emplace(db, Transaction::Kind::Write);
        const QString lock = db.dialect().lockTable(Schema::LedgerTable);
        if (!lock.isEmpty())
            db.execNative(lock);
    } catch (const EngineError &error) {
        return failedWrite(error, u"Dat_Append"_s);
    }
    Query year(db);
    year.open(Sql(u"select * from {10工事検査台帳} where {年度}= ") + Sql::number(r.fiscalYear) +
              Sql(u" ORDER BY {ID}"));
    const bool yearHasCase = year.recordCount() > 0;
    year.first();
    const qint64 firstId = year.integer(u"ID"_s);
    year.last();
    const qint64 lastId = year.integer(u"ID"_s);
    year.close();
    const qint64 seq = Numbering::sequence(yearHasCase, firstId, lastId);
    const QString receipt =
        Numbering::bookNumber(r.numbering.receiptBookName, r.numbering.receiptStartNo, seq);
    const QString dispatch =
        Numbering::bookNumber(r.numbering.dispatchBookName, r.numbering.dispatchStartNo, seq);
    try {
        const qint64 id = db.insertReturningId(LedgerStatements::appendLines(
            r.boxes, receipt, dispatch, r.fiscalYear, r.inspector, r.trade));
        transaction->commit();
        return {Outcome::Status::Written, Registered, id};
    } catch (const EngineError &error) {
        return failedWrite(error, u"Dat_Append"_s);
    }
}

Outcome editCase(Database &db, const QString &idText, const QString &fiscalYear,
                 const QString &inspector, const QString &trade,
                 const LedgerStatements::BoxTexts &boxes) {
    return writeCase(
        db, idText, boxes,
        [&](qint64 id) {
            return LedgerStatements::editLines(boxes, fiscalYear, inspector, trade, id);
        },
        Modified);
}

Outcome recordResult(Database &db, const QString &idText, const LedgerStatements::BoxTexts &boxes) {
    return writeCase(
        db, idText, boxes, [&](qint64 id) { return LedgerStatements::resultLines(boxes, id); },
        Overwritten);
}

Outcome recordDispatch(Database &db, const QString &idText,
                       const LedgerStatements::BoxTexts &boxes) {
    return writeCase(
        db, idText, boxes, [&](qint64 id) { return LedgerStatements::dispatchLines(boxes, id); },
        Overwritten);
}

void deleteCase(Database &db, const QString &idText) {
    const std::optional<qint64> id = SqlText::idNumber(idText);
    if (!id)
        throw EngineError(u"ID '"_s + idText + u"' は整数ではありません。削除しませんでした。"_s);
    db.exec(Sql(u"DELETE FROM {10工事検査台帳} WHERE {ID}=") + Sql::number(*id));
}

} // namespace LedgerWrites
