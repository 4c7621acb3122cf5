/*
 * Builds the pages that `kensa report FORM` and `kensa report all` both write, and checks their
 * output files before anything runs. Each builder makes the page from its definition and names the
 * document. It then lets the form's own code fill the rows onto that page, which also sets its
 * captions, and returns page, rows and name together. The two file helpers give the refusal of
 * existing files that both commands print before they run.
 */
#include "ReportJobs.h"

#include "Console.h"
#include "ContractorRecord.h"
#include "FormPages.h"
#include "ListFilter.h"
#include "Registers.h"
#include "ReportCatalog.h"
#include "ReportRun.h"
#include "TableDataset.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

ReadyPage statisticalPage(const RunSpec &run, RunContext &context, TDat &dat) {
    ReportTable table(context.db); // ADOTable_Ksum1
    ReadyPage ready{makeReportPage(run.form().page), {}, documentName(run, context.fiscalYear)};
    ready.rows = run.runOntoPage(dat, context, table, ready.page);
    return ready;
}

ReadyPage registerPage(const RegisterDef &def, Database &db, const QString &fiscalYear,
                       const RegisterChoice &choice, int sort) {
    // The month group's items run April to March, then "全て".
    const int monthItem = choice.month < 1 || choice.month > 12 ? 12
                          : choice.month >= 4                   ? choice.month - 4
                                                                : choice.month + 8;
    LedgerDataset list(db);
    // The second argument is 0 when no inspector is chosen and 1 when one is.
    list.setFilter(ListFilter::build(fiscalYear, choice.inspector.isEmpty() ? 0 : 1,
                                     choice.inspector, monthItem, choice.band));
    list.setFiltered(true);
    list.setSort(ListFilter::sortColumns(sort));
    list.open();
    ReadyPage ready{makeReportPage(def.page), {}, documentName(def, fiscalYear, choice)};
    ready.rows = registerOntoPage(def, list, ready.page, fiscalYear);
    return ready;
}

ReadyPage analysisPage(const AnalysisDef &def, Database &db, const YearSpan &span) {
    ReadyPage ready{makeReportPage(def.page), {}, documentName(def, span)};
    ready.rows = analysisOntoPage(def, db, span, ready.page);
    return ready;
}

QStringList existingFiles(const QStringList &files) {
    QStringList existing;
    for (const QString &file : files) {
        if (QFileInfo::exists(file))
            existing << file;
    }
    return existing;
}

QString existingFilesMessage(const QStringList &existing) {
    // Lists at most five files. With seven existing, five are named and a last line reads "ほか 2
    // ファイル".
    constexpr int Shown = 5;
    QStringList lines{u"ファイルが既にあります（置き換えるには --force を付けてください）:"_s};
    for (const QString &file : existing.mid(0, Shown))
        lines << u"  "_s + Console::shown(file);
    if (existing.size() > Shown)
        lines << u"  ほか %1 ファイル"_s.arg(existing.size() - Shown);
    return lines.join(u'\n');
}
