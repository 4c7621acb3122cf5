/*
 * Fills the month and year cells of the fixed rows of 41工事成績評定点集計表 by update only. calcForm2_2
 * walks months 1 to 12 and, within each month, every band of rankBands. monthStatement builds the
 * query through condition, and readFigures turns its A, B and C into three texts via figuresFrom.
 * writeRank then sends three updates to rows rowId(rank, 0…2). A last pass with month 0
 * (yearStatement) fills the 合計 column the same way. The scope decides whether condition uses
 * constructionClass, inspectorName or both.
 */
#include "Form2_2.h"

#include "Database.h"
#include "EngineError.h"
#include "FiscalCalendar.h"
#include "Formats.h"
#include "SharedState.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace Form2_2 {

namespace {
using RunConventions::SelectScores;
const QString UpdateHead = u"UpDate 41工事成績評定点集計表"_s;

using RunConventions::gradedTail;
using RunConventions::scoreBandPart;

using Counting::Op;

// The condition of a statement; month 0 asks for the whole year (any recorded pass month).
Counting::Clause condition(GradingScope scope, const QString &constructionClass,
                           const QString &inspectorName, int month, const RankBand &band) {
    // Month 0 is the year marker: it switches every pass-month test from equality to "greater than
    // 0".
    const bool year = month == 0;
    const Counting::Condition classPart =
        Counting::equals(u"WHERE (("_s, u"工事区分"_s, constructionClass);
    // passedPart is used only by the two inspector scopes, which put the pass-month test last. The
    // other scopes place their own pass-month part, before or after the score band.
    const Counting::Condition passedPart =
        year ? Counting::compare(u" AND ("_s, u"合格月"_s, Op::Gt, 0)
             : Counting::compare(u" AND ("_s, u"合格月"_s, Op::Eq, month);
    switch (scope) {
    case GradingScope::AllWorks:
        // Whole-year AllWorks writes the score bounds inline (below upper, at least lower) and
        // ends with the pass-month test. A single month opens with the month and then adds
        // scoreBandPart.
        if (year)
            return Counting::Clause(
                       Counting::compare(u"WHERE (("_s, u"評定合計"_s, Op::Lt, band.upper)) +
                   Counting::compare(u" And ("_s, u"評定合計"_s, Op::Ge, band.lower) +
                   Counting::compare(u" and ("_s, u"合格月"_s, Op::Gt, 0);
        return Counting::Clause(Counting::compare(u"WHERE (("_s, u"合格月"_s, Op::Eq, month)) +
               scoreBandPart(band);
    case GradingScope::ByConstructionClass:
        // By class, the class part always comes first. The year form puts the pass-month test
        // after the band; the month form puts it before.
        if (year)
            return Counting::Clause(classPart) + scoreBandPart(band) +
                   Counting::compare(u" and ("_s, u"合格月"_s, Op::Gt, 0);
        return Counting::Clause(classPart) +
               Counting::compare(u" AND ("_s, u"合格月"_s, Op::Eq, month) + scoreBandPart(band);
    case GradingScope::ByInspector:
        return Counting::Clause(Counting::equals(u"WHERE (("_s, u"検査員"_s, inspectorName)) +
               scoreBandPart(band) + passedPart;
    case GradingScope::ByInspectorAndClass:
        return Counting::Clause(classPart) +
               Counting::equals(u" AND ("_s, u"検査員"_s, inspectorName) + scoreBandPart(band) +
               passedPart;
    }
    // Reached only for a scope value outside the four enumerators; yields an empty condition.
    return Counting::Clause();
}

Sql updateLines(const QString &column, const QString &value, int id) {
    // The column goes through Sql::name and the value through Sql::number, so the cell is written
    // as a number in the row chosen by its ID.
    return Sql::lines({Sql(u"UpDate {41工事成績評定点集計表}"),
                       Sql(u" Set ") + Sql::name(column) + Sql(u"=") + Sql::number(value),
                       Sql(u" where {ID}= ") + Sql::number(id)});
}

// Reads one statement and takes the sum, the number and the average.
RankFigures readFigures(RunContext &context, const Counting::Statement &statement) {
    const StatementFigures abc = context.read(statement);
    return figuresFrom(abc.at(u"A"_s), abc.at(u"B"_s), abc.at(u"C"_s));
}
} // namespace

