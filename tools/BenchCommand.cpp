/*
 * Runs the bench console command in one of three modes. With --search or --writes it opens an
 * existing ledger (a folder's DB.mdb or a server location) and times either the full-text search
 * or a clerk's write operations. Otherwise it builds a synthetic office, in a temporary folder or
 * in the folder given by --office, where it stops after building. It then times each print-menu
 * run on the per-statement reference path and on the fast path, printing one aligned row per run.
 * The exit status is Done only when every compared pair matched; a caught EngineError ends in
 * Failed with its message.
 */
#include "BenchCommand.h"
#include "CaseSearch.h"
#include "EntryBoxes.h"
#include "LedgerWrites.h"
#include "ListFilter.h"
#include "SearchIndex.h"
#include "SharedState.h"
#include "TableDataset.h"

#include "CommandLine.h"
#include "Console.h"
#include "Database.h"
#include "Dialect.h"
#include "EngineError.h"
#include "PathCheck.h"
#include "Schema.h"
#include "SyntheticOffice.h"

#include <QDir>
#include <QElapsedTimer>

#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

using Console::complain;
using Console::say;

// Printed after a usage error. Of the three forms, --search or --writes wins over the office
// options.
const QString Synopsis = u"bench [--years N] [--cases-per-year N] [--inspectors N] [--sections N]"
                         u" [--seed S] [--quick] [--office DIR] | bench --search DIR|URI"
                         u" | bench --writes DIR|URI"_s;

// The runs timed one by one: every form, form 2-2 in each scope with one class and one
// inspector, form 3-1 in each scope.
QList<RunSpec> benchRuns(const Roster &roster) {
    // The seven single forms run with a default RunSpec.
    QList<RunSpec> runs;
    for (const QString &key :
         {u"1-1"_s, u"1-2"_s, u"1-3"_s, u"1-4"_s, u"1-5"_s, u"1-6"_s, u"2-1"_s}) {
        RunSpec run;
        run.formKey = key;
        runs << run;
    }
    // The ByInspectorAndClass run needs an inspector of the civil class. When the roster has none,
    // it falls back to the first of all inspectors, so the run always names someone.
    const QString civil = roster.civil.count > 0 ? roster.civil.name(1) : roster.all.name(1);
    runs << gradingRun(GradingScope::AllWorks)
         << gradingRun(GradingScope::ByConstructionClass, u"土木"_s)
         << gradingRun(GradingScope::ByInspector, QString(), roster.all.name(1))
         << gradingRun(GradingScope::ByInspectorAndClass, u"土木"_s, civil);
    for (DepartmentScope scope : {DepartmentScope::AllSections, DepartmentScope::SectionsByClass,
                                  DepartmentScope::SectionsByInspectorAndClass})
        runs << departmentRun(scope);
    return runs;
}

// Names the scope by casting the enum to an index, so both arrays must follow the enums'
// declaration order. Other forms get an empty name, which the caller's trimmed() removes from the
// joined run name.
QString scopeName(const RunSpec &run) {
    if (run.formKey == u"2-2"_s) {
        static const char *names[] = {"AllWorks", "ByConstructionClass", "ByInspector",
                                      "ByInspectorAndClass"};
        return QString::fromLatin1(names[int(run.grading)]);
    }
    if (run.formKey == u"3-1"_s) {
        static const char *names[] = {"AllSections", "SectionsByClass",
                                      "SectionsByInspectorAndClass"};
        return QString::fromLatin1(names[int(run.departments)]);
    }
    return QString();
}

// Seconds with three decimals; 0.0123 becomes 0.012.
QString seconds(double s) {
    return QString::number(s, 'f', 3);
}

// One printed row: two timings, two statement counts and whether the outputs matched. identical
// starts true so that a series total can AND its parts into it.
struct Pair {
    QString name;
    double reference = 0;
    double fast = 0;
    bool identical = true;
    int referenceStatements = 0; // counting statements sent to the engine
    int fastStatements = 0;
};

