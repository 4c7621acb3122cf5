#pragma once

#include "DocumentName.h"
#include "Page.h"
#include "ReportOutput.h"
#include "Rows.h"

#include <QDate>
#include <QString>

class QPrinter;
class QWidget;

// Shows a report page with its rows and returns when the user has closed it. The program
// opens a print preview, from which the page is printed or saved; tests install a
// previewer that records what would have been shown. The name says which page is shown:
// the preview's and the print job's title and the files its saves offer carry it.
class Previewer {
public:
    virtual ~Previewer() = default;
    virtual void preview(const Page &page, const ReportRows &rows, const DocumentName &name) = 0;

    // The previewer in use; the print preview unless another was installed.
    static Previewer &current();
    // Installs a previewer (not owned); nullptr returns to the print preview.
    static void install(Previewer *previewer);
};

// The print preview: a modal QPrintPreviewDialog on an A4 landscape printer. Its tool bar
// gives page navigation, zoom and printing; "PDFに保存..." writes the page to a PDF file and
// "Excel出力..." to an Excel workbook or a CSV file, by the file type chosen. Printing asks
// for the printer and the pages in the print dialog, prints those pages (printPages()), and
// closes the preview when the job was taken; without a printer, or when the job is refused,
// the clerk is told and the preview stays open.
class PrintPreviewer : public Previewer {
public:
    void preview(const Page &page, const ReportRows &rows, const DocumentName &name) override;
};

// The file a save of the preview offers first: the document's file name with the format's
// extension, in the working directory.
QString defaultOutputFile(const DocumentName &name, OutputFormat format);

// The format and file of a name typed in the save dialog: an extension the program writes
// (.xlsx, .csv, .pdf, in any case) chooses the format; otherwise the file type chosen in the
// dialog does, and its extension is added.
std::pair<OutputFormat, QString> saveTarget(const QString &typed, OutputFormat chosen);

// Why nothing can be printed on this computer (no printer, or the print system cannot be
// reached), as the clerk is told; empty when a printer is there.
QString printerProblem();

// Prints the pages of the print range the printer was given (all of them, or from and to as
// chosen in the print dialog) with its copies and sides. A printer set to write a PDF file
// (the dialog's "print to file") writes it; otherwise the pages go to the print system as
// one job. Empty when the job was taken; otherwise why not, as the clerk is told (the print
// system refused it or cannot be reached, the printer is stopped).
QString printPages(const Page &page, const ReportRows &rows, QPrinter &printer,
                   const QDate &printDate, const QString &title);

// Writes the page to the file in the format. A file already there is replaced only when the
// user answers Yes to the question; a failure is shown. True when the file was written.
bool saveReportFile(OutputFormat format, const Page &page, const ReportRows &rows,
                    const QString &file, const QDate &printDate, const DocumentName &name,
                    QWidget *parent = nullptr);
