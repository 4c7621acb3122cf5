#include "Form1_3.h"

#include "Database.h"
#include "FiscalCalendar.h"
#include "SharedState.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace Form1_3 {

namespace {

using namespace RunConventions;
const QString TotalMark = u"<合計>"_s;
const QString SubtotalMark = u"<小計>"_s;
const QString SubtotalInspector = u" ****"_s;
const QString SubtotalTrade = u" "_s;

using Counting::Op;

// "WHERE ((工事区分='…') AND (合格月=…)", or without the class part for the row total.
Counting::Clause classAndMonthPart(const QString &constructionClass, int month) {
    Counting::Clause part;
    if (!constructionClass.isEmpty())
        part += Counting::equals(u"WHERE (("_s, u"工事区分"_s, constructionClass);
    const QString lead = constructionClass.isEmpty() ? u"WHERE (("_s : u" AND ("_s;
    part += month == WholeYear ? Counting::compare(lead, u"合格月"_s, Op::Gt, 0)
                               : Counting::compare(lead, u"合格月"_s, Op::Eq, month);
    return part;
}

// The statement's end: amounts add up the completion-type inspections only.
Counting::Clause closingPart(Figure figure) {
    return figure == Figure::Amount ? Counting::Clause(completionTypesPart(u"))"_s))
                                    : Counting::close(u")"_s);
}

Counting::Statement monthStatement(Figure figure, const QString &constructionClass, int month,
                                   const QString &fiscalYear, Blanks blanks) {
    return SelectCountSum + classAndMonthPart(constructionClass, month) +
           yearPart(fiscalYear, blanks) + closingPart(figure);
}

// Seven counts and seven amounts of one row: each class in class order, then all classes.
// statement(figure, class) gives the statement of one cell; an empty class the row total.
RowFigures readRow(RunContext &context,
                   const std::function<Counting::Statement(Figure, const QString &)> &statement) {
    RowFigures row;
    for (const QString &c : Classes::construction)
        row.counts.append(readFigure(context, Figure::Count, statement(Figure::Count, c)));
    for (const QString &c : Classes::construction)
        row.amounts.append(readFigure(context, Figure::Amount, statement(Figure::Amount, c)));
    row.counts.append(readFigure(context, Figure::Count, statement(Figure::Count, QString())));
    row.amounts.append(readFigure(context, Figure::Amount, statement(Figure::Amount, QString())));
    return row;
}

// The value lines shared by both forms: the counts four and three to a line, each followed
// by a comma, then the amounts in the same grouping with no comma after the last.
void addFigureLines(QList<Sql> &lines, const QStringList &counts, const QStringList &amounts) {
    auto addLine = [&lines](const QStringList &values, int from, int to, bool commaAfterLast) {
        Sql line;
        for (int i = from; i < to; ++i) {
            line += Sql::value(values.value(i));
            if (i < to - 1 || commaAfterLast)
                line += Sql(u",");
        }
        lines.append(line);
    };
    addLine(counts, 0, 4, true);
    addLine(counts, 4, 7, true);
    addLine(amounts, 0, 4, true);
    addLine(amounts, 4, 7, false);
}

const Sql ClassCountColumns(u"{土木c},{舗装c},{造園c},{建築c},{電気設備c},{機械設備c},{横計c},");
const Sql ClassAmountColumns(u"{土木p},{舗装p},{造園p},{建築p},{電気設備p},{機械設備p},{横計p}");

// The columns of a row as its insert names them: the leading ones, then the seven counts and
// the seven amounts.
QStringList rowColumns(const QStringList &leading) {
    QStringList columns = leading;
    for (const QChar kind : {u'c', u'p'}) {
        for (const QString &c :
             {u"土木"_s, u"舗装"_s, u"造園"_s, u"建築"_s, u"電気設備"_s, u"機械設備"_s, u"横計"_s})
            columns << c + kind;
    }
    return columns;
}

// A row's values in the order of rowColumns().
QStringList rowValues(const QStringList &leading, const RowFigures &row) {
    QStringList values = leading;
    for (int i = 0; i < 7; ++i)
        values << row.counts.value(i);
    for (int i = 0; i < 7; ++i)
        values << row.amounts.value(i);
    return values;
}

} // namespace

Counting::Statement classStatement(Figure figure, const QString &constructionClass, int month,
                                   const QString &fiscalYear) {
    // The month rows have three blanks before the year part, the total row one.
    return monthStatement(figure, constructionClass, month, fiscalYear,
                          month == WholeYear ? Blanks::One : Blanks::Three);
}

