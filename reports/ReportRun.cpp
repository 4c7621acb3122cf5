/*
 * Carries the state of one report run: the database, its queries and a lazily made figure source.
 * It also counts how many reads were the form's own counting statements. Rows go to a report table
 * either one statement at a time or in batches. A run executes inside one write transaction that
 * keeps what was written even on failure. The file also holds the shared pieces of counting
 * statements and the texts they produce.
 */
#include "ReportRun.h"

#include "Database.h"
#include "EngineError.h"
#include "Figures.h"
#include "Schema.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

RunContext::RunContext(Database &db, const QString &fiscalYear, const Roster &roster,
                       ProgressSink &progress, FigurePath path)
    : db(db)
    , fiscalYear(fiscalYear)
    , roster(roster)
    , progress(progress)
    , path(path) {}

RunContext::~RunContext() = default;

// A query set from outside in temp takes precedence; otherwise the context makes and keeps its own
// on first use.
Query &RunContext::tempQuery() {
    if (temp)
        return *temp;
    if (!m_ownTemp)
        m_ownTemp = std::make_unique<Query>(db);
    return *m_ownTemp;
}

Query &RunContext::sectionQuery() {
    if (sections)
        return *sections;
    if (!m_ownSections)
        m_ownSections = std::make_unique<Query>(db);
    return *m_ownSections;
}

FigureSource &RunContext::figures() {
    // The source is made on first use, after formName has been set. The fast path reads from
    // memory for the year and form, while the other path reads through the temporary query.
    if (!m_figures) {
        if (path == FigurePath::Fast)
            m_figures = std::make_unique<MemoryFigures>(db, fiscalYear, formName);
        else
            m_figures = std::make_unique<EngineFigures>(tempQuery());
    }
    return *m_figures;
}

void RunContext::resetFigures() {
    // The discarded source's case reads are added to the context's own reads, so
    // countingStatements() keeps excluding them after the reset.
    if (m_figures)
        m_ownReads += m_figures->caseReads();
    m_figures.reset();
}

StatementFigures RunContext::read(const Counting::Statement &statement) {
    // The first read, or the first section list, records the database's read count as the baseline
    // for countingStatements().
    if (m_readsAtStart < 0)
        m_readsAtStart = db.readCount();
    QList<FigureValue> values = figures().read(statement);
    if (trace)
        trace->append({statement.text(), values});
    return StatementFigures(statement, std::move(values));
}

void RunContext::write(const Sql &statement) {
    db.exec(statement);
}

void RunContext::openSectionList(const Sql &statement) {
    if (m_readsAtStart < 0)
        m_readsAtStart = db.readCount();
    // Opening the section list is counted as the context's own read, not a counting statement.
    ++m_ownReads;
    Query &q = sectionQuery();
    q.close();
    q.open(statement);
}

int RunContext::countingStatements() const {
    if (m_readsAtStart < 0)
        return 0;
    const int caseReads = m_figures ? m_figures->caseReads() : 0;
    // For example, a baseline of 100 and a current count of 160, with 5 own reads and 3 case
    // reads, gives 52. Before any read the count is 0.
    return db.readCount() - m_readsAtStart - m_ownReads - caseReads;
}

ReportRowWriter::ReportRowWriter(RunContext &context, const QString &table,
                                 const QStringList &columns)
    : m_context(context)
    , m_table(table)
    , m_columns(columns) {}

void ReportRowWriter::add(const QStringList &values, const std::function<Sql()> &statement) {
    // On the per-statement path the values are not used and the statement runs at once. On the
    // buffered path the statement function is never called, so building its SQL costs nothing.
    if (m_context.path == FigurePath::PerStatement) {
        m_context.write(statement());
        return;
    }
    QVariantList row;
    row.reserve(values.size());
    for (const QString &v : values)
        row.append(v);
    m_rows.append(std::move(row));
    // Rows are inserted in batches of 4096. Fewer than that reach the table only when flush() is
    // called.
    if (m_rows.size() >= 4096)
        flush();
}

