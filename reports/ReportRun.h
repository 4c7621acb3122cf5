#pragma once

#include "Counting.h"
#include "Figures.h"
#include "Formats.h"
#include "Rows.h"
#include "SharedState.h"
#include "Sql.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Database;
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
    QString formName;          // "様式1-2": names the form in a run's messages
    Query *temp = nullptr;     // ADOQuery_Temp; a query of the run's own when not given
    Query *sections = nullptr; // ADOQuery_Ka (form 3-1's section list); own when not given
    // When given, every counting statement read and its figures, in order (to compare the
    // two paths figure by figure).
    QList<QPair<QString, QList<FigureValue>>> *trace = nullptr;

    // The figures of one counting statement, from the source of the current run. Throws
    // EngineError.
    StatementFigures read(const Counting::Statement &statement);
    // Executes one write of the run (an insert or an update).
    void write(const Sql &statement);
    // Opens the section list of form 3-1 on sectionQuery().
    void openSectionList(const Sql &statement);

    // Counting statements the engine received over every run of this context: the queries
    // the runs sent, less the reads of the year's cases and of the section list.
    int countingStatements() const;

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
    int m_readsAtStart = -1;
    int m_ownReads = 0; // reads of cases and section lists
};

// Writes the rows of one report table in order. The per-statement path sends each row's own
// insert as the form writes it; the fast path gathers the rows (their values bound as the
// form's insert binds them) and writes them many to a statement, at flush() or when a few
// thousand are waiting. A failure leaves the rows before the refused one written, as on the
// per-statement path.
class ReportRowWriter {
public:
    ReportRowWriter(RunContext &context, const QString &table, const QStringList &columns);
    // One row: a value per column, and the row's insert as the form writes it (made only on
    // the per-statement path).
    void add(const QStringList &values, const std::function<Sql()> &statement);
    // Writes the gathered rows.
    void flush();

private:
    RunContext &m_context;
    QString m_table;
    QStringList m_columns;
    QList<QVariantList> m_rows;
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
// The refusal of the case `id` whose contract amount is beyond MaxAmountYen.
QString amountBeyondLimit(const QVariant &id, const QVariant &amount);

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

// The select lists: Count(検査区分) as A; Count … as A, Sum(請負金額) as B; the same the other
// way round; Sum, Count and Avg of 評定合計 as A, B and C.
extern const Counting::Select SelectCount;
extern const Counting::Select SelectCountSum;
extern const Counting::Select SelectSumCount;
extern const Counting::Select SelectScores;

// Which of a cell's two figures a statement computes: the count (alias A) or the amount of
// the completion-type inspections (alias B).
enum class Figure { Count, Amount };

// The month of a statement: 1 … 12, or the whole year (合格月>0).
constexpr int WholeYear = 0;

// The year condition, with one or three blanks after AND as each statement has it.
enum class Blanks { One, Three };
Counting::Condition yearPart(const QString &fiscalYear, Blanks blanks,
                             const QString &trail = QStringLiteral(")"));

// " AND (検査区分 IN('完成検査','清算出来高検査')" + trail: amounts add up the
// completion-type inspections only.
Counting::Condition completionTypesPart(const QString &trail);

// Reads one statement and takes the figure it is for: the count as read, the amount through
// AmountText.
QString readFigure(RunContext &context, Figure figure, const Counting::Statement &statement);

// A band of total scores: lower bound included, upper bound excluded, both written raw.
struct ScoreBand {
    QString upper;
    QString lower;
};
// " AND (評定合計<upper) And (評定合計>=lower)", with its own blanks.
Counting::Clause scoreBandPart(const ScoreBand &band);
// The end of every grading statement: the fiscal year and the completion-type inspections,
// closing the clause.
Counting::Clause gradedTail(const QString &fiscalYear);

// The counts and the amounts of one table row, in the table's order.
struct RowFigures {
    QStringList counts;
    QStringList amounts;
};

// Thirteen quoted values (twelve months and the row total) on three lines of four, four
// and five, each followed by a comma except, when commaAfterLast is false, the very last.
void addMonthValueLines(QList<Sql> &lines, const QStringList &values, bool commaAfterLast);

// A quoted value followed by a comma.
Sql valueComma(const QString &value);
// "Delete From table", and the first line of an insert, "Insert Into table (".
Sql deleteAll(const QString &table);
Sql insertHead(const QString &table);

} // namespace RunConventions

// A sum as written into a report table: an empty sum (no case) gives "0".
QString AmountText(const QString &sumText);

// A count as a share of the year total, one decimal ("0.0"): an empty count, and any
// count of a year without passed cases, give "0.0".
QString PercentText(const FigureValue &count, const FigureValue &yearTotal);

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