// Quick mode prints only the name and the identity. Otherwise the ratio is reference over fast,
// rounded to whole times: 2.4 s over 0.012 s gives 200. A fast time of zero prints '-' so as not
// to divide by it. The column widths match the header printed by benchCommand.
void print(const Pair &p, bool quick) {
    if (quick) {
        say(u"%1  %2"_s.arg(p.name.leftJustified(44), p.identical ? u"yes"_s : u"NO"_s));
        return;
    }
    const QString ratio = p.fast > 0 ? QString::number(p.reference / p.fast, 'f', 0) : u"-"_s;
    say(u"%1 %2 %3 %4 %5 %6  %7"_s.arg(
        p.name.leftJustified(44), seconds(p.reference).rightJustified(9),
        seconds(p.fast).rightJustified(8), ratio.rightJustified(7),
        QString::number(p.referenceStatements).rightJustified(9),
        QString::number(p.fastStatements).rightJustified(6), p.identical ? u"yes"_s : u"NO"_s));
}

// Both paths of one run; a difference is described on stderr.
Pair compare(Database &db, const QString &year, const Roster &roster, const RunSpec &run,
             const QString &name) {
    // Timed as the print menu runs them, without recording each statement's figures.
    const RunOutcome reference =
        runAndRead(db, year, roster, run, FigurePath::PerStatement, Tracing::TableOnly);
    const RunOutcome fast = runAndRead(db, year, roster, run, FigurePath::Fast, Tracing::TableOnly);
    // A fast run takes milliseconds, of which the commit's flush to the disk alone varies by
    // as much: its time is the median of five runs (the reference takes seconds and runs once).
    std::vector<double> fastSeconds{fast.seconds};
    for (int i = 0; i < 4; ++i)
        fastSeconds.push_back(
            runAndRead(db, year, roster, run, FigurePath::Fast, Tracing::TableOnly).seconds);
    // With the four repeats there are five times; nth_element puts the third smallest, the median,
    // at index 2 without sorting the rest.
    std::nth_element(fastSeconds.begin(), fastSeconds.begin() + 2, fastSeconds.end());
    // Identity and statement counts come from the first fast run; the repeats only add timings.
    Pair p{name,
           reference.seconds,
           fastSeconds[2],
           fast.sameResultAs(reference),
           reference.countingStatements,
           fast.countingStatements};
    if (!p.identical) {
        complain(name + u": the two paths differ"_s);
        if (reference.failure != fast.failure)
            complain(u"  failure: "_s + reference.failure + u" / "_s + fast.failure);
        // firstDifferentRow counts from 1 and returns 0 when no row differs, hence the row − 1
        // index.
        if (const int row = fast.firstDifferentRow(reference); row > 0)
            complain(u"  row %1: %2\n       / %3"_s.arg(row).arg(reference.table.value(row - 1),
                                                                 fast.table.value(row - 1)));
    }
    return p;
}

