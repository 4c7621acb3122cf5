#pragma once

#include "Formats.h"
#include "Rows.h"
#include "SharedState.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Database;
class FigureSource;
class Query;

// Where an aggregation reports its progress: begin(maximum) before the table is emptied,
// step() at the start of each pass of its outer loop, end() when the rows are written.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void begin(int maximum) = 0;
    virtual void step() = 0;
    virtual void end() = 0;
};

// No progress display (the command-line companion).
class NoProgress : public ProgressSink {
public:
    void begin(int) override {}
    void step() override {}
    void end() override {}
};

// How a run gets its figures: from the fiscal year's cases read once and counted in memory
// (the print menu and the companion), or one statement to the engine per figure, the way
// the forms are defined (kept to check the fast path against, in the tests and the
// benchmark). Both give the same rows.
enum class FigurePath { Fast, PerStatement };

// Everything a report run works with, given by whoever starts it: the window fills it from
// the shared state and the open file, the companion from its arguments. Nothing of a window
// is needed.
struct RunContext {
    RunContext(Database &db, const QString &fiscalYear, const Roster &roster,
               ProgressSink &progress, FigurePath path = FigurePath::Fast);
    ~RunContext();
    RunContext(const RunContext &) = delete;
    RunContext &operator=(const RunContext &) = delete;

    Database &db;       // the connection (ADOConnection1); the report tables are written here
    QString fiscalYear; // four digits, as the statements carry it
    Roster roster;      // the inspectors of that year
    ProgressSink &progress;
    FigurePath path = FigurePath::Fast;
    Query *temp = nullptr;     // ADOQuery_Temp; a query of the run's own when not given
    Query *sections = nullptr; // ADOQuery_Ka (form 3-1's section list); own when not given
    // Statements the fast path handed to the engine because it could not answer them in
    // memory, over every run of this context (the forms leave it at 0).
    int engineStatements = 0;

    // The named results of one counting statement as text ("" for a null), from the source
    // of the current run. Throws EngineError.
    QStringList read(const QString &statement, const QStringList &aliases);
    // Executes one write of the run (an insert or an update given as lines).
    void write(const QStringList &lines);

    // The source answering read(): made for each run by runAggregation, so that every run
    // reads the ledger as it is at that moment.
    FigureSource &figures();
    void resetFigures();
    Query &tempQuery();
    Query &sectionQuery();

private:
    std::unique_ptr<FigureSource> m_figures;
    std::unique_ptr<Query> m_ownTemp;
    std::unique_ptr<Query> m_ownSections;
};

// One aggregation as a report run performs it: the emptying of the report table and every
// write reach the file in one transaction committed at the end. When a statement fails
// half-way, what was written so far is committed too (the rows stay, as a failed run has
// always left them) and the failure is thrown on. The year's cases are read afresh.
void runAggregation(RunContext &context, const std::function<void(RunContext &)> &aggregate);

// Stops a run that would add up a contract amount beyond MaxAmountYen (a file written
// elsewhere may hold one): throws EngineError naming the first such case of the year by its
// ID, before anything is written. Whole-number sums of amounts within the bound cannot
// overflow.
void checkAmounts(RunContext &context);

enum class GradingScope;    // Form2_2.h
enum class DepartmentScope; // Form3_1.h

// The receiver of the aggregation operations: made for one click of a run button and
// freed after its last preview. It carries no state; each operation takes FiscalYear and
// the roster from the run context and writes its report table.
class TDat {
public:
    void Calc_Form1_1(RunContext &context);
    void Calc_Form1_2(RunContext &context);
    void Calc_Form1_3(RunContext &context);
    void Calc_Form1_4(RunContext &context);
    void Calc_Form1_5(RunContext &context);
    void Calc_Form1_6(RunContext &context);
    void Calc_Form2_1(RunContext &context);
    void Calc_Form2_2(RunContext &context, GradingScope scope, const QString &constructionClass,
                      const QString &inspectorName);
    void Calc_Form3_1(RunContext &context, DepartmentScope scope);
};

// The conventions every aggregation shares.
namespace RunConventions {

// The select parts, each ending in one blank.
inline const QString SelectCount =
    QStringLiteral("SELECT Count(検査区分) as A FROM 10工事検査台帳 ");
inline const QString SelectCountSum =
    QStringLiteral("SELECT Count(検査区分) as A,Sum(請負金額) as B FROM 10工事検査台帳 ");
inline const QString SelectSumCount =
    QStringLiteral("SELECT Sum(請負金額) as B,Count(検査区分) as A FROM 10工事検査台帳 ");
inline const QString SelectScores = QStringLiteral(
    "SELECT Sum(評定合計) as A,Count(評定合計) as B,Avg(評定合計) as C FROM 10工事検査台帳 ");

// Which of a cell's two figures a statement computes: the count (alias A) or the amount of
// the completion-type inspections (alias B).
enum class Figure { Count, Amount };

// The month of a statement: 1 … 12, or the whole year (合格月>0).
constexpr int WholeYear = 0;

// The year part of a condition, with one or three blanks after AND as each statement has it.
enum class Blanks { One, Three };
QString yearPart(const QString &fiscalYear, Blanks blanks);

// " AND (検査区分 IN('完成検査','清算出来高検査')": amounts add up the completion-type
// inspections only. The statement closes the parentheses after it.
QString completionTypesPart();

// Reads one statement and takes the figure it is for: the count as read, the amount through
// AmountText.
QString readFigure(RunContext &context, Figure figure, const QString &statement);

// A band of total scores: lower bound included, upper bound excluded, both written raw.
struct ScoreBand {
    QString upper;
    QString lower;
};
// " AND (評定合計<upper) And (評定合計>=lower)", with its own blanks.
QString scoreBandPart(const ScoreBand &band);
// The end of every grading statement: the fiscal year and the completion-type inspections,
// closing the clause.
QString gradedTail(const QString &fiscalYear);

// The counts and the amounts of one table row, in the table's order.
struct RowFigures {
    QStringList counts;
    QStringList amounts;
};

// Thirteen quoted values (twelve months and the row total) on three lines of four, four
// and five, each followed by a comma except, when commaAfterLast is false, the very last.
void addMonthValueLines(QStringList &lines, const QStringList &values, bool commaAfterLast);

} // namespace RunConventions

// A sum as written into a report table: an empty sum (no case) gives "0".
QString AmountText(const QString &sumText);

// A count as a share of the year total, one decimal ("0.0"): an empty count, and any
// count of a year without passed cases, give "0.0".
QString PercentText(const QString &countText, const Formats::Fixed &yearTotal);

// The year label's text: FiscalYear followed by "年度".
QString yearText(const QString &fiscalYear);

// A report table read in stored order (ADOTable_Ksum1): pointed at a table by name,
// opened, and read row by row by the page.
class ReportTable {
public:
    explicit ReportTable(Database &db)
        : m_db(db) {}

    // The table the next open() reads.
    void setTableName(const QString &name) { m_tableName = name; }
    QString tableName() const { return m_tableName; }
    // Reads every row of the table in the order the rows were stored. Throws EngineError
    // (a missing table, a broken connection).
    void open();
    // Forgets the rows until the next open().
    void close();
    bool isOpen() const { return m_open; }
    // The rows read by the last open(); empty after close().
    const ReportRows &rows() const { return m_rows; }

private:
    Database &m_db;
    QString m_tableName;
    ReportRows m_rows;
    bool m_open = false;
};