Counting::Statement inspectorStatement(Figure figure, const QString &constructionClass, int month,
                                       const QString &inspector, const QString &fiscalYear) {
    // The row total names the inspector column in parentheses.
    Counting::Condition inspectorPart = Counting::equals(u" AND ("_s, u"検査員"_s, inspector);
    inspectorPart.columnInParens = constructionClass.isEmpty();
    return SelectCountSum + classAndMonthPart(constructionClass, month) + inspectorPart +
           yearPart(fiscalYear, Blanks::One) + closingPart(figure);
}

Counting::Statement subtotalStatement(Figure figure, const QString &constructionClass, int month,
                                      const QString &fiscalYear) {
    return monthStatement(figure, constructionClass, month, fiscalYear, Blanks::One);
}

Sql form13InsertLines(const QString &month, const QStringList &counts, const QStringList &amounts) {
    QList<Sql> lines{
        insertHead(TableName), Sql(u"{月},"),     ClassCountColumns, ClassAmountColumns, Sql(u")"),
        Sql(u"VALUES ("),      valueComma(month),
    };
    addFigureLines(lines, counts, amounts);
    lines.append(Sql(u")"));
    return Sql::lines(lines);
}

Sql form14InsertLines(const QString &month, const QString &inspector, const QString &trade,
                      const QStringList &counts, const QStringList &amounts) {
    QList<Sql> lines{
        insertHead(TableName), Sql(u"{月},"),         Sql(u"{検査員},"), Sql(u"{職種区分},"),
        ClassCountColumns,     ClassAmountColumns,    Sql(u")"),         Sql(u"VALUES ("),
        valueComma(month),     valueComma(inspector), valueComma(trade),
    };
    addFigureLines(lines, counts, amounts);
    lines.append(Sql(u")"));
    return Sql::lines(lines);
}

} // namespace Form1_3

void calcForm1_3(RunContext &context) {
    using namespace Form1_3;
    const QString fiscalYear = context.fiscalYear;
    const int maximum = context.roster.count();

    context.progress.begin(maximum);
    context.write(deleteAll(TableName));

    ReportRowWriter writer(context, TableName, rowColumns({u"月"_s}));
    auto writeRow = [&](const QString &monthText, int month) {
        const RowFigures row = readRow(context, [&](Figure figure, const QString &c) {
            return classStatement(figure, c, month, fiscalYear);
        });
        writer.add(rowValues({monthText}, row),
                   [&] { return form13InsertLines(monthText, row.counts, row.amounts); });
    };

    for (int month : FiscalCalendar::Months) {
        context.progress.step();
        writeRow(QString::number(month), month);
    }
    writeRow(TotalMark, WholeYear);
    writer.flush();

    context.progress.end();
}

void calcForm1_4(RunContext &context) {
    using namespace Form1_3;
    const QString fiscalYear = context.fiscalYear;
    const int maximum = context.roster.count() * 12;

    context.progress.begin(maximum);
    // Civil, building and equipment inspectors in roster order. An inspector of any other
    // trade is in none of the three lists; instead of a row with an empty name for each such
    // gap, form 1-4 leaves them out, as form 1-2 does, and their cases show in the month's
    // subtotal only.
    const QStringList inspectors = context.roster.byTrade();
    context.write(deleteAll(TableName));

    ReportRowWriter writer(context, TableName, rowColumns({u"月"_s, u"検査員"_s, u"職種区分"_s}));
    auto writeRow = [&](const QString &monthText, const QString &inspector, const QString &trade,
                        const RowFigures &row) {
        writer.add(rowValues({monthText, inspector, trade}, row), [&] {
            return form14InsertLines(monthText, inspector, trade, row.counts, row.amounts);
        });
    };
    for (int month : FiscalCalendar::Months) {
        const QString monthText = QString::number(month);
        for (const QString &name : inspectors) {
            context.progress.step();
            const RowFigures row = readRow(context, [&](Figure figure, const QString &c) {
                return inspectorStatement(figure, c, month, name, fiscalYear);
            });
            writeRow(monthText, name, context.roster.tradeOf(name), row);
        }
        // Every passed case of the month, also those of inspectors without a row.
        const RowFigures subtotal = readRow(context, [&](Figure figure, const QString &c) {
            return subtotalStatement(figure, c, month, fiscalYear);
        });
        writeRow(SubtotalMark, SubtotalInspector, SubtotalTrade, subtotal);
    }
    writer.flush();

    context.progress.end();
}