// The search on a ledger as it is: the first catch-up of the folded texts (every case when
// none was folded yet), then each query five times, the median shown; then one change of a
// case and the search that folds it again.
int searchBench(const QString &location) {
    Database db;
    db.open(location);
    QElapsedTimer timer;
    timer.start();
    // Returns how many cases it folded, so a ledger already caught up reports a small or zero
    // count and a short time.
    const int folded = SearchIndex::refresh(db);
    say(u"search: caught up with %1 cases in %2 s"_s.arg(folded).arg(
        seconds(timer.nsecsElapsed() / 1e9)));
    const qint64 cases = db.select(Sql(u"SELECT count(*) FROM {10工事検査台帳}"))
                             .rows.value(0)
                             .value(0)
                             .toLongLong();
    // The queries are taken from the case with the highest ID. On an empty ledger the row is
    // missing and each value() yields an empty text.
    const QVariantList sample =
        db.select(
              Sql(u"SELECT {受付番号}, {請負業者名}, {工事名} FROM {10工事検査台帳} ORDER BY {ID} "
                  u"DESC LIMIT 1"))
            .rows.value(0);
    // Two characters of the work name and the last two of the contractor, joined by a space, time
    // a two-word query; the last query is built to find nothing.
    const QList<std::pair<QString, QString>> queries{
        {u"receipt number"_s, sample.value(0).toString()},
        {u"contractor"_s, sample.value(1).toString()},
        {u"two words"_s,
         sample.value(2).toString().left(2) + u' ' + sample.value(1).toString().right(2)},
        {u"no hit"_s, u"該当しない語ｘｙｚ"_s},
    };
    say(u"%1 %2 %3  query"_s.arg(u"search"_s.leftJustified(16), u"median s"_s.rightJustified(9),
                                 u"hits"_s.rightJustified(7)));
    for (const auto &[what, query] : queries) {
        std::vector<double> times;
        int hits = 0;
        for (int i = 0; i < 5; ++i) {
            timer.restart();
            // Each query runs five times with at most 500 results. hits keeps the last total, and
            // after sorting times[2] is the median.
            hits = CaseSearch::find(db, query, 500).total;
            times.push_back(timer.nsecsElapsed() / 1e9);
        }
        std::sort(times.begin(), times.end());
        say(u"%1 %2 %3  %4"_s.arg(what.leftJustified(16), seconds(times[2]).rightJustified(9),
                                  QString::number(hits).rightJustified(7), query));
    }
    // Setting 備考 to itself changes no text but does change the latest case, so the next search has
    // that one case to fold again before it answers.
    db.exec(Sql(u"UPDATE {10工事検査台帳} SET {備考} = {備考} WHERE {ID} = (SELECT max({ID}) FROM "
                u"{10工事検査台帳})"));
    timer.restart();
    // Timed once: the catch-up for that case plus one query, shown against the case count read
    // before.
    CaseSearch::find(db, queries.first().second, 500);
    say(u"%1 %2  after one case changed (of %3)"_s
            .arg(u"search"_s.leftJustified(16),
                 seconds(timer.nsecsElapsed() / 1e9).rightJustified(9))
            .arg(cases));
    return Console::Done;
}

// The ledger's writes as a clerk makes them, each with its guard and its history entry: 20
// registrations into the latest fiscal year, then 20 corrections of the case registered last,
// each timed from the call to the commit; the median and the slowest shown. The ledger keeps
// the cases written (a benchmark office, not an office's ledger).
int writesBench(const QString &location) {
    Database db;
    db.open(location);
    Query query(db);
    // The latest fiscal year in the ledger. An empty ledger has no maximum and gives an empty
    // text, which ends the run.
    const QString year = db.select(Sql(u"SELECT max({年度}) FROM {10工事検査台帳}"))
                             .rows.value(0)
                             .value(0)
                             .toString();
    if (year.isEmpty()) {
        complain(u"台帳に件がありません: "_s + db.shownLocation());
        return Console::Failed;
    }
    // Filled as the window would fill it: the first inspector of the year's roster, that
    // inspector's trade, the office numbering, and every entry box at its initial text.
    LedgerWrites::Registration registration;
    registration.fiscalYear = year;
    const Roster roster = readRoster(query, year);
    registration.inspector = roster.all.name(1);
    registration.trade = roster.tradeOf(registration.inspector);
    registration.numbering = readNumbering(query);
    registration.numberingRead = registration.numbering.defined;
    for (const EntryBox &box : entryBoxes())
        registration.boxes.insert(box.box, box.initial);
    const int Runs = 20;
    std::vector<double> registering, correcting;
    qint64 id = 0;
    QElapsedTimer timer;
    for (int i = 0; i < Runs; ++i) {
        // Only the work name changes between registrations; the other boxes keep their initial
        // texts.
        registration.boxes.insert(Box::Edit6, u"計測用工事%1"_s.arg(i + 1));
        timer.restart();
        const LedgerWrites::Outcome outcome = LedgerWrites::registerCase(db, registration);
        // Milliseconds from the call to its return, which includes the commit.
        registering.push_back(timer.nsecsElapsed() / 1e6);
        if (!outcome.written()) {
            complain(outcome.message);
            return Console::Failed;
        }
        // The last registered ID is the case corrected below.
        id = outcome.id;
    }
    std::optional<LedgerWrites::LoadedCase> loaded = LedgerWrites::readCase(db, id);
    for (int i = 0; i < Runs; ++i) {
        // Each correction starts from the boxes of the case as last read and changes only 備考; that
        // read state is passed along with the boxes.
        LedgerStatements::BoxTexts boxes = LedgerWrites::boxesOf(*loaded);
        boxes.insert(writingBox(u"備考"_s), u"計測 %1"_s.arg(i + 1));
        timer.restart();
        const LedgerWrites::Outcome outcome =
            LedgerWrites::editCase(db, QString::number(id), year, registration.inspector,
                                   registration.trade, boxes, *loaded);
        correcting.push_back(timer.nsecsElapsed() / 1e6);
        if (!outcome.written()) {
            complain(outcome.message);
            return Console::Failed;
        }
        // The state just written becomes the starting state of the next correction.
        loaded = outcome.current;
    }
    // The list as another clerk's window reads it again after these writes: the whole year.
    LedgerDataset list(db);
    // A second list on the same connection, filtered to the year, opens once and is reread five
    // times to time how another window sees the writes.
    list.setFilter(ListFilter::build(year, 0, QString(), 12, 0));
    list.setFiltered(true);
    list.open();
    std::vector<double> rereading;
    for (int i = 0; i < 5; ++i) {
        timer.restart();
        list.reread();
        rereading.push_back(timer.nsecsElapsed() / 1e6);
    }
    say(u"%1 %2 %3"_s.arg(u"write"_s.leftJustified(10), u"median ms"_s.rightJustified(10),
                          u"max ms"_s.rightJustified(8)));
    const QString listed = u"一覧 %1 件"_s.arg(list.recordCount());
    // Each series is sorted. Index size/2 gives the median (the upper of the middle two for 20
    // runs, the third of 5), and back() gives the slowest.
    for (auto &[what, times] : {std::pair{u"登録"_s, &registering},
                                std::pair{u"修正"_s, &correcting}, std::pair{listed, &rereading}}) {
        std::sort(times->begin(), times->end());
        say(u"%1 %2 %3"_s.arg(
            what.leftJustified(10),
            QString::number((*times)[times->size() / 2], 'f', 1).rightJustified(10),
            QString::number(times->back(), 'f', 1).rightJustified(8)));
    }
    return Console::Done;
}

} // namespace

