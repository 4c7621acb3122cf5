/*
 * Turns the list form's selections into the ledger list's Sql filter, and maps the sort menu's
 * numbers to column lists and captions. sortOrders is the one table that both sortColumns and
 * sortMenuCaption index with n - 1.
 */
#include "ListFilter.h"

#include "FiscalCalendar.h"

namespace ListFilter {

namespace {
struct SortOrder {
    const char16_t *columns;
    const char16_t *menuCaption;
};

// The thirteen orders of the "並替え(&S)" menu, in menu order.
const SortOrder sortOrders[SortOrderCount] = {
    {u"ID", u"1．番号（ID）でソート"},
    {u"年度,受付日", u"2．受付日でソート"},
    {u"合格年,検査日,合格日", u"3．合格日でソート"},
    {u"合格年,契約区分", u"4．契約区分でソート"},
    {u"合格年,検査区分", u"5．検査区分でソート"},
    {u"合格年,工事区分", u"6．工事区分でソート"},
    {u"合格年,請負金額", u"7．請負金額でソート"},
    {u"合格年,工期自", u"8．工期(自）でソート"},
    {u"合格年,担当課", u"9．担当部署でソート"},
    {u"合格年,監督員", u"10．監督員でソート"},
    {u"合格年,評定合計", u"11．評定点でソート"},
    {u"合格年,受付番号", u"12．受付番号でソート"},
    {u"合格年,発送番号", u"13．発送番号でソート"},
};
} // namespace

Sql amountPart(int bandItem) {
    // Any item other than 1 or 2 falls back to bound 0, so the amount condition is always present;
    // item 1 gives " and {請負金額}>=25000000".
    const qint64 bounds[] = {0, 25000000, 45000000};
    return Sql(u" and {請負金額}>=") +
           Sql::number(bounds[bandItem == 1 || bandItem == 2 ? bandItem : 0]);
}

int monthOfItem(int monthItem) {
    return monthItem >= 0 && monthItem < 12 ? FiscalCalendar::monthAt(monthItem) : 0;
}

Sql build(const QString &fiscalYear, int tabIndex, const QString &tabText, int monthItem,
          int bandItem) {
    // The year is quoted in the list's filter (a number in every other statement).
    Sql f = Sql(u"{年度}=") + Sql::value(fiscalYear, fiscalYear.toLongLong());
    // Tab 0 stands for every inspector and adds no condition.
    if (tabIndex > 0)
        f += Sql(u" and {検査員}=") + Sql::value(tabText);
    const int m = monthOfItem(monthItem);
    if (m > 0)
        f += Sql(u" and {受付月}=") + Sql::number(m);
    return f + amountPart(bandItem);
}

QStringList sortColumns(int n) {
    if (n < 1 || n > SortOrderCount)
        return {QStringLiteral("ID")};
    // Order 3, for example, gives the columns 合格年, 検査日, 合格日 in that order.
    return QString::fromUtf16(sortOrders[n - 1].columns).split(u',');
}

QString sortMenuCaption(int n) {
    if (n < 1 || n > SortOrderCount)
        return QString();
    return QString::fromUtf16(sortOrders[n - 1].menuCaption);
}

} // namespace ListFilter
