#include "SettingsWrites.h"

#include "Database.h"
#include "Dialect.h"
#include "EngineError.h"
#include "Formats.h"
#include "History.h"
#include "SqlText.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace SettingsWrites {

namespace {
// A value written without quotes: only a whole number may go in, so that nothing typed
// into a box can become part of the statement. The trimmed digits are used.
Sql rawNumber(const QString &text, const QString &what) {
    if (!SqlText::isWholeNumber(text))
        throw EngineError(what + u" が数値ではありません: "_s + text);
    return Sql::number(SqlText::trimBlanks(text));
}

bool blank(const QString &text) {
    return SqlText::trimBlanks(text).isEmpty();
}

Outcome refused(const QString &message) {
    return {Outcome::Status::Refused, message};
}

// The first blank required box of an inspector, as the refusal that names it.
std::optional<Outcome> missingInspectorBox(const InspectorBoxes &b) {
    const struct {
        const QString &text;
        QString refusal;
    } required[] = {
        {b.year, u"年度が入力されていません"_s},
        {b.number, u"検査員番号が入力されていません"_s},
        {b.name, u"検査員の氏名が入力されていません"_s},
        {b.trade, u"職種区分が入力されていません"_s},
    };
    for (const auto &r : required) {
        if (blank(r.text))
            return refused(r.refusal);
    }
    return std::nullopt;
}

// A whole number typed in a box outside what the ledger can use (a start number that would
// run past the largest number, a year of no calendar), as the refusal that names it. A box
// that is not a whole number at all is left to the statement, which fails as it always has.
std::optional<Outcome> outOfRange(const QString &text, const QString &what, qint64 lowest,
                                  qint64 highest) {
    if (!SqlText::isWholeNumber(text))
        return std::nullopt;
    bool ok = false;
    const qint64 n = SqlText::trimBlanks(text).toLongLong(&ok);
    if (ok && n >= lowest && n <= highest)
        return std::nullopt;
    // Large bounds with thousands separators; a year as it is written.
    const auto shown = [](qint64 bound) {
        return bound >= 10000 ? Formats::formatNumber(double(bound), u"#,##0"_s)
                              : QString::number(bound);
    };
    return refused(what + u"は "_s + shown(lowest) + u" から "_s + shown(highest) +
                   u" までの数で入力して下さい"_s);
}

std::optional<Outcome> inspectorOutOfRange(const InspectorBoxes &b) {
    if (auto refusal = outOfRange(b.year, u"年度"_s, 1989, 9999))
        return refusal;
    return outOfRange(b.number, u"検査員番号"_s, 0, 999999);
}

std::optional<Outcome> missingSeal(const QString &sealType) {
    if (blank(sealType))
        return refused(u"公印の種類が入力されていません"_s);
    return std::nullopt;
}

// Builds and runs one statement into row `idText` of the table, or, with none, an insert;
// the change goes into the history in the same transaction. A failure of either ends in the
// operation's message, nothing written.
Outcome run(Database &db, const QString &operation, const QString &table,
            const std::optional<QString> &idText, const std::function<Sql()> &build,
            const QString &done, const std::optional<QVariantMap> &loaded = std::nullopt) {
    try {
        Transaction transaction(db, Transaction::Kind::Write);
        db.lockTable(table);
        const std::optional<qint64> id = idText ? SqlText::idNumber(*idText) : std::nullopt;
        const std::optional<History::RowValues> before =
            id ? History::readRow(db, table, *id) : std::nullopt;
        // A row another clerk changed since this one loaded it is not written over.
        if (id && loaded && !LedgerWrites::unchangedSince(table, *loaded, before))
            return {Outcome::Status::Conflict,
                    LedgerWrites::conflictMessage(table, *id, *loaded, before), *id};
        const Sql statement = build();
        qint64 rowId = 0;
        if (idText) {
            db.exec(statement);
            rowId = id.value_or(0);
        } else {
            rowId = db.insertReturningId(statement);
        }
        History::record(db, History::Operation::Settings, table, rowId, before,
                        History::readRow(db, table, rowId));
        transaction.commit();
    } catch (const EngineError &error) {
        return LedgerWrites::failedWrite(error, operation);
    }
    return {Outcome::Status::Written, done};
}
} // namespace

Sql kenAddLines(const InspectorBoxes &b) {
    const Sql year = rawNumber(b.year, u"年度"_s);
    const Sql number = rawNumber(b.number, u"検査員番号"_s);
    return Sql::lines({Sql(u"Insert Into {20検査員} ("), Sql(u"{年度},"), Sql(u"{検査員番号},"),
                       Sql(u"{検査員},"), Sql(u"{職種区分},"), Sql(u"{職員コード}"), Sql(u")"),
                       Sql(u"VALUES ("), year + Sql(u","), number + Sql(u","),
                       Sql::boxValue(b.name) + Sql(u","), Sql::boxValue(b.trade) + Sql(u","),
                       Sql::boxValue(b.staffCode), Sql(u")")});
}

