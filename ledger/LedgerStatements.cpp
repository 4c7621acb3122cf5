/*
 * Builds the SQL text of the four ledger writes as lists of lines, one column per line, from the
 * entry boxes' texts. A column's value comes from the box that writes it, found by writingBox, and
 * is quoted either by quoteBoxValue or by plain quote. Other columns take values the caller passes
 * in or fixed texts. appendLines draws its column list and its value list from one ColumnValue
 * table, so both keep the same order. The three updates name each column inline and end with a
 * where clause that holds the caller's idText exactly as given.
 */
#include "LedgerStatements.h"

#include "EntryBoxes.h"
#include "SqlText.h"

using namespace Qt::Literals::StringLiterals;
using SqlText::quote;
using SqlText::quoteBoxValue;

namespace LedgerStatements {

namespace {
// The text of the box that writes the column, by the rule QuoteBoxValue.
QString boxed(const BoxTexts &b, const QString &column) {
    // A box absent from b yields a default-constructed QString, as QHash::value does, and
    // quoteBoxValue decides how that is written.
    return quoteBoxValue(b.value(writingBox(column)));
}
// The text of the box that writes the column, quoted as it stands.
QString asTyped(const BoxTexts &b, const QString &column) {
    // Used for the amount, score and month columns, whose typed text goes in unchanged apart from
    // quote.
    return quote(b.value(writingBox(column)));
}
// A column of the new case and where its value comes from: the box that writes the column
// (by the rule QuoteBoxValue, or quoted as it stands), or a value given.
enum From { Boxed, AsTyped, Given };
// One entry of appendLines' table: the column name, and how text() gets the value for that column.
struct ColumnValue {
    QString column;
    From from;
    QString given = QString();

