// The printed forms as the office reads them: where the values stand in their cells, which
// face they print in, rules that show on the preview at its zoom, a page without rows.
#include "Database.h"
#include "FormPages.h"
#include "PageRenderer.h"
#include "Previewer.h"
#include "Prompter.h"
#include "ReportCatalog.h"
#include "ReportRun.h"
#include "ReportTestSupport.h"
#include "SyntheticOffice.h"
#include "TestSupport.h"

#include <QAction>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QToolBar>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDate PrintDay(2026, 12, 11);
constexpr double PointsPerMm = 72.0 / 25.4;

// A word of the PDF's text with its box, in mm from the paper's top-left corner.
struct Word {
    QString text;
    QRectF box;
};

// The words of the first page of a PDF, as pdftotext -bbox places them.
QList<Word> pdfWords(const QString &file) {
    const QString html =
        runTool(u"pdftotext"_s, {u"-bbox"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, file, u"-"_s});
    static const QRegularExpression word(
        u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"_s);
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({m.captured(5), QRectF(from / PointsPerMm, to / PointsPerMm)});
    }
    return words;
}

// The run's table and its page with the run's captions, on a synthetic office whose year
// amounts run to ten digits.
struct RenderedForm {
    Page page;
    ReportRows rows;
};

RenderedForm runOnOffice(Database &db, const RunSpec &run) {
    Query temp(db);
    const Roster roster = readRoster(temp, u"2025"_s);
    NoProgress progress;
    RunContext context(db, u"2025"_s, roster, progress);
    TDat dat;
    runAggregation(context, [&](RunContext &c) { run.aggregate(dat, c); });
    RenderedForm form{makeReportPage(run.form().page), readTable(db, run.form().tableName)};
    for (const auto &[label, text] : run.captions())
        form.page.setCaption(label, text);
    return form;
}

// Where the detail rows of the first page lie, in mm from the paper's top.
QPair<double, double> detailSpan(const Page &page, int rows) {
    const QRectF content = page.setup.contentRectMm();
    double top = content.top();
    for (Band::Kind kind : {Band::Kind::PageHeader, Band::Kind::ColumnHeader}) {
        if (const Band *band = page.band(kind))
            top += band->heightMm;
    }
    const Band *detail = page.band(Band::Kind::Detail);
    return {top, top + std::min(rows, rowsPerPage(page)) * detail->heightMm};
}

// The detail band's cells across the page: the band's sides and its vertical rules, in mm
// from the paper's left.
QList<double> cellEdges(const Page &page) {
    const QRectF content = page.setup.contentRectMm();
    QList<double> edges{content.left(), content.right()};
    for (const Element &e : page.band(Band::Kind::Detail)->elements) {
        if (e.kind == Element::Kind::Rule && e.ruleDirection == Qt::Vertical)
            edges << content.left() + e.rect.left();
    }
    std::sort(edges.begin(), edges.end());
    return edges;
}

} // namespace

class TestPageLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void valuesKeepOffTheRules_data();
    void valuesKeepOffTheRules();
    void rankAndMeasureApart();
    void valuesInTheProportionalFace();
    void rulesShowAtPreviewZoom();
    void emptyInspectorPage();
    void printsTheChosenPages();
    void printWithoutAPrinterSaysSo();

private:
    LedgerFolder m_folder;
    Database m_db;
    QTemporaryDir m_out;
};

void TestPageLayout::initTestCase() {
    QVERIFY2(havePoppler() || qEnvironmentVariableIsEmpty("CI"), "poppler-utils is missing");
    if (!havePoppler())
        KENSA_MISSING_TOOL("poppler-utils is not installed");
    m_db.open(m_folder.file());
    SyntheticOffice office;
    office.years = 1;
    office.casesPerYear = 600;
    office.inspectors = 6;
    office.sections = 8;
    office.write(m_db);
}

void TestPageLayout::valuesKeepOffTheRules_data() {
    QTest::addColumn<RunSpec>("run");
    for (const char *key : {"1-2", "1-3", "1-4", "1-5", "1-6", "2-1", "3-1"}) {
        RunSpec run;
        run.formKey = QString::fromLatin1(key);
        QTest::newRow(key) << run;
    }
    QTest::newRow("2-2") << gradingRun(GradingScope::AllWorks);
}

