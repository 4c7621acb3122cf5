/*
 * Shows, prints and saves a report page. current() returns the installed previewer, or the static
 * PrintPreviewer when none is installed. PrintPreviewer::preview() sets up a high-resolution
 * printer for the page and opens a QPrintPreviewDialog that paints through renderPage. It also
 * adds Excel and PDF save actions and replaces the dialog's own Print handler. A save runs from
 * defaultOutputFile through QFileDialog and saveTarget to saveReportFile. Printing runs from
 * printerProblem through QPrintDialog to printPages, which under CUPS sends native jobs as a
 * temporary PDF. One print date, taken when the preview opens, is shared by painting, printing and
 * saving.
 */
#include "Previewer.h"

#include "Clock.h"
#include "PageRenderer.h"
#include "Prompter.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTemporaryFile>
#include <QToolBar>

#ifdef KENSA_HAVE_CUPS
#include <cups/cups.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {
// Used whenever no previewer is installed; it lives for the whole program.
PrintPreviewer printPreview;
// Not owned; install(nullptr) returns current() to printPreview.
Previewer *installed = nullptr;

// The Excel action compares the filter the dialog hands back with these strings, so they must stay
// exactly the texts passed to getSaveFileName.
const QString XlsxFilter = u"Excel ブック (*.xlsx)"_s;
const QString CsvFilter = u"CSV UTF-8 (カンマ区切り) (*.csv)"_s;

// Adds an action at the front of the preview's tool bar, so that a narrow window does not
// hide it.
QAction *addSaveAction(QToolBar *tools, const QString &name, const QString &text,
                       const QString &tip) {
    // Parented to the tool bar, so it is deleted together with the dialog.
    auto *action = new QAction(text, tools);
    action->setObjectName(name);
    action->setToolTip(tip);
    const QList<QAction *> existing = tools->actions();
    // insertAction with nullptr appends, so an empty bar still takes the action. Each call puts
    // its action before the current first one, so the action added last ends up leftmost.
    QAction *before = existing.isEmpty() ? nullptr : existing.first();
    tools->insertAction(before, action);
    return action;
}
} // namespace

Previewer &Previewer::current() {
    return installed ? *installed : printPreview;
}

void Previewer::install(Previewer *previewer) {
    installed = previewer;
}

// An empty fileBase falls back to 帳票. For example, with fileBase 台帳 and OutputFormat::Pdf the
// result is the working directory joined with 台帳 plus a dot and extensionOf(Pdf).
QString defaultOutputFile(const DocumentName &name, OutputFormat format) {
    const QString base = name.fileBase.isEmpty() ? u"帳票"_s : name.fileBase;
    return QDir(QDir::currentPath()).filePath(base + u'.' + extensionOf(format));
}

// QFileInfo::suffix is the text after the last dot. For example, typed "a.csv" with Xlsx chosen
// gives {Csv, "a.csv"}; "a.txt" gives {Xlsx, "a.txt." plus the Xlsx extension}; "a" gets the
// extension appended.
std::pair<OutputFormat, QString> saveTarget(const QString &typed, OutputFormat chosen) {
    if (const auto format = outputFormatNamed(QFileInfo(typed).suffix()))
        return {*format, typed};
    return {chosen, typed + u'.' + extensionOf(chosen)};
}

// Only asks whether any printer name is known; whether that printer has stopped is checked later,
// in sendToPrintSystem.
QString printerProblem() {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        return {};
    return u"印刷できるプリンタがありません（プリンタが設定されていないか、印刷の仕組みに"_s
           u"接続できません）。\r\rファイルにするときは「PDFに保存...」を使ってください。"_s;
}

namespace {
// The pages the printer was told to print.
PageRange rangeOf(const QPrinter &printer) {
    // Printing all pages, or a from-page of 0, gives the empty range; otherwise from and to are
    // taken as the dialog set them.
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0)
        return {};
    return {printer.fromPage(), printer.toPage()};
}

