#pragma once

#include "Form2_2.h"
#include "Form3_1.h"
#include "Page.h"
#include "ReportRun.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What the print menu offers, in one place: the statistical forms with their pages and
// tables, the runs a menu item makes (one, or a series per class or inspector), and the
// texts of the menu's tabs and items. The menu, the companion and the benchmark all take
// their lists from here.

// A statistical form: its page, its report table and the page's year label.
struct ReportForm {
    QString key;       // "1-1" … "3-1"
    PageId page;       // QuickRep7
    QString tableName; // "様式1：工事検査件数調書"
    QString yearLabel; // "QRLabel149"
    QString title;     // the form's own name, "様式1-4：工事区分別検査集計表（…）"
    bool sumsAmounts = false; // adds up contract amounts
};

// Every statistical form, in menu order.
const QList<ReportForm> &reportForms();
// The form with that key; nullptr when there is none.
const ReportForm *reportForm(const QString &key);

// One report run (one preview): a form with the scope, construction class and inspector it
// covers. Forms 2-2 and 3-1 take a scope; the others none.
// The label of the title that a run sets on its page (forms 1-3 and 1-4 share a page and tell
// themselves apart by it); the other pages print their own title.
inline const QString TitleLabel = QStringLiteral("QRLabel17");

struct RunSpec {
    QString formKey;
    GradingScope grading = GradingScope::AllWorks;
    DepartmentScope departments = DepartmentScope::AllSections;
    QString constructionClass; // form 2-2 by class, by inspector and class
    QString inspector;         // form 2-2 by inspector, by inspector and class

    // The form the run belongs to; throws EngineError for a key no form has.
    const ReportForm &form() const;
    // The title or subtitle the run sets on the page before the year label, as label and text.
    QList<QPair<QString, QString>> captions() const;
    // Runs the form's aggregation on the TDat of the click.
    void aggregate(TDat &dat, RunContext &context) const;
    // The words that tell this run apart: "様式1-4"; "様式2-2", "山田 太郎", "土木";
    // "様式3-1", "工事区分別".
    QStringList nameParts() const;
    // Runs the form for the context's fiscal year as the print menu does (one transaction that
    // rewrites the form's report table), opens `table` on that table and sets the page's
    // captions: the title or subtitle first, then the year label. Returns the table's rows in
    // stored order. The preview and the companion both print through it. Throws EngineError.
    ReportRows runOntoPage(TDat &dat, RunContext &context, ReportTable &table, Page &page) const;
};

// The runs of form 3-1 by scope and of form 2-2 by scope (with one class or inspector).
RunSpec gradingRun(GradingScope scope, const QString &constructionClass = QString(),
                   const QString &inspector = QString());
RunSpec departmentRun(DepartmentScope scope);

// An item of tabs 1 to 3 of the print menu.
struct PrintItem {
    QString text; // "様式1-1：月別検査調書（職種別、月別の件数、％）"
    // The runs the item makes, in order; a series for items 2 to 4 of tab 2.
    QList<RunSpec> (*runs)(const Roster &roster);
};

struct PrintTab {
    QString name;    // "TabSheet1"
    QString caption; // "１．件数、金額"
    QList<PrintItem> items;
};

// The five tabs of the print menu; tab 4 holds the registers and tab 5 the contractor record
// and the ranking of works (items without runs).
const QList<PrintTab> &printTabs();
// The tabs whose items print without a run: the registers, and the analyses of the ledger.
inline constexpr int RegistersTab = 3;
inline constexpr int AnalysesTab = 4;

// The runs of item `item` of tab `tab` (0-based) for the roster; none outside the tabs.
QList<RunSpec> runsOf(int tab, int item, const Roster &roster);
