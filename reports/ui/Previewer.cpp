#include "Previewer.h"

#include "Clock.h"
#include "PageRenderer.h"
#include "Prompter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

using namespace Qt::Literals::StringLiterals;

namespace {
PrintPreviewer printPreview;
Previewer *installed = nullptr;

const QString XlsxFilter = u"Excel ブック (*.xlsx)"_s;
const QString CsvFilter = u"CSV UTF-8 (カンマ区切り) (*.csv)"_s;

// Adds an action at the front of the preview's tool bar, so that a narrow window does not
// hide it.
QAction *addSaveAction(QToolBar *tools, const QString &name, const QString &text,
                       const QString &tip) {
    auto *action = new QAction(text, tools);
    action->setObjectName(name);
    action->setToolTip(tip);
    const QList<QAction *> existing = tools->actions();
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

QString defaultOutputFile(const DocumentName &name, OutputFormat format) {
    const QString base = name.fileBase.isEmpty() ? u"帳票"_s : name.fileBase;
    return QDir(QDir::currentPath()).filePath(base + u'.' + extensionOf(format));
}

std::pair<OutputFormat, QString> saveTarget(const QString &typed, OutputFormat chosen) {
    if (const auto format = outputFormatNamed(QFileInfo(typed).suffix()))
        return {*format, typed};
    return {chosen, typed + u'.' + extensionOf(chosen)};
}

bool saveReportFile(OutputFormat format, const Page &page, const ReportRows &rows,
                    const QString &file, const QDate &printDate, const DocumentName &name,
                    QWidget *parent) {
    const QString shown = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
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
    if (!result.warnings.isEmpty())
        Prompter::message(result.warnings.join(u'\r'), std::nullopt, parent);
    return true;
}

void PrintPreviewer::preview(const Page &page, const ReportRows &rows, const DocumentName &name) {
    // One print date for everything shown, printed and saved from this preview.
    const QDate printDate = Clock::current().today();
    const QString title = name.title.isEmpty() ? page.title() : name.title;

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    applyPageSetup(page, &printer);

    QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
    dialog.setObjectName(u"PreviewDialog"_s);
    dialog.setWindowTitle(title);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog.setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter *target) { renderPage(page, rows, target, printDate); });

    if (QToolBar *tools = dialog.findChild<QToolBar *>()) {
        // The dialog's own overwrite question is turned off: the Prompter asks instead.
        QAction *excel = addSaveAction(tools, u"SaveExcelAction"_s, u"Excel出力..."_s,
                                       u"このページをExcelブックかCSVファイルに保存します"_s);
        QObject::connect(excel, &QAction::triggered, &dialog, [&] {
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
        if (tools->actions().size() > 2)
            tools->insertSeparator(tools->actions().at(2));
    }

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        dialog.resize(area.width() * 9 / 10, area.height() * 9 / 10);
    }
    dialog.exec();
}
