/*
 * Links report output to the previewer and the main window's progress display. LedgerProgress
 * passes begin, step and end to the ledger window, keeping the maximum so end() hides with the
 * same figure. runReport, PrintRegister and PrintAnalysis each fill a page held by ReportPages and
 * build its rows. They then hand page, rows and a document name to Previewer::current(), whose
 * preview returns only when it closes.
 */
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
    Page &page = pages.page(run.form().page);
    ReportTable &table = pages.ADOTable_Ksum1();
    const ReportRows rows = run.runOntoPage(dat, context, table, page);
    Previewer::current().preview(page, rows, documentName(run, context.fiscalYear));
    // The shared table is closed only after the preview returns, so it stays open while the page
    // can still be painted or saved.
    table.close();
}

void PrintRegister(RegisterKind kind, const LedgerDataset &list, ReportPages &pages,
                   const QString &fiscalYear, const RegisterChoice &choice) {
    const RegisterDef &def = registerDef(kind);
    Page &page = pages.page(def.page);
    const ReportRows rows = registerOntoPage(def, list, page, fiscalYear);
    Previewer::current().preview(page, rows, documentName(def, fiscalYear, choice));
}

void PrintAnalysis(AnalysisKind kind, Database &db, ReportPages &pages, const YearSpan &span) {
    const AnalysisDef &def = analysisDef(kind);
    Page &page = pages.page(def.page);
    const ReportRows rows = analysisOntoPage(def, db, span, page);
    Previewer::current().preview(page, rows, documentName(def, span));
}
