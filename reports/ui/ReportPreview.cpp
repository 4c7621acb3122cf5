#include "ReportPreview.h"

#include "LedgerWindow.h"
#include "Page.h"
#include "Previewer.h"
#include "Registers.h"
#include "ReportPages.h"

void LedgerProgress::begin(int maximum) {
    m_maximum = maximum;
    m_ledger.ProgressDisplay(LedgerWindow::Progress::Show, maximum);
}

void LedgerProgress::step() {
    m_ledger.stepProgress();
}

void LedgerProgress::end() {
    m_ledger.ProgressDisplay(LedgerWindow::Progress::Hide, m_maximum);
}

void runReport(ReportPages &pages, TDat &dat, RunContext &context, const RunSpec &run) {
    const ReportForm &form = run.form();
    Page &page = pages.page(form.page);
    runAggregation(context, [&](RunContext &c) { run.aggregate(dat, c); });
    ReportTable &table = pages.ADOTable_Ksum1();
    table.close();
    table.setTableName(form.tableName);
    table.open();
    for (const auto &[label, text] : run.captions())
        page.setCaption(label, text);
    page.setCaption(form.yearLabel, yearText(context.fiscalYear));
    Previewer::current().preview(page, table.rows(), documentName(run, context.fiscalYear));
    table.close();
}

void PrintRegister(RegisterKind kind, const LedgerDataset &list, ReportPages &pages,
                   const QString &fiscalYear, const RegisterChoice &choice) {
    const RegisterDef &def = registerDef(kind);
    Page &page = pages.page(def.page);
    const ReportRows rows = registerRows(list);
    page.setCaption(def.yearLabel, yearText(fiscalYear));
    Previewer::current().preview(page, rows, documentName(def, fiscalYear, choice));
}