Sql kenEditLines(const InspectorBoxes &b, const QString &idText) {
    const Sql year = rawNumber(b.year, u"年度"_s);
    const Sql number = rawNumber(b.number, u"検査員番号"_s);
    const Sql id = rawNumber(idText, u"ID"_s);
    return Sql::lines({Sql(u"UpDate {20検査員}"), Sql(u" set {年度} =") + year + Sql(u","),
                       Sql(u"{検査員番号}=") + number + Sql(u","),
                       Sql(u"{検査員}    =") + Sql::boxValue(b.name) + Sql(u","),
                       Sql(u"{職種区分}  =") + Sql::boxValue(b.trade) + Sql(u","),
                       Sql(u"{職員コード}=") + Sql::boxValue(b.staffCode),
                       Sql(u" where {ID}=") + id});
}

Sql stpAddLines(const QString &sealType) {
    return Sql::lines({Sql(u"Insert Into {21公印} ("), Sql(u"{公印種類}"), Sql(u")"),
                       Sql(u"VALUES ("), Sql::boxValue(sealType), Sql(u")")});
}

Sql stpEditLines(const QString &sealType, const QString &idText) {
    const Sql id = rawNumber(idText, u"ID"_s);
    return Sql::lines({Sql(u"UpDate {21公印}"), Sql(u" set {公印種類} =") + Sql::boxValue(sealType),
                       Sql(u" where {ID}=") + id});
}

Sql ukeEditLines(const BookBoxes &b) {
    const Sql receiptStart = rawNumber(b.receiptStart, u"収受開始番号"_s);
    const Sql dispatchStart = rawNumber(b.dispatchStart, u"発送開始番号"_s);
    return Sql::lines({Sql(u"UpDate {22諸定義}"),
                       Sql(u" set {収受名} =") + Sql::boxValue(b.receiptName) + Sql(u","),
                       Sql(u"{収受開始番号}=") + receiptStart + Sql(u","),
                       Sql(u"{発送名}      =") + Sql::boxValue(b.dispatchName) + Sql(u","),
                       Sql(u"{発送開始番号}=") + dispatchStart, Sql(u" where {ID}=1")});
}

Outcome addInspector(Database &db, const InspectorBoxes &boxes) {
    if (const auto missing = missingInspectorBox(boxes))
        return *missing;
    if (const auto refusal = inspectorOutOfRange(boxes))
        return *refusal;
    return run(
        db, u"Ken_Add"_s, u"20検査員"_s, std::nullopt, [&] { return kenAddLines(boxes); }, Added);
}

Outcome editInspector(Database &db, const InspectorBoxes &boxes, const QString &idText,
                      const std::optional<QVariantMap> &loaded) {
    if (const auto missing = missingInspectorBox(boxes))
        return *missing;
    if (const auto refusal = inspectorOutOfRange(boxes))
        return *refusal;
    return run(
        db, u"Ken_Edit"_s, u"20検査員"_s, idText, [&] { return kenEditLines(boxes, idText); },
        Changed, loaded);
}

Outcome addSeal(Database &db, const QString &sealType) {
    if (const auto missing = missingSeal(sealType))
        return *missing;
    // A failing seal insert reports itself under the inspector insert's name.
    return run(
        db, u"Ken_Add"_s, u"21公印"_s, std::nullopt, [&] { return stpAddLines(sealType); }, Added);
}

Outcome editSeal(Database &db, const QString &sealType, const QString &idText,
                 const std::optional<QVariantMap> &loaded) {
    if (const auto missing = missingSeal(sealType))
        return *missing;
    return run(
        db, u"Stp_Edit"_s, u"21公印"_s, idText, [&] { return stpEditLines(sealType, idText); },
        Changed, loaded);
}

Outcome editBooks(Database &db, const BookBoxes &boxes, const std::optional<QVariantMap> &loaded) {
    if (blank(boxes.receiptStart))
        return refused(u"収受開始番号が入力されていません"_s);
    if (blank(boxes.dispatchStart))
        return refused(u"発送開始番号が入力されていません"_s);
    // A case's number is the start number and the count of the year's cases before it.
    if (const auto refusal =
            outOfRange(boxes.receiptStart, u"収受開始番号"_s, 0, TBunsyo::MaxStartNumber))
        return *refusal;
    if (const auto refusal =
            outOfRange(boxes.dispatchStart, u"発送開始番号"_s, 0, TBunsyo::MaxStartNumber))
        return *refusal;
    return run(
        db, u"Uke_Edit"_s, u"22諸定義"_s, u"1"_s, [&] { return ukeEditLines(boxes); }, Changed,
        loaded);
}

} // namespace SettingsWrites
