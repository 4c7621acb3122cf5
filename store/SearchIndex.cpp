#include "SearchIndex.h"

#include "Database.h"
#include "Schema.h"
#include "SearchText.h"

using namespace Qt::Literals::StringLiterals;

namespace SearchIndex {

namespace {
// Cases folded per statement while the search catches up.
constexpr int Batch = 2000;

// The folded text of a case: its searched columns, each folded, one to a line (a folded
// word holds no line break, so a word never reaches from one column into the next).
QString foldedCase(const QVariantList &row, int firstColumn) {
    QStringList parts;
    for (int c = firstColumn; c < row.size(); ++c)
        parts << SearchText::folded(row.at(c).toString());
    return parts.join(u'\n');
}

} // namespace

const QStringList &searchedColumns() {
    static const QStringList columns{u"工事名"_s,   u"請負業者名"_s, u"受付番号"_s, u"発送番号"_s,
                                     u"工事番号"_s, u"担当課"_s,     u"監督員"_s,   u"検査員"_s};
    return columns;
}

int refresh(Database &db) {
    const Sql search = Sql::name(Schema::SearchTable);
    const Sql pending = Sql::name(Schema::SearchPendingTable);
    Transaction transaction(db, Transaction::Kind::Write);
    if (!db.dialect().tableNames(db).contains(Schema::SearchTable))
        createSearchTables(db);
    // Writers wait while the marks are taken and the cases read, so that no change slips
    // between the two.
    db.lockTable(Schema::LedgerTable);
    QList<qint64> ids;
    for (const QVariantList &row :
         db.select(Sql(u"SELECT DISTINCT {ID} FROM ") + pending + Sql(u" ORDER BY {ID}")).rows)
        ids << row.value(0).toLongLong();
    if (ids.isEmpty())
        return 0;
    Sql columns(u"{ID}, {年度}");
    for (const QString &c : searchedColumns())
        columns = columns + Sql(u", ") + Sql::name(c);
    for (qsizetype from = 0; from < ids.size(); from += Batch) {
        const QList<qint64> batch = ids.mid(from, Batch);
        const Sql in = Sql::numbers(batch);
        db.exec(Sql(u"DELETE FROM ") + search + Sql(u" WHERE {ID} IN ") + in);
        QList<QVariantList> folded;
        for (const QVariantList &row :
             db.select(Sql(u"SELECT ") + columns + Sql(u" FROM ") + Sql::name(Schema::LedgerTable) +
                       Sql(u" WHERE {ID} IN ") + in)
                 .rows)
            folded << QVariantList{row.value(0), row.value(1), foldedCase(row, 2)};
        if (!folded.isEmpty())
            db.insertRows(Schema::SearchTable, {u"ID"_s, u"年度"_s, u"文字列"_s}, folded);
    }
    db.exec(Sql(u"DELETE FROM ") + pending);
    transaction.commit();
    return int(ids.size());
}

} // namespace SearchIndex
