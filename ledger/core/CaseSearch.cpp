/*
 * Runs the case search in three steps. The query is split into words and the folded search texts
 * are refreshed. Then the search table gives matching case IDs, newest first and capped at limit.
 * Last, the ledger table gives the display columns of those IDs, and the pass date and finance
 * check become a state text. A separate count query runs only when the cap was reached.
 */
#include "CaseSearch.h"

#include "Database.h"
#include "EngineError.h"
#include "Schema.h"
#include "SearchIndex.h"
#include "SearchText.h"

using namespace Qt::Literals::StringLiterals;

namespace CaseSearch {

QString stateOf(const QString &passDate, const QString &financeCheck) {
    if (passDate.trimmed().isEmpty())
        return u"受付"_s;
    // A recorded pass date with any finance check other than exactly ○, after trimming, gives 合格.
    return financeCheck.trimmed() == u"○"_s ? u"発送済"_s : u"合格"_s;
}

Result find(Database &db, const QString &query, int limit) {
    Result result;
    result.words = SearchText::words(query);
    // An empty query returns no hits and a total of 0 without touching the database.
    if (result.words.isEmpty())
        return result;
    SearchIndex::refresh(db);

    Sql where;
    const Sql position = Sql::engineText(db.dialect().positionFunction());
    // Builds one position test per word, joined by WHERE for the first and AND for the rest, so a
    // case must hold every word. For example, two words give WHERE f(s.{文字列}, 'a') > 0 AND
    // f(s.{文字列}, 'b') > 0.
    for (qsizetype i = 0; i < result.words.size(); ++i)
        where = where + Sql(i == 0 ? u" WHERE " : u" AND ") + position + Sql(u"(s.{文字列}, ") +
                Sql::value(result.words.at(i)) + Sql(u") > 0");
    // The folded texts alone are searched, newest first; the cases listed are then read by
    // their IDs.
    const Sql from = Sql(u" FROM ") + Sql::name(Schema::SearchTable) + Sql(u" s") + where;
    const Rows found =
        db.select(Sql(u"SELECT s.{ID}") + from +
                  Sql(u" ORDER BY s.{年度} DESC, s.{ID} DESC LIMIT ") + Sql::number(qint64(limit)));
    if (found.rows.isEmpty())
        return result;
    // Counted apart only when the list is cut.
    result.total =
        found.rows.size() < limit
            ? int(found.rows.size())
            : int(db.select(Sql(u"SELECT count(*)") + from).rows.value(0).value(0).toLongLong());
    QList<qint64> ids;
    for (const QVariantList &row : found.rows)
        ids << row.value(0).toLongLong();
    // The ledger rows are sorted again by the same keys as the ID query, because an IN list
    // returns rows in no particular order.
    const Rows rows = db.select(
        Sql(u"SELECT {ID}, {年度}, {受付番号}, {工事名}, {請負業者名}, {検査員}, {合格日}, "
            u"{財務チェック} FROM ") +
        Sql::name(Schema::LedgerTable) + Sql(u" WHERE {ID} IN ") + Sql::numbers(ids) +
        Sql(u" ORDER BY {年度} DESC, {ID} DESC"));
    for (const QVariantList &r : rows.rows) {
        Hit h;
        h.id = r.value(0).toLongLong();
        h.fiscalYear = r.value(1).toInt();
        h.receiptNumber = r.value(2).toString();
        h.name = r.value(3).toString();
        h.contractor = r.value(4).toString();
        h.inspector = r.value(5).toString();
        h.passDate = r.value(6).toString().trimmed();
        h.state = stateOf(h.passDate, r.value(7).toString());
        result.hits << h;
    }
    return result;
}

} // namespace CaseSearch
