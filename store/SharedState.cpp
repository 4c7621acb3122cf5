/*
 * Holds the program's single shared state and reads its roster, first ID and numbering from the
 * ledger's tables. Each read function closes the given query, opens its own select, copies what it
 * needs into a plain value and closes the query again, so the caller's query ends closed.
 * readRoster runs four selects on 20検査員 for one year: the whole roster, then one per trade in the
 * order of Classes::trades.
 */
#include "SharedState.h"

#include "Database.h"
#include "FiscalCalendar.h"
#include "Sql.h"

// Replaces both lists rather than growing them: n = 2 gives three empty entries, index 0 unused
// and 1 to 2 for the roster, so earlier names are dropped.
void TKensain::resize(int n) {
    count = n;
    names = QStringList(n + 1, QString());
    trades = QStringList(n + 1, QString());
}

SharedState &shared() {
    static SharedState state;
    return state;
}

QString Roster::tradeOf(const QString &name) const {
    // The scan starts at entry 1, so the empty entry 0 is never compared.
    for (int i = 1; i <= all.count; ++i) {
        if (all.name(i) == name)
            return all.trade(i);
    }
    return QStringLiteral("未定義");
}

QStringList Roster::byTrade() const {
    QStringList names;
    // Fixed order civil, building, equipment, so every civil name comes before any building name.
    for (const TKensain *group : {&civil, &building, &equipment}) {
        for (int k = 1; k <= group->count; ++k)
            names.append(group->name(k));
    }
    return names;
}

QString TradeLookup(const QString &name) {
    return shared().roster.tradeOf(name);
}

namespace Classes {

// mid slices Classes::construction by position, so reordering that list changes these pairings.
QStringList constructionOfTrade(const QString &trade) {
    if (trade == trades.at(0))
        return construction.mid(0, 3);
    if (trade == trades.at(1))
        return construction.mid(3, 1);
    if (trade == trades.at(2))
        return construction.mid(4, 2);
    return {};
}

QString tradeOfConstruction(const QString &constructionClass) {
    for (const QString &trade : trades) {
        if (constructionOfTrade(trade).contains(constructionClass))
            return trade;
    }
    // An unknown or empty class falls back to the first trade.
    return trades.at(0);
}

} // namespace Classes

Roster readRoster(Query &query, const QString &fiscalYear) {
    Roster s;
    query.close();
    query.open(Sql(u"select * from {20検査員} where {年度}= ") + Sql::number(fiscalYear));
    // The row count sizes the lists before reading; rows are copied in the order the select
    // returns them.
    const int n = query.recordCount();
    s.all.resize(n);
    query.first();
    for (int i = 1; i <= n; ++i) {
        s.all.names[i] = query.text(QStringLiteral("検査員"));
        s.all.trades[i] = query.text(QStringLiteral("職種区分"));
        query.next();
    }
    // Indexed like Classes::trades, so t picks both the list and the trade value of its where
    // clause.
    TKensain *lists[] = {&s.civil, &s.building, &s.equipment};
    for (int t = 0; t < 3; ++t) {
        query.close();
        query.open(Sql(u"select * from {20検査員} where {年度}= ") + Sql::number(fiscalYear) +
                   Sql(u" and {職種区分}= ") + Sql::value(Classes::trades.at(t)));
        TKensain &list = *lists[t];
        const int c = query.recordCount();
        list.resize(c);
        query.first();
        for (int i = 1; i <= c; ++i) {
            list.names[i] = query.text(QStringLiteral("検査員"));
            query.next();
        }
    }
    query.close();
    return s;
}

qint64 readFirstYearId(Query &query, const QString &fiscalYear) {
    query.close();
    query.open(Sql(u"select * from {10工事検査台帳} where {年度}= ") + Sql::number(fiscalYear) +
               Sql(u" ORDER BY {ID}"));
    query.first();
    const qint64 id = query.integer(QStringLiteral("ID"));
    query.close();
    return id;
}

TBunsyo readNumbering(Query &query) {
    TBunsyo b;
    query.close();
    query.open(Sql(u"select * from {22諸定義}"));
    query.first();
    // An empty 22諸定義 leaves every field at its default, with defined false.
    if (query.eof()) {
        query.close();
        return b;
    }
    b.receiptBookName = query.text(QStringLiteral("収受名"));
    b.dispatchBookName = query.text(QStringLiteral("発送名"));
    b.receiptStartNo = query.integer(QStringLiteral("収受開始番号"));
    b.dispatchStartNo = query.integer(QStringLiteral("発送開始番号"));
    // True only for a present, non-null value that converts to a whole number; the comma operator
    // runs the conversion and then yields ok.
    const auto number = [&](const QString &column) {
        bool ok = false;
        const QVariant v = query.value(column);
        return !v.isNull() && (v.toLongLong(&ok), ok);
    };
    const auto inRange = [](qint64 n) { return n >= 0 && n <= TBunsyo::MaxStartNumber; };
    // A receipt start of -5, or a book name of only blanks, leaves the fields read but defined
    // false.
    b.defined = !b.receiptBookName.trimmed().isEmpty() && !b.dispatchBookName.trimmed().isEmpty() &&
                number(QStringLiteral("収受開始番号")) && number(QStringLiteral("発送開始番号")) &&
                inRange(b.receiptStartNo) && inRange(b.dispatchStartNo);
    query.close();
    return b;
}
