/*
 * Builds 31部署別集計表. calcForm3_1 empties it, reads the section list once, and for each block of the
 * chosen scope writes one row per section plus a closing total or subtotal row. countRow gathers a
 * row's figures: one classStatement per inspection class, then totalCountStatement and
 * designStatement, all built from the condition helpers below. addAmounts adds the completion and
 * settlement amounts exactly. rowValues lays the figures out in the order of columns(). Each row
 * goes to a ReportRowWriter with its values and a callable that builds its insert, and the writer
 * is flushed after the last block.
 */
#include "Form3_1.h"

#include "Database.h"
#include "EngineError.h"
#include "Figures.h"
#include "FiscalCalendar.h"
#include "Formats.h"
#include "SharedState.h"

using namespace Qt::Literals::StringLiterals;

namespace Form3_1 {

namespace {
using namespace RunConventions;
// The two completion-type classes: their amounts make up totalAmount, and designStatement counts
// them together.
const QString Completion = u"完成検査"_s;
const QString Settlement = u"清算出来高検査"_s;
// The contract class that marks a design-consultation work.
const QString ByTheSections = u"各課執行"_s;

using Counting::Op;

// The condition parts, each with its own blanks and parentheses.
Counting::Condition classFirst(const QString &inspectionClass) {
    return Counting::equals(u"WHERE (("_s, u"検査区分"_s, inspectionClass);
}
Counting::Condition completionFirst() {
    return Counting::among(u"WHERE (("_s, u"検査区分"_s, {Completion, Settlement});
}
Counting::Condition sectionFirst(const QString &section) {
    return Counting::equals(u"WHERE (("_s, u"担当課"_s, section);
}
Counting::Condition sectionAnd(const QString &section) {
    return Counting::equals(u" AND ("_s, u"担当課"_s, section);
}
// Passed follows a first part, while PassedFirst opens a statement itself, for summary rows that
// have no section part.
const Counting::Condition Passed = Counting::compare(u" AND ("_s, u"合格月"_s, Op::Gt, 0);
const Counting::Condition PassedFirst = Counting::compare(u"WHERE (("_s, u"合格月"_s, Op::Gt, 0);
Counting::Condition worksClass(const QString &constructionClass) {
    return Counting::equals(u" AND ("_s, u"工事区分"_s, constructionClass);
}
Counting::Condition inspector(const QString &name) {
    return Counting::equals(u" AND ("_s, u"検査員"_s, name);
}
// The trail lets the last part of a statement close more than one parenthesis, e.g. "))".
Counting::Condition design(const QString &trail = u")"_s) {
    return Counting::equals(u" AND ("_s, u"契約区分"_s, ByTheSections, trail);
}
Counting::Condition year(const QString &fiscalYear, const QString &trail = u")"_s) {
    return Counting::compare(u" AND ("_s, u"年度"_s, Op::Eq, fiscalYear, trail);
}

// The construction class and inspector parts of the scopes that name them.
Counting::Clause scopeParts(const RowKey &row) {
    // AllSections adds nothing, SectionsByClass adds the construction class, and
    // SectionsByInspectorAndClass adds the class and then the inspector.
    Counting::Clause parts;
    if (row.scope != DepartmentScope::AllSections)
        parts += worksClass(row.constructionClass);
    if (row.scope == DepartmentScope::SectionsByInspectorAndClass)
        parts += inspector(row.inspectorName);
    return parts;
}

// Reads one statement and takes A and B (an empty amount as "0").
struct CountAndAmount {
    QString count;
    QString amount;
};
CountAndAmount read(RunContext &context, const Counting::Statement &statement) {
    const StatementFigures ab = context.read(statement);
    // A is the count and B the amount.
    return {ab.at(u"A"_s).text(), AmountText(ab.at(u"B"_s).text())};
}

ClassCounts countRow(RunContext &context, const RowKey &row, const QString &fiscalYear) {
    ClassCounts counts;
    // One read per inspection class in Classes::inspection order, so classCounts lines up with
    // that list. Only the 完成検査 and 清算出来高検査 amounts are kept.
    for (const QString &inspectionClass : Classes::inspection) {
        const CountAndAmount figures =
            read(context, classStatement(row, inspectionClass, fiscalYear));
        counts.classCounts.append(figures.count);
        if (inspectionClass == Completion)
            counts.completionAmount = figures.amount;
        else if (inspectionClass == Settlement)
            counts.settlementAmount = figures.amount;
    }
    // The total count is read by its own statement, but the total amount is never read: it is the
    // sum of the two kept amounts.
    counts.totalCount = read(context, totalCountStatement(row, fiscalYear)).count;
    counts.totalAmount = addAmounts(counts.completionAmount, counts.settlementAmount);
    // The design figures are a separate read covering both completion-type classes with the 各課執行
    // contract class.
    const CountAndAmount designFigures = read(context, designStatement(row, fiscalYear));
    counts.designCount = designFigures.count;
    counts.designAmount = designFigures.amount;
    return counts;
}

Formats::Fixed amountOf(const QString &text) {
    const auto amount = Formats::Fixed::parse(text);
    // A non-numeric text stops the run with an EngineError quoting that text.
    if (!amount)
        throw EngineError(u"'"_s + text + u"' は有効な数値ではありません。"_s);
    return *amount;
}
} // namespace

Sql sectionListStatement() {
    // Grouping makes each section appear once. There is no year condition, so a section with no
    // case this year still gets a row of zero or empty figures.
    return Sql(u"SELECT {担当課} FROM {10工事検査台帳} GROUP BY {担当課} ORDER BY {担当課}");
}

Counting::Statement classStatement(const RowKey &row, const QString &inspectionClass,
                                   const QString &fiscalYear) {
    // A summary row skips the section part and so counts every section.
    Counting::Statement s = SelectCountSum + classFirst(inspectionClass);
    if (!row.summary)
        s += sectionAnd(row.section);
    s += Passed;
    // A section row by construction class names its class after the year.
    if (row.scope == DepartmentScope::SectionsByClass && !row.summary)
        return s + year(fiscalYear) + worksClass(row.constructionClass) + Counting::close(u")"_s);
    return s + scopeParts(row) + year(fiscalYear, u"))"_s);
}

Counting::Statement totalCountStatement(const RowKey &row, const QString &fiscalYear) {
    // A summary row opens with the pass-month test; a section row opens with its section followed
    // by Passed.
    const Counting::Clause first = row.summary
                                       ? Counting::Clause(PassedFirst)
                                       : Counting::Clause(sectionFirst(row.section)) + Passed;
    return SelectCountSum + first + scopeParts(row) + year(fiscalYear, u"))"_s);
}

Counting::Statement designStatement(const RowKey &row, const QString &fiscalYear) {
    Counting::Statement s = SelectCountSum + completionFirst();
    if (!row.summary)
        s += sectionAnd(row.section);
    s += Passed;
    // AllSections ends with the 各課執行 test after the year. Other scopes add the class and the
    // design test, plus the inspector in the inspector scope, all before the year.
    if (row.scope == DepartmentScope::AllSections)
        return s + year(fiscalYear) + design(u"))"_s);
    s += worksClass(row.constructionClass);
    s += design();
    if (row.scope == DepartmentScope::SectionsByInspectorAndClass)
        s += inspector(row.inspectorName);
    return s + year(fiscalYear, u"))"_s);
}

QString addAmounts(const QString &a, const QString &b) {
    Formats::Fixed sum;
    // Both texts are parsed before adding, so either one failing throws before any sum exists. The
    // sum is built from the units of the two parsed amounts and turned back into plain text.
    sum.units = amountOf(a).units + amountOf(b).units;
    return sum.toPlainText();
}

const QStringList &columns() {
    // Four markers, then the five inspection classes at indexes 4 to 8, then the four totals.
    // rowValues and insertLines rely on these positions.
    static const QStringList names{
        u"検査員"_s,   u"合格月"_s,       u"工事区分"_s,     u"担当課"_s,         u"完成検査"_s,
        u"中間検査"_s, u"出来高検査"_s,   u"部分完成検査"_s, u"清算出来高検査"_s, u"合計件数"_s,
        u"合計金額"_s, u"設計協議件数"_s, u"設計協議金額"_s};
    return names;
}

QStringList rowValues(const RowKey &row, const ClassCounts &counts) {
    const bool all = row.scope == DepartmentScope::AllSections;
    // Only the inspector scope names the inspector; every other row carries 全検査員.
    const QString inspectorMark = row.scope == DepartmentScope::SectionsByInspectorAndClass
                                      ? row.inspectorName + u"検査員"_s
                                      : u"全検査員"_s;
    // The second marker is "0" for AllSections and "99" otherwise. The section cell holds the
    // section on a section row, <合計> on the AllSections summary, and <小計> on other summaries.
    QStringList values{inspectorMark, all ? u"0"_s : u"99"_s,
                       all ? u"全工事"_s : row.constructionClass,
                       !row.summary ? row.section
                       : all        ? u"<合計>"_s
                                    : u"<小計>"_s};
    // The table's class columns: 完成検査, 中間検査, 出来高検査, 部分完成検査, 清算出来高検査.
    for (qsizetype c = 4; c < 9; ++c)
        values.append(counts.classCounts.value(int(Classes::inspection.indexOf(columns().at(c)))));
    values << counts.totalCount << counts.totalAmount << counts.designCount << counts.designAmount;
    return values;
}

Sql insertLines(const RowKey &row, const ClassCounts &counts) {
    const QStringList values = rowValues(row, counts);
    // The lines up to "VALUES (" are the same for every row: made once.
    static const Sql head = [] {
        QList<Sql> lines{insertHead(TableName)};
        for (qsizetype c = 0; c < columns().size(); ++c)
            lines.append(Sql::name(columns().at(c)) + Sql(c + 1 < columns().size() ? u"," : u""));
        lines << Sql(u")") << Sql(u"VALUES (");
        return Sql::lines(lines);
    }();
    Sql classLine;
    // The five class values share one line, each with its comma.
    for (qsizetype c = 4; c < 9; ++c)
        classLine += valueComma(values.at(c));
    return head + Sql(u"\n") +
           Sql::lines({
               valueComma(values.at(0)),
               valueComma(values.at(1)),
               valueComma(values.at(2)),
               valueComma(values.at(3)),
               classLine,
               valueComma(values.at(9)) + valueComma(values.at(10)) + valueComma(values.at(11)) +
                   Sql::value(values.at(12)),
               Sql(u")"),
           });
}

} // namespace Form3_1

