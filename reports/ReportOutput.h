#pragma once

#include "DocumentName.h"
#include "Page.h"
#include "Rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The files a report page is written to: PDF as printed, an Excel workbook, a CSV file.
enum class OutputFormat { Pdf, Xlsx, Csv };

// Every format, in the order the companion lists them.
const QList<OutputFormat> &outputFormats();
// "pdf", "xlsx", "csv": the file's extension and the companion's word for it.
QString extensionOf(OutputFormat format);
// The format of that word (case ignored); nothing for an unknown one.
std::optional<OutputFormat> outputFormatNamed(const QString &word);

// What writing a file gave: an error text (empty when it was written) and, for a PDF, the
// number of pages.
struct OutputResult {
    QString error;
    int pages = 0;
    QStringList warnings; // what was written otherwise than asked (a workbook text cut)
    bool ok() const { return error.isEmpty(); }
};

// Writes the page with the rows to file in the format, replacing a file of that name; the
// file is whole or absent (writeWholeFile). The document title and the sheet name come from
// name.
OutputResult writeReportFile(OutputFormat format, const Page &page, const ReportRows &rows,
                             const QString &file, const QDate &printDate, const DocumentName &name);
