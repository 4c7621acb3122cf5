#pragma once

#include <QString>

struct RegisterDef;
struct RunSpec;

// What a page really shown is called outside the program: the document title of its print
// job, PDF file and workbook, the file name a save offers first and the workbook's sheet
// name. Forms 1-3 and 1-4 share one page, and form 2-2 prints one page per class and
// inspector, so the page's own title cannot tell them apart; the run can.
struct DocumentName {
    QString title;    // "様式1-4：工事区分別検査集計表（…） 2026年度"
    QString fileBase; // without extension, valid on Windows: "様式1-4_2026年度"
    QString sheet;    // valid for Excel (31 characters, none of []:*?/\): "様式1-4"
};

// How a register's list is narrowed in the ledger window: the inspector of the chosen tab
// (empty: every inspector), the reception month 1 … 12 (0: every month) and the amount band
// item of the "金額(万)" group (0: from 0 yen).
struct RegisterChoice {
    QString inspector;
    int month = 0;
    int band = 0;
};

// The name of a report run's page for the fiscal year: the form, the year, then the
// inspector, the class or the scope the run covers ("様式2-2_2026年度_山田 太郎_土木").
DocumentName documentName(const RunSpec &run, const QString &fiscalYear);

// The name of a register for the fiscal year and the list's choices
// ("受付簿_2026年度_山田 太郎_4月").
DocumentName documentName(const RegisterDef &def, const QString &fiscalYear,
                          const RegisterChoice &choice = RegisterChoice());

// A file name without the characters Windows refuses (\/:*?"<>| and control characters,
// each replaced by '_') and without the blanks and dots Windows drops at its end.
QString safeFileName(const QString &name);

// A sheet name Excel takes: none of []:*?/\ (each replaced by '_'), no apostrophe at either
// end, at most 31 characters; "Sheet1" when nothing is left.
QString safeSheetName(const QString &name);