#ifdef KENSA_HAVE_CUPS
// The pages as one PDF job to the print system, whose answer is checked: a job it does not
// take is never lost in silence.
QString sendToPrintSystem(const Page &page, const ReportRows &rows, QPrinter &printer,
                          const QDate &printDate, const QString &title) {
    const QString name = printer.printerName();
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // The name comes from the QPrintDialog, so a printer removed since then is reported here,
    // before any rendering is done.
    if (info.isNull())
        return u"プリンタ「%1」が見つかりません。"_s.arg(name);
    // Only the Error and Aborted states are refused; Idle and Active printers take the job.
    if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
        return u"プリンタ「%1」は止まっていて、印刷を受け付けません。"_s.arg(name);

    // The XXXXXX is replaced with a unique part, and the file is removed when pdf goes out of
    // scope at return.
    QTemporaryFile pdf(QDir::temp().filePath(u"kensa-print-XXXXXX.pdf"_s));
    if (!pdf.open())
        return u"印刷のための一時ファイルを作れません: "_s + pdf.errorString();
    int painted = 0;
    {
        // The writer is scoped to this block, so it is destroyed and its output finished before
        // the file is flushed and handed to CUPS.
        QPdfWriter writer(&pdf);
        // At 300 dpi, independent of the printer's own resolution.
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(u"Kensa Ledger"_s);
        painted = renderPage(page, rows, &writer, printDate, rangeOf(printer));
    }
    // renderPage returns the number of pages painted. Zero, or a failed flush, ends the call
    // before any job is sent.
    if (painted == 0 || !pdf.flush())
        return u"印刷するページを作れません。"_s;

    cups_option_t *options = nullptr;
    int count = 0;
    // copyCount is clamped to at least 1; collate is only sent when there is more than one copy to
    // order.
    count = cupsAddOption("copies", QByteArray::number(std::max(1, printer.copyCount())), count,
                          &options);
    if (printer.copyCount() > 1)
        count =
            cupsAddOption("collate", printer.collateCopies() ? "true" : "false", count, &options);
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        count = cupsAddOption("sides", "one-sided", count, &options);
        break;
    case QPrinter::DuplexLongSide:
        count = cupsAddOption("sides", "two-sided-long-edge", count, &options);
        break;
    case QPrinter::DuplexShortSide:
        count = cupsAddOption("sides", "two-sided-short-edge", count, &options);
        break;
    // DuplexAuto adds no sides option, so the print system's default applies.
    case QPrinter::DuplexAuto:
        break;
    }
    // The printer name and title go as UTF-8, and the file path through QFile::encodeName for the
    // local file system.
    const int job =
        cupsPrintFile(name.toUtf8().constData(), QFile::encodeName(pdf.fileName()).constData(),
                      title.toUtf8().constData(), count, options);
    // Freed on both outcomes, before the result is looked at.
    cupsFreeOptions(count, options);
    // cupsPrintFile returns 0 when the job was not taken; cupsLastErrorString supplies the
    // system's reason, shown after a blank line.
    if (job == 0)
        return u"印刷の仕組みがこの印刷を受け付けませんでした（プリンタ「%1」）。"_s
               u"\r\r%2"_s.arg(name, QString::fromUtf8(cupsLastErrorString()));
    return {};
}
#endif
} // namespace

// The title is set on the printer here as well as in preview(), so a printer coming straight from
// elsewhere still carries it.
QString printPages(const Page &page, const ReportRows &rows, QPrinter &printer,
                   const QDate &printDate, const QString &title) {
    printer.setDocName(title);
#ifdef KENSA_HAVE_CUPS
    // Only native printing goes to CUPS. PdfFormat (print to file) falls through and renders into
    // the printer, which writes the file itself.
    if (printer.outputFormat() == QPrinter::NativeFormat)
        return sendToPrintSystem(page, rows, printer, printDate, title);
#endif
    // Without CUPS, native printing also takes this path, and only a render of zero pages is
    // reported.
    if (renderPage(page, rows, &printer, printDate, rangeOf(printer)) == 0)
        return u"印刷を始められません（プリンタ「%1」）。"_s.arg(printer.printerName());
    return {};
}

bool saveReportFile(OutputFormat format, const Page &page, const ReportRows &rows,
                    const QString &file, const QDate &printDate, const DocumentName &name,
                    QWidget *parent) {
    // Absolute and with native separators, so both the question and the error show the full path.
    const QString shown = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    // The question comes before anything is written: answering No returns false and leaves the
    // existing file untouched.
    if (QFileInfo::exists(file) &&
        !Prompter::ask(u"ファイルが既にあります。\r"_s + shown + u"\r\r置き換えますか。"_s,
                       std::nullopt, parent))
        return false;
    const OutputResult result = writeReportFile(format, page, rows, file, printDate, name);
    if (!result.ok()) {
        Prompter::error(u"ファイルを書き込めませんでした。\r"_s + shown + u"\r"_s + result.error,
                        parent);
        return false;
    }
    // Warnings, such as cut texts, are joined with \r into one message, shown only after a
    // successful write.
    if (!result.warnings.isEmpty())
        Prompter::message(result.warnings.join(u'\r'), std::nullopt, parent);
    return true;
}