void ReportRowWriter::flush() {
    // The buffer is emptied before the insert, so a later flush never inserts the same rows again.
    const QList<QVariantList> rows = std::exchange(m_rows, {});
    m_context.db.insertRows(m_table, m_columns, rows);
}

void runAggregation(RunContext &context, const std::function<void(RunContext &)> &aggregate) {
    // Any source left from an earlier run is dropped, so the new one reads what this run sees.
    context.resetFigures();
    // A run writes in any case, and taking the write lock first means a second program's
    // write makes this run wait, never fail half-way for a lock.
    Transaction transaction(context.db, Transaction::Kind::Write,
                            Transaction::OnFailure::KeepWritten);
    try {
        aggregate(context);
    } catch (...) {
        // The rows written before the failure stay, as they always have. Should the commit
        // itself fail, the failure to report is still the first one.
        context.resetFigures();
        try {
            transaction.commit();
        } catch (const EngineError &) {
        }
        throw;
    }
    // The figure source is dropped before the commit, so it is never held past the transaction.
    context.resetFigures();
    transaction.commit();
}

void checkAmounts(RunContext &context) {
    // The year's amounts are read in ID order, so the error names the lowest ID over the limit.
    const Database::Rows rows =
        context.db.select(Sql(u"SELECT {ID}, {請負金額} FROM {10工事検査台帳} WHERE {年度}=") +
                          Sql::number(context.fiscalYear) + Sql(u" ORDER BY {ID}"));
    for (const QVariantList &row : rows.rows) {
        const QVariant amount = row.value(1);
        const int type = amount.metaType().id();
        // Null or non-numeric amounts, such as text, are skipped here rather than reported.
        if (amount.isNull() ||
            (type != QMetaType::LongLong && type != QMetaType::Double && type != QMetaType::Int))
            continue;
        const double yen = amount.toDouble();
        if (yen <= double(Formats::MaxAmountYen) && yen >= -double(Formats::MaxAmountYen))
            continue;
        throw EngineError(amountBeyondLimit(row.value(0), amount));
    }
}

QString amountBeyondLimit(const QVariant &id, const QVariant &amount) {
    // The "\r" breaks the message into two lines: the faulty case with its amount and the limit,
    // then what to do.
    return u"ID "_s + Formats::plainText(id) + u" の請負金額（"_s +
           Formats::applyMask(amount, u"#,##0"_s) + u" 円）は、集計できる上限の "_s +
           Formats::formatNumber(double(Formats::MaxAmountYen), u"#,##0"_s) +
           u" 円を超えています。\r台帳のこの件を直してから集計してください。"_s;
}

