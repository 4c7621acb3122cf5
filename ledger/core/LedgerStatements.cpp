#include "LedgerStatements.h"

#include "EntryBoxes.h"
#include "Schema.h"
#include "SqlText.h"

using namespace Qt::Literals::StringLiterals;

namespace LedgerStatements {

namespace {
// A value of a ledger column: the office's text and, for the engine, the value the column
// stores.
Sql stored(const QString &column, const QString &text) {
    return Sql::value(text, Schema::storedValue(Schema::LedgerTable, column, text));
}
// The text of the box that writes the column, by the rule QuoteBoxValue.
Sql boxed(const BoxTexts &b, const QString &column) {
    const QString trimmed = SqlText::trimBlanks(b.value(writingBox(column)));
    return stored(column, trimmed.isEmpty() ? u" "_s : trimmed);
}
// The text of the box that writes the column, quoted as it stands.
Sql asTyped(const BoxTexts &b, const QString &column) {
    return stored(column, b.value(writingBox(column)));
}
// "column=value" with the blanks the statement writes between them, and a comma after all
// but the last.
Sql assignment(const QString &column, const QString &blanks, const Sql &value, bool last = false) {
    return Sql::name(column) + Sql(blanks + u"=") + value + (last ? Sql() : Sql(u","));
}

// A column of the new case and where its value comes from: the box that writes the column
// (by the rule QuoteBoxValue, or quoted as it stands), or a value given.
enum From { Boxed, AsTyped, Given };
struct ColumnValue {
    QString column;
    From from;
    QString given = QString();

    Sql value(const BoxTexts &b) const {
        switch (from) {
        case Boxed:
            return boxed(b, column);
        case AsTyped:
            return asTyped(b, column);
        case Given:
            break;
        }
        return stored(column, given);
    }
};

Sql whereId(qint64 id) {
    return Sql(u" where {ID}= ") + Sql::number(id);
}
} // namespace

Sql appendLines(const BoxTexts &b, const QString &receiptNo, const QString &dispatchNo,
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
    QList<Sql> lines{Sql(u"Insert Into {10工事検査台帳} (")};
    for (qsizetype i = 0; i < columns.size(); ++i)
        lines << Sql::name(columns.at(i).column) + (i + 1 < columns.size() ? Sql(u",") : Sql());
    lines << Sql(u")") << Sql(u"VALUES (");
    for (qsizetype i = 0; i < columns.size(); ++i)
        lines << columns.at(i).value(b) + (i + 1 < columns.size() ? Sql(u",") : Sql());
    lines << Sql(u")");
    return Sql::lines(lines);
}

Sql editLines(const BoxTexts &b, const QString &yearText, const QString &inspector,
              const QString &trade, qint64 id) {
    return Sql::lines({
        Sql(u"UpDate {10工事検査台帳}"),
        Sql(u" Set ") + assignment(u"受付日"_s, QString(), boxed(b, u"受付日"_s)),
        assignment(u"受付月"_s, QString(), asTyped(b, u"受付月"_s)),
        assignment(u"時間"_s, u"  "_s, boxed(b, u"時間"_s)),
        assignment(u"工事番号"_s, QString(), boxed(b, u"工事番号"_s)),
        assignment(u"備考"_s, u"    "_s, boxed(b, u"備考"_s)),
        assignment(u"工事名"_s, u"    "_s, boxed(b, u"工事名"_s)),
        assignment(u"請負業者名"_s, QString(), boxed(b, u"請負業者名"_s)),
        assignment(u"業種名称"_s, QString(), boxed(b, u"業種名称"_s)),
        assignment(u"請負金額"_s, QString(), asTyped(b, u"請負金額"_s)),
        assignment(u"工期自"_s, QString(), boxed(b, u"工期自"_s)),
        assignment(u"工期至"_s, QString(), boxed(b, u"工期至"_s)),
        assignment(u"変更工期"_s, QString(), boxed(b, u"変更工期"_s)),
        assignment(u"担当局"_s, QString(), Sql::value(u" "_s)),
        assignment(u"担当部"_s, QString(), Sql::value(u" "_s)),
        assignment(u"担当課"_s, QString(), boxed(b, u"担当課"_s)),
        assignment(u"監督員"_s, QString(), boxed(b, u"監督員"_s)),
        assignment(u"年度"_s, QString(), stored(u"年度"_s, yearText)),
        assignment(u"検査員"_s, QString(), Sql::value(inspector)),
        assignment(u"職種区分"_s, QString(), Sql::value(trade)),
        assignment(u"契約区分"_s, QString(), boxed(b, u"契約区分"_s)),
        assignment(u"検査区分"_s, QString(), boxed(b, u"検査区分"_s)),
        assignment(u"工事区分"_s, QString(), boxed(b, u"工事区分"_s), true),
        whereId(id),
    });
}

Sql resultLines(const BoxTexts &b, qint64 id) {
    return Sql::lines({
        Sql(u"UpDate {10工事検査台帳}"),
        Sql(u" Set ") + assignment(u"立入点検日"_s, QString(), boxed(b, u"立入点検日"_s)),
        assignment(u"立入点検結果"_s, QString(), boxed(b, u"立入点検結果"_s)),
        assignment(u"検査日"_s, QString(), boxed(b, u"検査日"_s)),
        assignment(u"合格日"_s, QString(), boxed(b, u"合格日"_s)),
        // The dispatch date starts as the pass date.
        assignment(u"発送日"_s, QString(), boxed(b, u"合格日"_s)),
        assignment(u"評定監督員"_s, QString(), asTyped(b, u"評定監督員"_s)),
        assignment(u"評定係長"_s, QString(), asTyped(b, u"評定係長"_s)),
        assignment(u"評定検査員"_s, QString(), asTyped(b, u"評定検査員"_s)),
        assignment(u"評定合計"_s, QString(), asTyped(b, u"評定合計"_s)),
        assignment(u"合格年"_s, QString(), asTyped(b, u"合格年"_s)),
        assignment(u"合格月"_s, QString(), asTyped(b, u"合格月"_s), true),
        whereId(id),
    });
}

Sql dispatchLines(const BoxTexts &b, qint64 id) {
    return Sql::lines({
        Sql(u"UpDate {10工事検査台帳}"),
        Sql(u" Set ") + assignment(u"発送日"_s, QString(), boxed(b, u"発送日"_s)),
        assignment(u"公印種類"_s, QString(), boxed(b, u"公印種類"_s)),
        assignment(u"件数"_s, QString(), boxed(b, u"件数"_s)),
        assignment(u"押印数"_s, QString(), boxed(b, u"押印数"_s)),
        assignment(u"財務チェック"_s, QString(), boxed(b, u"財務チェック"_s), true),
        whereId(id),
    });
}

} // namespace LedgerStatements