void PrintPreviewer::preview(const Page &page, const ReportRows &rows, const DocumentName &name) {
    // One print date for everything shown, printed and saved from this preview.
    const QDate printDate = Clock::current().today();
    // An empty name.title falls back to the page's own title, for both the window and the print
    // job.
    const QString title = name.title.isEmpty() ? page.title() : name.title;

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // The page setup is applied before the dialog is built, so the preview lays out the same pages
    // that printing produces.
    applyPageSetup(page, &printer);

    QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
    dialog.setObjectName(u"PreviewDialog"_s);
    dialog.setWindowTitle(title);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog.setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The lambdas capture locals by reference. This holds because dialog.exec() blocks until the
    // dialog closes, and the connections die with the dialog.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter *target) { renderPage(page, rows, target, printDate); });

    // Without a tool bar the dialog still previews, but has no save actions and keeps its own
    // Print handler.
    if (QToolBar *tools = dialog.findChild<QToolBar *>()) {
        // The dialog's own overwrite question is turned off: the Prompter asks instead.
        QAction *excel = addSaveAction(tools, u"SaveExcelAction"_s, u"Excel出力..."_s,
                                       u"このページをExcelブックかCSVファイルに保存します"_s);
        QObject::connect(excel, &QAction::triggered, &dialog, [&] {
            // Starts on the Excel filter; getSaveFileName writes the filter the user picked back
            // into it.
            QString filter = XlsxFilter;
            const QString typed = QFileDialog::getSaveFileName(
                &dialog, u"Excel出力"_s, defaultOutputFile(name, OutputFormat::Xlsx),
                XlsxFilter + u";;"_s + CsvFilter, &filter, QFileDialog::DontConfirmOverwrite);
            if (typed.isEmpty())
                return;
            const auto [format, file] =
                saveTarget(typed, filter == CsvFilter ? OutputFormat::Csv : OutputFormat::Xlsx);
            saveReportFile(format, page, rows, file, printDate, name, &dialog);
        });
        QAction *pdf = addSaveAction(tools, u"SavePdfAction"_s, u"PDFに保存..."_s,
                                     u"このページをPDFファイルに保存します"_s);
        QObject::connect(pdf, &QAction::triggered, &dialog, [&] {
            const QString typed = QFileDialog::getSaveFileName(
                &dialog, u"PDFに保存"_s, defaultOutputFile(name, OutputFormat::Pdf),
                u"PDF (*.pdf)"_s, nullptr, QFileDialog::DontConfirmOverwrite);
            if (typed.isEmpty())
                return;
            const auto [format, file] = saveTarget(typed, OutputFormat::Pdf);
            saveReportFile(format, page, rows, file, printDate, name, &dialog);
        });
        // After the two insertions the save actions are at 0 and 1, so the separator goes before
        // the dialog's first own action. The check skips it when the bar has nothing else.
        if (tools->actions().size() > 2)
            tools->insertSeparator(tools->actions().at(2));

        // The dialog's own printing prints every page whatever range was chosen, loses a
        // job the print system refuses, and writes a PDF file when there is no printer:
        // printing here asks, prints the pages chosen and says what went wrong.
        const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        for (QAction *print : tools->actions()) {
            if (print->text() != printText)
                continue;
            // Removes every connection of triggered, including the dialog's own printing, before
            // adding this one.
            QObject::disconnect(print, &QAction::triggered, nullptr, nullptr);
            QObject::connect(print, &QAction::triggered, &dialog, [&] {
                if (const QString problem = printerProblem(); !problem.isEmpty()) {
                    Prompter::message(problem, std::nullopt, &dialog);
                    return;
                }
                // The print dialog edits the preview's printer, so the copies, sides and range
                // chosen there are what printPages reads.
                QPrintDialog ask(&printer, &dialog);
                // Lets the user pick a range from 1 to the page's page count.
                ask.setMinMax(1, pageCount(page, rows));
                ask.setOption(QAbstractPrintDialog::PrintPageRange, true);
                if (ask.exec() != QDialog::Accepted)
                    return;
                if (const QString error = printPages(page, rows, printer, printDate, title);
                    !error.isEmpty()) {
                    Prompter::error(error, &dialog);
                    return;
                }
                // Closes the preview only after the job was taken; after any problem the preview
                // stays open.
                dialog.accept();
            });
        }
    }

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // 90% of the primary screen's free area; for example, 1920×1040 gives 1728×936.
        dialog.resize(area.width() * 9 / 10, area.height() * 9 / 10);
    }
    dialog.exec();
}