// Every value of the first page stands at least 0.8 mm inside the rules of its cell, the
// widest amounts of a year included.
void TestPageLayout::valuesKeepOffTheRules() {
    QFETCH(RunSpec, run);
    const RenderedForm form = runOnOffice(m_db, run);
    QVERIFY(form.rows.rowCount() > 0);
    const QString pdf = m_out.filePath(run.formKey + u".pdf"_s);
    QVERIFY(writePdf(form.page, form.rows, pdf, PrintDay));
    const auto [top, bottom] = detailSpan(form.page, form.rows.rowCount());
    const QList<double> edges = cellEdges(form.page);
    int checked = 0;
    for (const Word &w : pdfWords(pdf)) {
        if (w.box.center().y() < top || w.box.center().y() > bottom)
            continue;
        const auto right = std::upper_bound(edges.cbegin(), edges.cend(), w.box.center().x());
        QVERIFY(right != edges.cbegin() && right != edges.cend());
        const double cellLeft = *(right - 1);
        const double cellRight = *right;
        QVERIFY2(w.box.left() >= cellLeft + 0.8 && w.box.right() <= cellRight - 0.8,
                 qPrintable(u"%1 at %2–%3 mm in the cell %4–%5 mm"_s.arg(w.text)
                                .arg(w.box.left(), 0, 'f', 2)
                                .arg(w.box.right(), 0, 'f', 2)
                                .arg(cellLeft, 0, 'f', 2)
                                .arg(cellRight, 0, 'f', 2)));
        ++checked;
    }
    QVERIFY2(checked >= form.rows.rowCount(), qPrintable(QString::number(checked)));
}

// Form 2-2's first column: each rank label and its measure read apart, the measure clear
// of the heavy rule.
void TestPageLayout::rankAndMeasureApart() {
    const RenderedForm form = runOnOffice(m_db, gradingRun(GradingScope::AllWorks));
    const QString pdf = m_out.filePath(u"ranks.pdf"_s);
    QVERIFY(writePdf(form.page, form.rows, pdf, PrintDay));
    const QList<Word> words = pdfWords(pdf);
    const QList<double> edges = cellEdges(form.page);
    const double rankRight = edges.at(1);
    int pairs = 0;
    for (const Word &rank : words) {
        if (!rank.text.endsWith(u"点未満"_s) && rank.text != u"全体"_s)
            continue;
        for (const Word &measure : words) {
            if (measure.text != u"合計点"_s ||
                std::abs(measure.box.center().y() - rank.box.center().y()) > 1.0)
                continue;
            QVERIFY2(measure.box.left() - rank.box.right() >= 1.0,
                     qPrintable(rank.text + u" / "_s + measure.text));
            QVERIFY(measure.box.right() <= rankRight - 0.8);
            ++pairs;
        }
    }
    QCOMPARE(pairs, 6);
}

// The values of every form print in the proportional Gothic, like the rest of the forms;
// no page uses a fixed-pitch face.
void TestPageLayout::valuesInTheProportionalFace() {
    for (const ReportForm &f : reportForms()) {
        RunSpec run;
        run.formKey = f.key;
        const RenderedForm form = runOnOffice(m_db, run);
        const QString pdf = m_out.filePath(u"face-"_s + f.key + u".pdf"_s);
        QVERIFY(writePdf(form.page, form.rows, pdf, PrintDay));
        const QString fonts = runTool(u"pdffonts"_s, {pdf});
        QVERIFY2(fonts.contains(u"IPAPGothic"_s), qPrintable(f.key + u"\n"_s + fonts));
        QVERIFY2(!fonts.contains(QRegularExpression(u"\\+IPA(Gothic|Mincho)\\b"_s)),
                 qPrintable(f.key + u"\n"_s + fonts));
    }
}

