#pragma once

#include "ContractorRecord.h"
#include "DocumentName.h"
#include "ReportCatalog.h"
#include "ReportRun.h"

class LedgerDataset;
class LedgerWindow;
class ReportPages;
enum class RegisterKind;

// The progress display of the main window: shown with the run's maximum, stepped, hidden.
class LedgerProgress : public ProgressSink {
public:
    explicit LedgerProgress(LedgerWindow &ledger)
        : m_ledger(ledger) {}
    void begin(int maximum) override;
    void step() override;
    void end() override;

private:
    LedgerWindow &m_ledger;
    int m_maximum = 0;
};

// One report run as the print menu performs it: the aggregation (in one transaction),
// ADOTable_Ksum1 bound to the form's table, the captions (title or subtitle first, then the
// year label), the preview that returns when closed, named after the run, ADOTable_Ksum1
// closed. A failure ends the run where it happens (EngineError).
void runReport(ReportPages &pages, TDat &dat, RunContext &context, const RunSpec &run);

// Prints a register: its page over the ledger list as the main window shows it (filter,
// order and current row untouched), the year label, the preview that returns when closed,
// named after the register and the choices that narrow the list.
void PrintRegister(RegisterKind kind, const LedgerDataset &list, ReportPages &pages,
                   const QString &fiscalYear, const RegisterChoice &choice = RegisterChoice());

// Prints the contractor record over the span, or the ranking of the works of its last year:
// the page with its year label, the preview that returns when closed.
void PrintAnalysis(AnalysisKind kind, Database &db, ReportPages &pages, const YearSpan &span);
