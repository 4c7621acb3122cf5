#include "ReportRun.h"

#include "Database.h"
#include "EngineError.h"
#include "Figures.h"
#include "SqlText.h"

using namespace Qt::Literals::StringLiterals;

RunContext::RunContext(Database &db, const QString &fiscalYear, const Roster &roster,
                       ProgressSink &progress, FigurePath path)
    : db(db)
    , fiscalYear(fiscalYear)
    , roster(roster)
    , progress(progress)
    , path(path) {}

RunContext::~RunContext() = default;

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
    if (!m_figures) {
        if (path == FigurePath::Fast)
            m_figures = std::make_unique<MemoryFigures>(db, tempQuery(), fiscalYear);
        else
            m_figures = std::make_unique<EngineFigures>(tempQuery());
    }
    return *m_figures;
}

void RunContext::resetFigures() {
    if (const auto *memory = dynamic_cast<const MemoryFigures *>(m_figures.get()))
        engineStatements += memory->engineStatements();
    m_figures.reset();
}

QStringList RunContext::read(const QString &statement, const QStringList &aliases) {
    return figures().read(statement, aliases);
}

void RunContext::write(const QStringList &lines) {
    if (path == FigurePath::Fast)
        db.execLinesBound(lines);
    else
        db.execLines(lines);
}

void runAggregation(RunContext &context, const std::function<void(RunContext &)> &aggregate) {
    context.resetFigures();
    // IMMEDIATE: a run writes in any case, and taking the write lock first means a second
    // program's write makes this run wait, never fail half-way for a lock.
    Transaction transaction(context.db, Transaction::Kind::Immediate);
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
    context.resetFigures();
    transaction.commit();
}

void checkAmounts(RunContext &context) {
    const QString bound = QString::number(Formats::MaxAmountYen);
    const Database::Rows rows = context.db.select(
        u"SELECT ID, 請負金額 FROM 10工事検査台帳 WHERE 年度="_s + context.fiscalYear +
        u" AND typeof(請負金額) IN ('integer', 'real') AND (請負金額 > "_s + bound +
        u" OR 請負金額 < -"_s + bound + u") ORDER BY ID LIMIT 1"_s);
    if (rows.rows.isEmpty())
        return;
    const QVariant amount = rows.rows.first().at(1);
    throw EngineError(u"ID "_s + Formats::plainText(rows.rows.first().at(0)) + u" の請負金額（"_s +
                      Formats::applyMask(amount, u"#,##0"_s) + u" 円）は、集計できる上限の "_s +
                      Formats::formatNumber(double(Formats::MaxAmountYen), u"#,##0"_s) +
                      u" 円を超えています。\r台帳のこの件を直してから集計してください。"_s);
}

namespace RunConventions {

QString yearPart(const QString &fiscalYear, Blanks blanks) {
    return (blanks == Blanks::Three ? u" AND   (年度="_s : u" AND (年度="_s) + fiscalYear + u")"_s;
}

QString completionTypesPart() {
    return u" AND (検査区分 IN("_s + SqlText::quote(u"完成検査"_s) + u","_s +
           SqlText::quote(u"清算出来高検査"_s) + u")"_s;
}

QString scoreBandPart(const ScoreBand &band) {
    return u" AND (評定合計<"_s + band.upper + u") And (評定合計>="_s + band.lower + u")"_s;
}

QString gradedTail(const QString &fiscalYear) {
    return yearPart(fiscalYear, Blanks::One) + completionTypesPart() + u"))"_s;
}

QString readFigure(RunContext &context, Figure figure, const QString &statement) {
    const QStringList ab = context.read(statement, {u"A"_s, u"B"_s});
    return figure == Figure::Count ? ab.at(0) : AmountText(ab.at(1));
}

void addMonthValueLines(QStringList &lines, const QStringList &values, bool commaAfterLast) {
    const int sizes[3] = {4, 4, 5};
    int at = 0;
    for (int size : sizes) {
        QString line;
        for (int i = 0; i < size; ++i, ++at) {
            line += SqlText::quote(values.value(at));
            if (at < 12 || commaAfterLast)
                line += u',';
        }
        lines.append(line);
    }
}

} // namespace RunConventions

QString AmountText(const QString &sumText) {
    return sumText.isEmpty() ? u"0"_s : sumText;
}

QString PercentText(const QString &countText, const Formats::Fixed &yearTotal) {
    if (countText.isEmpty() || yearTotal.units == 0)
        return u"0.0"_s;
    const auto count = Formats::Fixed::parse(countText);
    if (!count)
        throw EngineError(u"'"_s + countText + u"' は有効な数値ではありません。"_s);
    // count × 100 ÷ total in one division, so that a share that is a short decimal
    // (12.5, 6.25) comes out exactly and rounds as written.
    const double share = double(count->units) * 100.0 / double(yearTotal.units);
    return Formats::formatNumber(share, u"0.0"_s);
}

QString yearText(const QString &fiscalYear) {
    return fiscalYear + u"年度"_s;
}

void ReportTable::open() {
    close();
    // The report tables have no key: rowid is the order in which the rows were inserted.
    m_rows = m_db.select(u"SELECT * FROM "_s + m_tableName + u" ORDER BY rowid"_s);
    m_open = true;
}

void ReportTable::close() {
    m_rows = ReportRows();
    m_open = false;
}