void calcForm3_1(RunContext &context, DepartmentScope scope) {
    using namespace Form3_1;
    const QString fiscalYear = context.fiscalYear;
    // SectionsByClass uses 6; the other scopes use the roster's count.
    const int maximum = scope == DepartmentScope::SectionsByClass ? 6 : context.roster.count();

    context.progress.begin(maximum);
    context.write(deleteAll(TableName));

    // Empty values first, as the embedded file sorts them.
    context.openSectionList(sectionListStatement() + context.db.dialect().ascending());
    Query &sectionQuery = context.sectionQuery();
    // The count is taken once. Each block rewinds the same query with first() and walks that many
    // records.
    const int sectionCount = sectionQuery.recordCount();

    ReportRowWriter writer(context, TableName, columns());
    auto writeRow = [&](const RowKey &row) {
        const ClassCounts counts = countRow(context, row, fiscalYear);
        // The row's values go to the writer together with a callable that builds the row's insert
        // from the same row and counts.
        writer.add(rowValues(row, counts), [&] { return insertLines(row, counts); });
    };
    // One block: every section from the first, then the block's total or subtotal row.
    auto writeBlock = [&](RowKey row) {
        sectionQuery.first();
        for (int i = 0; i < sectionCount; ++i) {
            // The bar steps before each section row; summary rows add no step.
            context.progress.step();
            row.section = sectionQuery.text(u"担当課"_s);
            writeRow(row);
            sectionQuery.next();
        }
        // The closing row of the block: summary set and section cleared, so its statements span
        // every section.
        row.summary = true;
        row.section.clear();
        writeRow(row);
    };

    switch (scope) {
    case DepartmentScope::AllSections:
        // One block with only the scope set: no class, no inspector.
        writeBlock({scope});
        break;
    case DepartmentScope::SectionsByClass:
        for (const QString &constructionClass : Classes::construction)
            writeBlock({scope, false, QString(), constructionClass});
        break;
    case DepartmentScope::SectionsByInspectorAndClass:
        // Roster names are taken by 1-based index, and each inspector gets one block per
        // construction class.
        for (int i = 1; i <= context.roster.count(); ++i) {
            for (const QString &constructionClass : Classes::construction)
                writeBlock(
                    {scope, false, QString(), constructionClass, context.roster.all.name(i)});
        }
        break;
    }

    // Flushed after the last block and before the section query is closed.
    writer.flush();
    sectionQuery.close();
    context.progress.end();
}
