#pragma once

#include "DocumentName.h"
#include "Page.h"
#include "Rows.h"

#include <QList>
#include <QString>

class Database;

// The office's record of its contractors over several fiscal years, and the year's best
// works: the two pages no form answers. Both count the graded works as forms 2-1 and 2-2
// count them: passed (合格月 > 0) completion-type inspections (完成検査, 清算出来高検査) whose
// total score 評定合計 is at least 0 and under 100.

// The pages of the analyses, in the order of the print menu's tab 5.
enum class AnalysisKind { ContractorRecord, TopWorks };

struct AnalysisDef {
    AnalysisKind kind;
    QString key;       // the companion's name for it: "contractor-record"
    QString caption;   // the menu item
    QString shortName; // in file and sheet names: "業者別成績"
    PageId page;
    QString yearLabel; // the label the span of years is printed in
};

const QList<AnalysisDef> &analysisDefs();
const AnalysisDef &analysisDef(AnalysisKind kind);
// The analysis with that companion name; nullptr when there is none.
const AnalysisDef *analysisDef(const QString &key);

// The fiscal years an analysis covers, both included; the ranking of works takes the last.
struct YearSpan {
    int from = 0;
    int to = 0;
};

// The span the record covers unless told otherwise: the fiscal year and the two before it.
YearSpan recordSpanEnding(int fiscalYear);

// The key under which contractor names count as one: folded as the search folds texts
// (full-width and half-width forms, katakana and hiragana, case and blanks alike) and
// without the company-form marks 株式会社, （株）, ㈱, 有限会社, （有）, ㈲.
QString contractorKey(const QString &name);

// The record: for each contractor (under the spelling its graded works use most), a line of
// all its graded works of the span — count, contract amount, average, lowest and highest
// total score — and a line per construction class it has works in; the contractors in the
// collation order of their names, a contractor without a name and the total of every
// contractor ("<合計>") last. The contractor's name stands on its first line only.
// Throws EngineError (an unreadable score or amount, named by the case's ID).
ReportRows contractorRecordRows(Database &db, const YearSpan &span);

// The works of the span's last year ranked by total score within each construction class,
// equal scores sharing a rank (1, 1, 3): every work ranked within the first `ranks` places,
// ties at the last place included. The class stands on its first line only.
ReportRows topWorksRows(Database &db, int fiscalYear, int ranks = 10);

// The analysis's rows for the span with its year label set on the page. The print menu and
// the companion both print the analyses through it. Throws EngineError.
ReportRows analysisOntoPage(const AnalysisDef &def, Database &db, const YearSpan &span, Page &page);

// The year label's text of a span: "2024年度～2026年度", or one year's "2026年度".
QString spanText(const YearSpan &span);

// The name of an analysis's page for the span ("業者別成績_2024年度～2026年度").
DocumentName documentName(const AnalysisDef &def, const YearSpan &span);