// At the preview's default zoom the rules of every row show: a rule thinner than a screen
// pixel is still drawn one pixel wide.
void TestPageLayout::rulesShowAtPreviewZoom() {
    RunSpec run;
    run.formKey = u"1-3"_s;
    const RenderedForm form = runOnOffice(m_db, run);
    QPrinter printer(QPrinter::HighResolution);
    applyPageSetup(form.page, &printer);
    QPrintPreviewWidget preview(&printer);
    connect(&preview, &QPrintPreviewWidget::paintRequested, this,
            [&](QPrinter *target) { renderPage(form.page, form.rows, target, PrintDay); });
    preview.resize(1400, 1100);
    preview.show();
    preview.updatePreview();
    preview.setZoomFactor(0.866);
    QCoreApplication::processEvents();
    const QImage shot = preview.grab().toImage();

    // Down a column of the table, between two rules: every row boundary is a dark line.
    const auto [top, bottom] = detailSpan(form.page, form.rows.rowCount());
    const QList<double> edges = cellEdges(form.page);
    const double xMm = (edges.at(1) + edges.at(2)) / 2;
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRectPixels(printer.resolution());
    // The page as the preview shows it: its top where the preview's grey first turns white,
    // its sides along a line in the top margin, where nothing is printed.
    int first = -1;
    for (int y = 0; y < shot.height() && first < 0; ++y) {
        if (qGray(shot.pixel(shot.width() / 3, y)) > 250)
            first = y;
    }
    QVERIFY(first >= 0);
    int left = -1, right = -1;
    for (int x = 0; x < shot.width(); ++x) {
        const bool white = qGray(shot.pixel(x, first + 5)) > 250;
        if (white && left < 0)
            left = x;
        if (white)
            right = x;
        else if (left >= 0)
            break;
    }
    QVERIFY(left >= 0 && right > left);
    const double pixelsPerMm = (right - left + 1) / (paper.width() / printer.resolution() * 25.4);
    const int x = left + int(xMm * pixelsPerMm);
    const double line = form.page.band(Band::Kind::Detail)->heightMm;
    const int rows = int(std::round((bottom - top) / line));
    QVERIFY(rows > 5);

    for (int r = 0; r <= rows; ++r) {
        const int y = first + int((top + r * line) * pixelsPerMm);
        int darkest = 255;
        for (int dy = -2; dy <= 2; ++dy)
            darkest = std::min(darkest, qGray(shot.pixel(x, y + dy)));
        QVERIFY2(darkest < 160, qPrintable(u"row line %1: %2"_s.arg(r).arg(darkest)));
    }
}

// Form 1-5 for a year without rows: the heads alone, no "()" of a missing inspector.
void TestPageLayout::emptyInspectorPage() {
    Page page = makeReportPage(PageId::QuickRep3);
    ReportRows rows;
    rows.columns = {u"月"_s, u"検査員"_s, u"職種区分"_s};
    const QString pdf = m_out.filePath(u"empty15.pdf"_s);
    QVERIFY(writePdf(page, rows, pdf, PrintDay));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(u"検査員（職種）"_s), qPrintable(text));
    QVERIFY2(!text.contains(u"()"_s) && !text.contains(u"（）"_s), qPrintable(text));
}

QTEST_MAIN(TestPageLayout)
// The print dialog's page range is what prints: pages 2 and 3 of form 1-5, whose pages hold
// one inspector each, and none of the others.
void TestPageLayout::printsTheChosenPages() {
    RunSpec run;
    run.formKey = u"1-5"_s;
    const RenderedForm form = runOnOffice(m_db, run);
    const int perPage = rowsPerPage(form.page);
    QVERIFY(pageCount(form.page, form.rows) >= 4);
    const QString pdf = m_out.filePath(u"range.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    QCOMPARE(printPages(form.page, form.rows, printer, PrintDay, u"様式1-5"_s), QString());

    const QString info = runTool(u"pdfinfo"_s, {pdf});
    QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_s)), qPrintable(info));
    const QString text = runTool(u"pdftotext"_s, {pdf, u"-"_s});
    const auto inspectorOfPage = [&](int page) {
        return form.rows.value((page - 1) * perPage, u"検査員"_s).toString();
    };
    QVERIFY2(!text.contains(inspectorOfPage(1)), qPrintable(inspectorOfPage(1)));
    QVERIFY2(text.contains(inspectorOfPage(2)), qPrintable(inspectorOfPage(2)));
    QVERIFY2(text.contains(inspectorOfPage(3)), qPrintable(inspectorOfPage(3)));
    QVERIFY2(!text.contains(inspectorOfPage(4)), qPrintable(inspectorOfPage(4)));
}

// Without a printer the preview's 印刷 says so and stays open; no file is written.
void TestPageLayout::printWithoutAPrinterSaysSo() {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this computer has a printer");
    RunSpec run;
    run.formKey = u"2-1"_s;
    const RenderedForm form = runOnOffice(m_db, run);
    ScriptedPrompter prompts;
    bool stayedOpen = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        for (QAction *action : dialog->findChild<QToolBar *>()->actions()) {
            if (action->text() == print)
                action->trigger();
        }
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    const QStringList before = QDir(QDir::homePath()).entryList(QDir::Files);
    PrintPreviewer().preview(form.page, form.rows, DocumentName());
    QVERIFY(stayedOpen);
    QCOMPARE(prompts.texts(), QStringList{printerProblem()});
    QVERIFY(prompts.lastText().contains(u"プリンタがありません"_s));
    QCOMPARE(QDir(QDir::homePath()).entryList(QDir::Files), before);
}

#include "tst_pagelayout.moc"
