/*
 * Holds the catalogue of statistical forms and the print menu built over it. A RunSpec names a
 * form by key; runOntoPage() aggregates it inside a write transaction, reopens the report table,
 * and sets the page's captions and year label. Each menu item maps to a function that turns the
 * roster into a list of runs, which can be one run or a series per class or inspector. Tabs 4 and
 * 5 list items with no run function.
 */
#include "ReportCatalog.h"

#include "ContractorRecord.h"
#include "EngineError.h"
#include "Registers.h"

using namespace Qt::Literals::StringLiterals;

const QList<ReportForm> &reportForms() {
    // Forms 1-3 and 1-4 share the page QuickRep2 and its table, and are told apart only by the
    // title that captions() sets. A true last field makes aggregate() check the year's contract
    // amounts first.
    static const QList<ReportForm> forms{
        {u"1-1"_s, PageId::QuickRep7, u"様式1：工事検査件数調書"_s, u"QRLabel149"_s,
         u"様式1-1：月別検査調書（職種別、月別の件数、％）"_s},
        {u"1-2"_s, PageId::QuickRep1, u"様式2：月別検査調書"_s, u"QRLabel76"_s,
         u"様式1-2：月別検査調書（検査員、職種別、月別の件数、金額）"_s, true},
        {u"1-3"_s, PageId::QuickRep2, u"様式3：業種別検査集計表"_s, u"QRLabel117"_s,
         u"様式1-3：工事区分別検査集計表（月別、工事区分別　件数・金額）"_s, true},
        {u"1-4"_s, PageId::QuickRep2, u"様式3：業種別検査集計表"_s, u"QRLabel117"_s,
         u"様式1-4：工事区分別検査集計表（月別、検査員別、工事区分別　件数・金額）"_s, true},
        {u"1-5"_s, PageId::QuickRep3, u"様式5：工事完成検査集計表"_s, u"QRLabel150"_s,
         u"様式1-5：検査区分別検査集計表（検査員別、月別、検査区分別の件数、金額）"_s, true},
        {u"1-6"_s, PageId::QuickRep4, u"様式5：工事完成検査集計表"_s, u"QRLabel151"_s,
         u"様式1-6：検査区分別検査集計表（職種別、検査員別、検査区分別の件数、金額）"_s, true},
        {u"2-1"_s, PageId::QuickRep5, u"40工事成績評定点総括"_s, u"QRLabel152"_s,
         u"様式2-1：工事成績評定点総括表（職種別の件数・平均点）"_s},
        {u"2-2"_s, PageId::QuickRep6, u"41工事成績評定点集計表"_s, u"QRLabel153"_s,
         u"様式2-2：工事成績評定点集計表（ランク別、月別の件数・平均点）"_s},
        {u"3-1"_s, PageId::QuickRep8, u"31部署別集計表"_s, u"QRLabel154"_s,
         u"様式3-1：課別検査集計表"_s, true},
    };
    return forms;
}

const ReportForm *reportForm(const QString &key) {
    for (const ReportForm &form : reportForms()) {
        if (form.key == key)
            return &form;
    }
    return nullptr;
}

const ReportForm &RunSpec::form() const {
    // Each call searches the catalogue again, so a RunSpec with an unknown key fails only where
    // its form is first asked for.
    const ReportForm *f = reportForm(formKey);
    if (!f)
        throw EngineError(u"様式 "_s + formKey + u" はありません。"_s);
    return *f;
}

namespace {
// The subtitles of form 3-1's three scopes.
QString departmentSubtitle(DepartmentScope scope) {
    switch (scope) {
    case DepartmentScope::AllSections:
        return u"全工事の年間集計"_s;
    case DepartmentScope::SectionsByClass:
        return u"工事区分別の年間集計"_s;
    case DepartmentScope::SectionsByInspectorAndClass:
        return u"検査員別、工事区分別の年間集計"_s;
    }
    // This is reached only for a value outside the three named scopes, which gives an empty
    // subtitle.
    return QString();
}
} // namespace

QList<QPair<QString, QString>> RunSpec::captions() const {
    // Forms 1-3 and 1-4 write the form's title into TitleLabel, because their shared page has no
    // fixed title of its own.
    if (formKey == u"1-3"_s || formKey == u"1-4"_s)
        return {{TitleLabel, form().title}};
    if (formKey == u"2-2"_s)
        return {{u"QRLabel73"_s, Form2_2::subtitle(grading, constructionClass, inspector)}};
    if (formKey == u"3-1"_s)
        return {{u"QRLabel113"_s, departmentSubtitle(departments)}};
    return {};
}

