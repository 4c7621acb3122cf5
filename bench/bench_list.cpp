// Times the ledger list on a file of many cases: opening, filtering by tab and month, and
// the sort orders. Run by hand: build/bench/bench_list [cases], or on a ledger that is there
// (a file or a server database): build/bench/bench_list LOCATION FISCAL-YEAR
#include "Database.h"
#include "ListFilter.h"
#include "Schema.h"
#include "TableDataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Two or more arguments name an existing ledger (argv[1]) and its fiscal year (argv[2]).
    // Otherwise argv[1], if present, is the number of cases to generate (5000 without it; a
    // non-number gives 0), and the year is 2011.
    const bool given = argc > 2;
    const int cases = argc > 1 && !given ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    const QString year = given ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("2011");
    // The generated file lives in a temporary directory that is removed when `dir` goes out of
    // scope at the end of main.
    QTemporaryDir dir;
    const QString file =
        given ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("DB.mdb"));
    if (!given)
        createLedgerFile(file);
    Database db;
    db.open(file);
    if (!given) {
        // All generated rows go in one write transaction, committed after the loop.
        Transaction transaction(db, Transaction::Kind::Write);
        PreparedStatement insert(
            db,
            Schema::insertStatement(
                Schema::LedgerTable,
                {QStringLiteral("年度"), QStringLiteral("受付月"), QStringLiteral("受付日"),
                 QStringLiteral("工事名"), QStringLiteral("検査員"), QStringLiteral("請負金額"),
                 QStringLiteral("合格年"), QStringLiteral("評定合計"), QStringLiteral("担当課")}));
        for (int i = 0; i < cases; ++i) {
            // Case 13, for example, gets month 2, "02/01", "検査員1", amount 102947, pass year 2011
            // (it is 0 only when i is a multiple of 3), score 81 and "課13".
            insert.exec({2011, i % 12 + 1,
                         QStringLiteral("%1/01").arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
                         QStringLiteral("工事%1").arg(i), QStringLiteral("検査員%1").arg(i % 12),
                         (i * 7919) % 90000000, i % 3 ? 2011 : 0, double((i * 37) % 100),
                         QStringLiteral("課%1").arg(i % 40)});
        }
        transaction.commit();
    }

    QTextStream out(stdout);
    LedgerDataset list(db);
    list.setFiltered(true);
    QElapsedTimer t;
    // Only `f` is timed. The row count is read afterwards.
    auto time = [&](const QString &what, const std::function<void()> &f) {
        t.start();
        f();
        out << what << ": " << t.nsecsElapsed() / 1000000.0 << " ms, " << list.recordCount()
            << " rows\n";
    };
    time(QStringLiteral("open whole year"), [&] {
        list.setFilter(ListFilter::build(year, 0, QString(), 12, 0));
        list.open();
    });
    time(QStringLiteral("inspector and month"), [&] {
        list.setFilter(ListFilter::build(year, 3, QStringLiteral("検査員3"), 0, 0));
        list.open();
    });
    // Reopening the whole year makes every sort run on the same full set, not on the list narrowed
    // to one inspector and month.
    list.setFilter(ListFilter::build(year, 0, QString(), 12, 0));
    list.open();
    for (int n = 1; n <= ListFilter::SortOrderCount; ++n)
        time(QStringLiteral("sort %1").arg(n), [&] { list.setSort(ListFilter::sortColumns(n)); });
    return 0;
}