int benchCommand(const QStringList &args) {
    SyntheticOffice office;
    CommandLine line;
    // All options are declared up front. A parse error is kept and reported together with the
    // synopsis.
    auto error =
        line.parse(args,
                   {u"--years"_s, u"--cases-per-year"_s, u"--inspectors"_s, u"--sections"_s,
                    u"--seed"_s, u"--quick"_s, u"--office"_s, u"--search"_s, u"--writes"_s},
                   0);
    const QList<std::pair<QString, int *>> numbers{{u"--years"_s, &office.years},
                                                   {u"--cases-per-year"_s, &office.casesPerYear},
                                                   {u"--inspectors"_s, &office.inspectors},
                                                   {u"--sections"_s, &office.sections}};
    // Each size option must lie between 1 and 1,000,000. Once an error is found, the remaining
    // options are not checked, and an absent option leaves the office's default.
    for (const auto &[option, target] : numbers) {
        std::optional<qint64> n;
        if (!error)
            error = line.number(option, 1, 1'000'000, n);
        if (n)
            *target = int(*n);
    }
    std::optional<qint64> seed;
    // The seed may be any positive qint64 and is stored as an unsigned value.
    if (!error)
        error = line.number(u"--seed"_s, 1, std::numeric_limits<qint64>::max(), seed);
    if (error) {
        complain(*error);
        complain(u"使い方: kensa "_s + Synopsis);
        return Console::Usage;
    }
    // --search is tried before --writes, and the first one given returns; the office options are
    // then ignored.
    for (const auto &[option, bench] :
         {std::pair{u"--search"_s, &searchBench}, std::pair{u"--writes"_s, &writesBench}}) {
        if (!line.has(option))
            continue;
        // An office's folder (its DB.mdb) or a server database.
        const QString where = line.value(option, u"."_s);
        try {
            // A server location is passed unchanged. Anything else is a folder whose DB.mdb is
            // opened, an empty value meaning the current folder.
            return bench(Dialect::isServerLocation(where)
                             ? where
                             : QDir(where.isEmpty() ? u"."_s : where).filePath(u"DB.mdb"_s));
        } catch (const EngineError &e) {
            complain(e.message());
            return Console::Failed;
        }
    }
    const bool quick = line.has(u"--quick"_s);
    const bool seedGiven = seed.has_value();
    if (seed)
        office.seed = std::uint64_t(*seed);
    const QString officeDir = line.value(u"--office"_s);
    // --quick replaces the sizes given on the command line with a small office and turns on the
    // odd values.
    if (quick) {
        // A small office with every odd value a file may hold; identity only.
        office = SyntheticOffice{};
        office.years = 2;
        office.casesPerYear = 150;
        office.inspectors = 6;
        office.sections = 8;
        office.oddValues = true;
        if (!seedGiven)
            office.seed = 7;
    }

    // The temporary folder holds the office unless --office names another folder; it is removed
    // when this function returns.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        complain(u"一時フォルダを作成できません。"_s);
        return Console::Failed;
    }
    // --office DIR: only make the office, in DIR/DB.mdb, to time whole `kensa report` runs.
    if (!officeDir.isEmpty() && !QDir().mkpath(officeDir)) {
        complain(u"フォルダを作成できません: "_s + Console::shown(officeDir));
        return Console::Failed;
    }
    const QString path = QDir(officeDir.isEmpty() ? dir.path() : officeDir).filePath(u"DB.mdb"_s);
    try {
        QElapsedTimer made;
        // The build time covers creating the file and writing the whole office.
        made.start();
        createLedgerFile(path);
        Database db;
        db.open(path);
        office.write(db);
        if (!officeDir.isEmpty()) {
            say(u"見本の事務所を作成しました: "_s + Console::shown(path));
            return Console::Done;
        }
        // Runs use the office's last fiscal year and that year's roster.
        const QString year = QString::number(office.lastYear);
        Query temp(db);
        const Roster roster = readRoster(temp, year);
        say(u"office: %1 years x %2 cases, %3 inspectors, %4 sections, seed %5 (made in %6 s);"
            u" runs of fiscal year %7"_s.arg(office.years)
                .arg(office.casesPerYear)
                .arg(office.inspectors)
                .arg(office.sections)
                .arg(office.seed)
                .arg(seconds(double(made.elapsed()) / 1000))
                .arg(year));
        if (quick)
            say(u"%1  identical"_s.arg(u"run"_s.leftJustified(44)));
        else
            say(u"%1 %2 %3 %4 %5 %6  identical"_s.arg(
                u"run"_s.leftJustified(44), u"reference"_s.rightJustified(9),
                u"fast"_s.rightJustified(8), u"ratio"_s.rightJustified(7),
                u"ref.stmts"_s.rightJustified(9), u"fast.stmts"_s.rightJustified(6)));

        bool allIdentical = true;
        // Quick mode checks every menu run; the timed mode uses the shorter list from benchRuns.
        const QList<RunSpec> runs = quick ? allMenuRuns(roster) : benchRuns(roster);
        for (const RunSpec &run : runs) {
            const QString name =
                (run.nameParts() + QStringList{scopeName(run)}).join(u' ').trimmed();
            const Pair p = compare(db, year, roster, run, name);
            // allIdentical turns false at the first differing pair and stays false.
            allIdentical = allIdentical && p.identical;
            print(p, quick);
        }
        // The series pages are timed into one total row: times and statement counts are summed,
        // and identity is ANDed.
        if (!quick) {
            // The tab 2 series by inspector and class, all its pages together.
            const QList<RunSpec> series = runsOf(1, 4, roster);
            Pair total{u"様式2-2 series ByInspectorAndClass (%1 pages)"_s.arg(series.size())};
            for (const RunSpec &run : series) {
                const Pair p = compare(db, year, roster, run, run.nameParts().join(u' '));
                total.reference += p.reference;
                total.fast += p.fast;
                total.referenceStatements += p.referenceStatements;
                total.fastStatements += p.fastStatements;
                total.identical = total.identical && p.identical;
            }
            allIdentical = allIdentical && total.identical;
            print(total, false);
        }
        // Done only when every single run and the series total matched.
        return allIdentical ? Console::Done : Console::Failed;
    } catch (const EngineError &error) {
        complain(error.message());
        return Console::Failed;
    }
}
