/*
 * Lists the output formats, maps each to its extension and back, and sends a page with its rows to
 * the writer for the chosen format. The caller gets one OutputResult whatever the writer reports.
 */
#include "ReportOutput.h"

#include "CsvExport.h"
#include "PageRenderer.h"
#include "XlsxExport.h"

using namespace Qt::Literals::StringLiterals;

const QList<OutputFormat> &outputFormats() {
    static const QList<OutputFormat> formats{OutputFormat::Pdf, OutputFormat::Xlsx,
                                             OutputFormat::Csv};
    return formats;
}

QString extensionOf(OutputFormat format) {
    switch (format) {
    case OutputFormat::Pdf:
        return u"pdf"_s;
    case OutputFormat::Xlsx:
        return u"xlsx"_s;
    case OutputFormat::Csv:
        return u"csv"_s;
    }
    return QString();
}

std::optional<OutputFormat> outputFormatNamed(const QString &word) {
    for (OutputFormat format : outputFormats()) {
        // The match is case-insensitive against the bare extension. "PDF" gives Pdf, while ".pdf"
        // gives nothing.
        if (word.compare(extensionOf(format), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

OutputResult writeReportFile(OutputFormat format, const Page &page, const ReportRows &rows,
                             const QString &file, const QDate &printDate,
                             const DocumentName &name) {
    OutputResult result;
    switch (format) {
    case OutputFormat::Pdf:
        // Only the PDF writer reports a page count; it fills the error through a pointer instead
        // of returning it. Pages stays 0 for the other formats.
        writePdf(page, rows, file, printDate, name.title, &result.pages, &result.error);
        break;
    case OutputFormat::Xlsx:
        result.error = writeXlsx(page, rows, file, printDate, name, &result.warnings);
        break;
    case OutputFormat::Csv:
        // The CSV writer receives neither the document name nor a warnings list.
        result.error = writeCsv(page, rows, file, printDate);
        break;
    }
    return result;
}