    QString text(const BoxTexts &b) const {
        // Given falls through to the shared quote(given) after the switch, so every path returns a
        // quoted text.
        switch (from) {
        case Boxed:
            return boxed(b, column);
        case AsTyped:
            return asTyped(b, column);
        case Given:
            break;
        }
        return quote(given);
    }
};
} // namespace

// Builds one Insert statement: the opening line, each column on its own line, then VALUES with
// each value on its own line. Page ①'s boxes and the four 評定 boxes supply their columns. Receipt
// and dispatch numbers, year, inspector and trade come from the caller. 合格年, 合格月 and the dispatch
// columns start from fixed texts.
QStringList appendLines(const BoxTexts &b, const QString &receiptNo, const QString &dispatchNo,
                        const QString &yearText, const QString &inspector, const QString &trade) {
    // Each column with its value, in the order of the statement. The dispatch columns take
    // the fixed defaults, not the boxes of page ③.
    // clang-format off
    const QList<ColumnValue> columns{
        {u"受付番号"_s, Given, receiptNo},  {u"発送番号"_s, Given, dispatchNo},
        {u"受付日"_s, Boxed},  {u"受付月"_s, Boxed},
        {u"時間"_s, Boxed},  {u"工事番号"_s, Boxed},
        {u"備考"_s, Boxed},  {u"工事名"_s, Boxed},
        {u"請負業者名"_s, Boxed},  {u"業種名称"_s, Boxed},
        {u"請負金額"_s, AsTyped},  {u"工期自"_s, Boxed},
        {u"工期至"_s, Boxed},  {u"変更工期"_s, Boxed},
        {u"担当局"_s, Given, u" "_s},  {u"担当部"_s, Given, u" "_s},
        {u"担当課"_s, Boxed},  {u"監督員"_s, Boxed},
        {u"評定監督員"_s, AsTyped},  {u"評定係長"_s, AsTyped},
        {u"評定検査員"_s, AsTyped},  {u"評定合計"_s, AsTyped},
        {u"年度"_s, Given, yearText},  {u"合格年"_s, Given, u"0"_s},
        {u"合格月"_s, Given, u"0"_s},  {u"検査員"_s, Given, inspector},
        {u"職種区分"_s, Given, trade},  {u"契約区分"_s, Boxed},
        {u"検査区分"_s, Boxed},  {u"工事区分"_s, Boxed},
        {u"件名"_s, Given, u"完成検査等"_s},  {u"公印種類"_s, Given, u"市長印"_s},
        {u"件数"_s, Given, u"1"_s},  {u"押印数"_s, Given, u"2"_s},
        {u"財務チェック"_s, Given, u"×"_s},
    };
    // clang-format on
    QStringList lines{u"Insert Into 10工事検査台帳 ("_s};
    // i + 1 < size puts a comma after every column except the last, so 財務チェック ends the list bare
    // before the closing parenthesis.
    for (qsizetype i = 0; i < columns.size(); ++i)
        lines << columns.at(i).column + (i + 1 < columns.size() ? u","_s : QString());
    lines << u")"_s << u"VALUES ("_s;
    // The values walk the same list in the same order, so the n-th value always lands in the n-th
    // column.
    for (qsizetype i = 0; i < columns.size(); ++i)
        lines << columns.at(i).text(b) + (i + 1 < columns.size() ? u","_s : QString());
    lines << u")"_s;
    return lines;
}

// Rewrites page ①'s columns of one case, together with year, inspector and trade. 受付月 and 請負金額 are
// quoted as typed, and the other box columns go through quoteBoxValue. 担当局 and 担当部 are written as
// a single space, as in appendLines. The last Set line, 工事区分, has no comma because the where
// clause follows.
QStringList editLines(const BoxTexts &b, const QString &yearText, const QString &inspector,
                      const QString &trade, const QString &idText) {
    return {
        QStringLiteral("UpDate 10工事検査台帳"),
        QStringLiteral(" Set 受付日=") + boxed(b, u"受付日"_s) + QStringLiteral(","),
        QStringLiteral("受付月=") + asTyped(b, u"受付月"_s) + QStringLiteral(","),
        QStringLiteral("時間  =") + boxed(b, u"時間"_s) + QStringLiteral(","),
        QStringLiteral("工事番号=") + boxed(b, u"工事番号"_s) + QStringLiteral(","),
        QStringLiteral("備考    =") + boxed(b, u"備考"_s) + QStringLiteral(","),
        QStringLiteral("工事名    =") + boxed(b, u"工事名"_s) + QStringLiteral(","),
        QStringLiteral("請負業者名=") + boxed(b, u"請負業者名"_s) + QStringLiteral(","),
        QStringLiteral("業種名称=") + boxed(b, u"業種名称"_s) + QStringLiteral(","),
        QStringLiteral("請負金額=") + asTyped(b, u"請負金額"_s) + QStringLiteral(","),
        QStringLiteral("工期自=") + boxed(b, u"工期自"_s) + QStringLiteral(","),
        QStringLiteral("工期至=") + boxed(b, u"工期至"_s) + QStringLiteral(","),
        QStringLiteral("変更工期=") + boxed(b, u"変更工期"_s) + QStringLiteral(","),
        QStringLiteral("担当局=' ',"),
        QStringLiteral("担当部=' ',"),
        QStringLiteral("担当課=") + boxed(b, u"担当課"_s) + QStringLiteral(","),
        QStringLiteral("監督員=") + boxed(b, u"監督員"_s) + QStringLiteral(","),
        QStringLiteral("年度=") + quote(yearText) + QStringLiteral(","),
        QStringLiteral("検査員=") + quote(inspector) + QStringLiteral(","),
        QStringLiteral("職種区分=") + quote(trade) + QStringLiteral(","),
        QStringLiteral("契約区分=") + boxed(b, u"契約区分"_s) + QStringLiteral(","),
        QStringLiteral("検査区分=") + boxed(b, u"検査区分"_s) + QStringLiteral(","),
        QStringLiteral("工事区分=") + boxed(b, u"工事区分"_s),
        QStringLiteral(" where ID= ") + idText,
    };
}

// Writes page ②'s dates and scores for one case. 発送日 is filled from the same box as 合格日. The
// scores and the hidden 合格年 and 合格月 boxes are quoted as typed.
QStringList resultLines(const BoxTexts &b, const QString &idText) {
    return {
        QStringLiteral("UpDate 10工事検査台帳"),
        QStringLiteral(" Set 立入点検日=") + boxed(b, u"立入点検日"_s) + QStringLiteral(","),
        QStringLiteral("立入点検結果=") + boxed(b, u"立入点検結果"_s) + QStringLiteral(","),
        QStringLiteral("検査日=") + boxed(b, u"検査日"_s) + QStringLiteral(","),
        QStringLiteral("合格日=") + boxed(b, u"合格日"_s) + QStringLiteral(","),
        QStringLiteral("発送日=") + boxed(b, u"合格日"_s) + QStringLiteral(","),
        QStringLiteral("評定監督員=") + asTyped(b, u"評定監督員"_s) + QStringLiteral(","),
        QStringLiteral("評定係長=") + asTyped(b, u"評定係長"_s) + QStringLiteral(","),
        QStringLiteral("評定検査員=") + asTyped(b, u"評定検査員"_s) + QStringLiteral(","),
        QStringLiteral("評定合計=") + asTyped(b, u"評定合計"_s) + QStringLiteral(","),
        QStringLiteral("合格年=") + asTyped(b, u"合格年"_s) + QStringLiteral(","),
        QStringLiteral("合格月=") + asTyped(b, u"合格月"_s),
        QStringLiteral(" where ID= ") + idText,
    };
}

// Writes page ③'s dispatch columns for one case. Every value, including the counts 件数 and 押印数,
// goes through quoteBoxValue.
QStringList dispatchLines(const BoxTexts &b, const QString &idText) {
    return {
        QStringLiteral("UpDate 10工事検査台帳"),
        QStringLiteral(" Set 発送日=") + boxed(b, u"発送日"_s) + QStringLiteral(","),
        QStringLiteral("公印種類=") + boxed(b, u"公印種類"_s) + QStringLiteral(","),
        QStringLiteral("件数=") + boxed(b, u"件数"_s) + QStringLiteral(","),
        QStringLiteral("押印数=") + boxed(b, u"押印数"_s) + QStringLiteral(","),
        QStringLiteral("財務チェック=") + boxed(b, u"財務チェック"_s),
        QStringLiteral(" where ID= ") + idText,
    };
}

} // namespace LedgerStatements