namespace RunConventions {

using Counting::Aggregate;
// The aliases are fixed: A is the count and B the sum, in every select where they appear.
// readFigure() relies on this.
const Counting::Select SelectCount{{Aggregate::Count, u"検査区分"_s, u"A"_s}};
const Counting::Select SelectCountSum{{Aggregate::Count, u"検査区分"_s, u"A"_s},
                                      {Aggregate::Sum, u"請負金額"_s, u"B"_s}};
const Counting::Select SelectSumCount{{Aggregate::Sum, u"請負金額"_s, u"B"_s},
                                      {Aggregate::Count, u"検査区分"_s, u"A"_s}};
const Counting::Select SelectScores{{Aggregate::Sum, u"評定合計"_s, u"A"_s},
                                    {Aggregate::Count, u"評定合計"_s, u"B"_s},
                                    {Aggregate::Avg, u"評定合計"_s, u"C"_s}};

Counting::Condition yearPart(const QString &fiscalYear, Blanks blanks, const QString &trail) {
    // Blanks::Three changes only the spacing before the parenthesis in the statement's text.
    return Counting::compare(blanks == Blanks::Three ? u" AND   ("_s : u" AND ("_s, u"年度"_s,
                             Counting::Op::Eq, fiscalYear, trail);
}

Counting::Condition completionTypesPart(const QString &trail) {
    // Thousands of statements end with it: the list of the two classes is made once.
    static const QStringList types{u"完成検査"_s, u"清算出来高検査"_s};
    return Counting::among(u" AND ("_s, u"検査区分"_s, types, trail);
}

Counting::Clause scoreBandPart(const ScoreBand &band) {
    // The band is half-open, lower ≤ 評定合計 < upper, so a score on a shared edge falls in the upper
    // band only.
    return Counting::Clause(
               Counting::compare(u" AND ("_s, u"評定合計"_s, Counting::Op::Lt, band.upper)) +
           Counting::compare(u" And ("_s, u"評定合計"_s, Counting::Op::Ge, band.lower);
}

Counting::Clause gradedTail(const QString &fiscalYear) {
    // The trail "))" closes both parentheses, the one opened by the year part and the one opened
    // by the class list.
    return Counting::Clause(yearPart(fiscalYear, Blanks::One)) + completionTypesPart(u"))"_s);
}

QString readFigure(RunContext &context, Figure figure, const Counting::Statement &statement) {
    const StatementFigures ab = context.read(statement);
    // The amount goes through AmountText, so an empty sum prints as "0".
    return figure == Figure::Count ? ab.at(u"A"_s).text() : AmountText(ab.at(u"B"_s).text());
}

Sql deleteAll(const QString &table) {
    return Sql(u"Delete From ") + Sql::name(table);
}

Sql insertHead(const QString &table) {
    return Sql(u"Insert Into ") + Sql::name(table) + Sql(u" (");
}

Sql valueComma(const QString &value) {
    return Sql::value(value) + Sql(u",");
}

void addMonthValueLines(QList<Sql> &lines, const QStringList &values, bool commaAfterLast) {
    // The thirteen values are written as lines of 4, 4 and 5. Indices 0–3, 4–7 and 8–12 form the
    // three lines, and a comma follows each value except index 12 unless commaAfterLast is set. A
    // missing value reads as an empty string.
    const int sizes[3] = {4, 4, 5};
    int at = 0;
    for (int size : sizes) {
        Sql line;
        for (int i = 0; i < size; ++i, ++at) {
            line += Sql::value(values.value(at));
            if (at < 12 || commaAfterLast)
                line += Sql(u",");
        }
        lines.append(line);
    }
}

} // namespace RunConventions

QString AmountText(const QString &sumText) {
    return sumText.isEmpty() ? u"0"_s : sumText;
}

QString PercentText(const FigureValue &count, const FigureValue &yearTotal) {
    const qint64 total = yearTotal.whole();
    // A null count or a zero year total gives "0.0" instead of a division by zero.
    if (count.isNull() || total == 0)
        return u"0.0"_s;
    // count × 100 ÷ total, exactly, rounded to one decimal.
    return FigureValue::ratio(count.whole() * 100 * 10000, total).format(u"0.0"_s);
}

QString yearText(const QString &fiscalYear) {
    return fiscalYear + u"年度"_s;
}

void ReportTable::open() {
    // Closing first drops any rows from an earlier open, so they are never mixed with the new
    // ones.
    close();
    // A report table has no key of its own: its rows print in the order they were inserted.
    // The defined columns only: on a server the table keeps its order in a column of its own.
    Sql columns(u"*");
    // For a table the schema defines, only its defined columns are selected. Any other table falls
    // back to every column.
    if (const Schema::Table *defined = Schema::table(m_tableName)) {
        columns = Sql();
        for (const QString &name : defined->columnNames())
            columns += (columns.isEmpty() ? Sql() : Sql(u", ")) + Sql::name(name);
    }
    m_rows = m_db.select(Sql(u"SELECT ") + columns + Sql(u" FROM ") + Sql::name(m_tableName) +
                         Sql(u" ORDER BY ") + m_db.dialect().insertionOrder(m_tableName));
    m_open = true;
}

void ReportTable::close() {
    m_rows = ReportRows();
    m_open = false;
}