ReportRows RunSpec::runOntoPage(TDat &dat, RunContext &context, ReportTable &table,
                                Page &page) const {
    // The aggregation runs and commits before the table is reopened, so the rows read afterwards
    // are the ones it wrote.
    runAggregation(context, [&](RunContext &c) { aggregate(dat, c); });
    table.close();
    table.setTableName(form().tableName);
    table.open();
    for (const auto &[label, text] : captions())
        page.setCaption(label, text);
    // The year label is set last, after the title or subtitle, as the header describes.
    page.setCaption(form().yearLabel, yearText(context.fiscalYear));
    return table.rows();
}

void RunSpec::aggregate(TDat &dat, RunContext &context) const {
    // formName is set before any figures are read. runAggregation() discards the figure source
    // just before this call, and the fast path builds the next one with this name.
    context.formName = u"様式"_s + formKey;
    // The amount check runs before any calculation, so an amount beyond the limit throws before
    // the form's table is touched.
    if (form().sumsAmounts)
        checkAmounts(context);
    using Calc = void (TDat::*)(RunContext &);
    static const QList<QPair<QString, Calc>> plain{
        {u"1-1"_s, &TDat::Calc_Form1_1}, {u"1-2"_s, &TDat::Calc_Form1_2},
        {u"1-3"_s, &TDat::Calc_Form1_3}, {u"1-4"_s, &TDat::Calc_Form1_4},
        {u"1-5"_s, &TDat::Calc_Form1_5}, {u"1-6"_s, &TDat::Calc_Form1_6},
        {u"2-1"_s, &TDat::Calc_Form2_1},
    };
    // Forms 2-2 and 3-1 take the run's scope and names as arguments, which is why they are not in
    // the plain table.
    if (formKey == u"2-2"_s)
        return dat.Calc_Form2_2(context, grading, constructionClass, inspector);
    if (formKey == u"3-1"_s)
        return dat.Calc_Form3_1(context, departments);
    for (const auto &[key, calc] : plain) {
        if (key == formKey)
            return (dat.*calc)(context);
    }
    // Reached only by a key that the catalogue knows but that neither branch nor the table
    // handles.
    throw EngineError(u"様式 "_s + formKey + u" はありません。"_s);
}

QStringList RunSpec::nameParts() const {
    QStringList parts{u"様式"_s + formKey};
    // The inspector comes before the class. An inspector-and-class run gives "様式2-2", the
    // inspector's name and then the class. Form 3-1 over all sections adds nothing after "様式3-1".
    if (formKey == u"2-2"_s) {
        if (!inspector.isEmpty())
            parts << inspector;
        if (!constructionClass.isEmpty())
            parts << constructionClass;
    } else if (formKey == u"3-1"_s && departments == DepartmentScope::SectionsByClass) {
        parts << u"工事区分別"_s;
    } else if (formKey == u"3-1"_s && departments == DepartmentScope::SectionsByInspectorAndClass) {
        parts << u"検査員別工事区分別"_s;
    }
    return parts;
}

RunSpec gradingRun(GradingScope scope, const QString &constructionClass, const QString &inspector) {
    RunSpec run;
    run.formKey = u"2-2"_s;
    run.grading = scope;
    // A class or inspector is kept only for the scopes that use it. gradingRun(ByInspector, "土木",
    // name) keeps the name and drops the class.
    if (scope == GradingScope::ByConstructionClass || scope == GradingScope::ByInspectorAndClass)
        run.constructionClass = constructionClass;
    if (scope == GradingScope::ByInspector || scope == GradingScope::ByInspectorAndClass)
        run.inspector = inspector;
    return run;
}

RunSpec departmentRun(DepartmentScope scope) {
    RunSpec run;
    run.formKey = u"3-1"_s;
    run.departments = scope;
    return run;
}

