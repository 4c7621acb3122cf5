#pragma once

#include "DocumentName.h"
#include "Page.h"
#include "Rows.h"

#include <QString>
#include <QStringList>

class Database;
class TDat;
struct AnalysisDef;
struct RegisterDef;
struct YearSpan;
struct RunContext;
struct RunSpec;

// What `kensa report FORM` and `kensa report all` both do with a page: run it as the print
// menu does and write it to files.

// A page ready to be written: the page with the captions its run sets, its rows, its name.
struct ReadyPage {
    Page page;
    ReportRows rows;
    DocumentName name;
};

// Runs the form for the context's fiscal year exactly as the print menu does (it rewrites
// the report table), reads the table in stored order and sets the page's captions, the title
// or subtitle first, then the year label. Throws EngineError.
ReadyPage statisticalPage(const RunSpec &run, RunContext &context, TDat &dat);

// A register over the ledger list as the main window would show it for the choices: the
// fiscal year, the inspector's tab, the reception month and the amount band, sorted by the
// list's sort order `sort` (1: by ID). Throws EngineError.
ReadyPage registerPage(const RegisterDef &def, Database &db, const QString &fiscalYear,
                       const RegisterChoice &choice, int sort = 1);

// The contractor record over the span, or the ranking of the works of its last year.
// Throws EngineError.
ReadyPage analysisPage(const AnalysisDef &def, Database &db, const YearSpan &span);

// The files of the list that exist already.
QStringList existingFiles(const QStringList &files);

// The refusal of files that exist, naming them (the first few of many) and the option that
// replaces them.
QString existingFilesMessage(const QStringList &existing);