const QList<RankBand> &rankBands() {
    // Order matters: index r − 1 is rank r, and rowId maps rank r to its rows. Each pair is
    // written upper bound first, e.g. the second rank counts scores from 70 up to but not
    // including 85. The sixth, 0 to under 100, spans every graded case.
    static const QList<RankBand> bands{
        {u"100"_s, u"85"_s}, {u"85"_s, u"70"_s}, {u"70"_s, u"50"_s},
        {u"50"_s, u"35"_s},  {u"35"_s, u"0"_s},  {u"100"_s, u"0"_s},
    };
    return bands;
}

int rowId(int rank, int measure) {
    // Three rows per rank, IDs from 1. Rank 2's average (measure 2) gives 3·1 + 2 + 1 = 6, and
    // rank 6's average gives 18, the last row.
    return 3 * (rank - 1) + measure + 1;
}

QString subtitle(GradingScope scope, const QString &constructionClass,
                 const QString &inspectorName) {
    switch (scope) {
    case GradingScope::AllWorks:
        return u"(全工事の集計)"_s;
    case GradingScope::ByConstructionClass:
        return u"("_s + constructionClass + u")"_s;
    case GradingScope::ByInspector:
        return u"("_s + inspectorName + u" 検査員)"_s;
    case GradingScope::ByInspectorAndClass:
        return u"("_s + inspectorName + u" 検査員："_s + constructionClass + u")"_s;
    }
    // Reached only for a scope outside the enumerators; gives an empty subtitle.
    return QString();
}

Counting::Statement monthStatement(GradingScope scope, const QString &constructionClass,
                                   const QString &inspectorName, int month, const RankBand &band,
                                   const QString &fiscalYear) {
    // The shared select, the scope's condition and the fiscal-year tail, in that order.
    return SelectScores + condition(scope, constructionClass, inspectorName, month, band) +
           gradedTail(fiscalYear);
}

Counting::Statement yearStatement(GradingScope scope, const QString &constructionClass,
                                  const QString &inspectorName, const RankBand &band,
                                  const QString &fiscalYear) {
    // Month 0 makes condition build the whole-year form of each scope.
    return SelectScores + condition(scope, constructionClass, inspectorName, 0, band) +
           gradedTail(fiscalYear);
}

Sql monthUpdateLines(int month, const QString &value, int id) {
    // The month column is the number followed by 月, e.g. month 4 targets column 4月.
    return updateLines(QString::number(month) + u"月"_s, value, id);
}

Sql yearUpdateLines(const QString &value, int id) {
    return updateLines(u"合計"_s, value, id);
}

RankFigures figuresFrom(const FigureValue &sum, const FigureValue &number,
                        const FigureValue &average) {
    // A null sum or number is written as "0.0" rather than empty, so every cell gets numeric text.
    // Non-null values pass through as read.
    auto orZero = [](const FigureValue &f) { return f.isNull() ? u"0.0"_s : f.text(); };
    return {orZero(sum), orZero(number), average.isNull() ? u"0.0"_s : average.format(u"0.0"_s)};
}

} // namespace Form2_2

void calcForm2_2(RunContext &context, GradingScope scope, const QString &constructionClass,
                 const QString &inspectorName) {
    using namespace Form2_2;
    const QString fiscalYear = context.fiscalYear;
    // Counts months only; the year pass adds no steps.
    constexpr int Maximum = 12;

    // The three cells of one rank, each update sent before the next is built.
    auto writeRank = [&](int rank, const RankFigures &figures,
                         const std::function<Sql(const QString &, int)> &lines) {
        context.write(lines(figures.sum, rowId(rank, 0)));
        context.write(lines(figures.number, rowId(rank, 1)));
        context.write(lines(figures.average, rowId(rank, 2)));
    };

    context.progress.begin(Maximum);
    for (int m = 1; m <= 12; ++m) {
        context.progress.step();
        // r runs from 1 because rowId is 1-based, and the band is looked up at r − 1.
        for (int r = 1; r <= rankBands().size(); ++r) {
            const RankBand &band = rankBands().at(r - 1);
            const RankFigures figures =
                readFigures(context, monthStatement(scope, constructionClass, inspectorName, m,
                                                    band, fiscalYear));
            writeRank(r, figures,
                      [m](const QString &value, int id) { return monthUpdateLines(m, value, id); });
        }
    }
    // Year pass: the same ranks and rows, written to the 合計 column.
    for (int r = 1; r <= rankBands().size(); ++r) {
        const RankBand &band = rankBands().at(r - 1);
        const RankFigures figures = readFigures(
            context, yearStatement(scope, constructionClass, inspectorName, band, fiscalYear));
        // The function pointer converts to the std::function that writeRank takes.
        writeRank(r, figures, &yearUpdateLines);
    }
    context.progress.end();
}