namespace {

RunSpec single(const QString &key) {
    RunSpec run;
    run.formKey = key;
    return run;
}

// The key is a pointer to a static array, so each form gets its own instantiation. That
// instantiation can then be stored as a plain function pointer in PrintItem.
template <const char16_t *Key> QList<RunSpec> one(const Roster &) {
    return {single(QString::fromUtf16(Key))};
}

constexpr char16_t F11[] = u"1-1", F12[] = u"1-2", F13[] = u"1-3", F14[] = u"1-4", F15[] = u"1-5",
                   F16[] = u"1-6", F21[] = u"2-1";

QList<RunSpec> gradingAllWorks(const Roster &) {
    return {gradingRun(GradingScope::AllWorks)};
}

// One page per construction class, in class order.
QList<RunSpec> gradingByClass(const Roster &) {
    QList<RunSpec> runs;
    // The roster is ignored; the series depends only on the fixed list of construction classes.
    for (const QString &c : Classes::construction)
        runs << gradingRun(GradingScope::ByConstructionClass, c);
    return runs;
}

// One page per inspector of the roster, in roster order.
QList<RunSpec> gradingByInspector(const Roster &roster) {
    QList<RunSpec> runs;
    // The roster's names are numbered from 1, so the loop runs 1 to count() inclusive.
    for (int i = 1; i <= roster.count(); ++i)
        runs << gradingRun(GradingScope::ByInspector, QString(), roster.all.name(i));
    return runs;
}

// Civil inspectors with 土木, 舗装 and 造園; building inspectors with 建築; equipment
// inspectors with 電気設備 and 機械設備; each list in roster order.
QList<RunSpec> gradingByInspectorAndClass(const Roster &roster) {
    // The list at index t belongs to Classes::trades.at(t), so the order civil, building,
    // equipment must match the order of the trades. The series runs by inspector first and class
    // second. A civil inspector yields one run for each class of that trade.
    const TKensain *lists[] = {&roster.civil, &roster.building, &roster.equipment};
    QList<RunSpec> runs;
    for (int t = 0; t < 3; ++t) {
        for (int i = 1; i <= lists[t]->count; ++i) {
            for (const QString &c : Classes::constructionOfTrade(Classes::trades.at(t)))
                runs << gradingRun(GradingScope::ByInspectorAndClass, c, lists[t]->name(i));
        }
    }
    return runs;
}

template <DepartmentScope Scope> QList<RunSpec> departments(const Roster &) {
    return {departmentRun(Scope)};
}

// Tab 4: the registers, printed from the list without a run.
QList<PrintItem> registerItems() {
    QList<PrintItem> items;
    // The items have no run function, so runsOf() returns nothing for them. The register is
    // printed straight from the list instead.
    for (const RegisterDef &def : registerDefs())
        items.append({def.caption, nullptr});
    return items;
}

// Tab 5: the contractor record and the ranking of works, printed from the ledger without a
// report table.
QList<PrintItem> analysisItems() {
    QList<PrintItem> items;
    for (const AnalysisDef &def : analysisDefs())
        items.append({def.caption, nullptr});
    return items;
}

} // namespace

const QList<PrintTab> &printTabs() {
    // The item texts are written here separately from the forms' titles in reportForms(), so
    // changing one does not change the other.
    static const QList<PrintTab> tabs{
        {u"TabSheet1"_s,
         u"１．件数、金額"_s,
         {{u"様式1-1：月別検査調書（職種別、月別の件数、％）"_s, &one<F11>},
          {u"様式1-2：月別検査調書（検査員、職種別、月別の件数、金額）"_s, &one<F12>},
          {u"様式1-3：工事区分別検査集計表（月別、工事区分別の件数、金額）"_s, &one<F13>},
          {u"様式1-4：工事区分別検査集計表（月別、検査員別、工事区分別の件数、金額）"_s, &one<F14>},
          {u"様式1-5：検査区分別検査集計表（検査員別、月別、検査区分別の件数、金額）"_s, &one<F15>},
          {u"様式1-6：検査区分別検査集計表（職種別、検査員別、検査区分別の件数、金額）"_s,
           &one<F16>}}},
        {u"TabSheet2"_s,
         u"２．成績評定点"_s,
         {{u"様式2-1：工事成績評定点総括表（職種別の件数・平均点）"_s, &one<F21>},
          {u"様式2-2：工事成績評定点集計表（ランク別、月別の件数・平均点）：全工事計"_s,
           &gradingAllWorks},
          {u"様式2-2：工事成績評定点集計表（ランク別、月別の件数・平均点）：工事区分別"_s,
           &gradingByClass},
          {u"様式2-2：工事成績評定点集計表（ランク別、月別の件数・平均点）：検査員別"_s,
           &gradingByInspector},
          {u"様式2-2：工事成績評定点集計表（ランク別、月別の件数・平均点）：検査員・工事区分別"_s,
           &gradingByInspectorAndClass}}},
        {u"TabSheet3"_s,
         u"３．課別の件数、金額"_s,
         {{u"様式3-1：課別検査集計表（課別の検査件数・金額集計）：年間集計"_s,
           &departments<DepartmentScope::AllSections>},
          {u"様式3-1：課別検査集計表（工事区分別、課別の検査件数・金額集計）：年間集計"_s,
           &departments<DepartmentScope::SectionsByClass>},
          {u"様式3-1：課別検査集計表（検査員別、工事区分別、課別の検査件数・金額集計）：年間集計"_s,
           &departments<DepartmentScope::SectionsByInspectorAndClass>}}},
        {u"TabSheet4"_s, u"４．収受簿関連"_s, registerItems()},
        {u"TabSheet5"_s, u"５．業者別成績"_s, analysisItems()},
    };
    return tabs;
}

QList<RunSpec> runsOf(int tab, int item, const Roster &roster) {
    if (tab < 0 || tab >= printTabs().size())
        return {};
    const QList<PrintItem> &items = printTabs().at(tab).items;
    // An item without a run function (tabs 4 and 5) gets the same empty list as an index out of
    // range.
    if (item < 0 || item >= items.size() || !items.at(item).runs)
        return {};
    return items.at(item).runs(roster);
}
