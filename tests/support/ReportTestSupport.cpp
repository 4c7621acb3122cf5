/*
 * Test helpers that run a report aggregation without a window, read its table back, turn rows into
 * CSV lines compared with golden files, and run outside programs (pdftotext, pdffonts, the
 * companion) as child processes. runForm resets the shared state and then builds the RunContext
 * from it, so the year and roster the calculation sees are the ones set here. CSV lines and single
 * columns pass every value through Formats::plainText. Tool runs give text rather than throwing,
 * so a failing tool shows up as a mismatch.
 */
#include "ReportTestSupport.h"

#include "Database.h"
#include "Formats.h"
#include "SharedState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

void runForm(Database &db, const QString &year, ProgressSink &progress,
             const std::function<void(RunContext &)> &calc, RosterRead roster, FigurePath path) {
    // The query lives in this function's scope and context.temp points at it, so it stays valid
    // for the whole of runAggregation.
    Query temp(db);
    // Reset first so nothing from an earlier test carries over; with RosterRead::No the roster
    // stays as the reset leaves it.
    shared().reset();
    shared().fiscalYear = year;
    if (roster == RosterRead::Yes)
        shared().roster = readRoster(temp, year);
    // Cleared after readRoster, so the roster's own statements are not in the log.
    db.clearLog();
    RunContext context(db, year, shared().roster, progress, path);
    context.temp = &temp;
    runAggregation(context, calc);
}

ReportRows readTable(Database &db, const QString &table) {
    ReportTable t(db);
    t.setTableName(table);
    t.open();
    return t.rows();
}

namespace {

// The leading cells given, then the row's values as plain texts, as one CSV line.
QString csvLine(QStringList cells, const QVariantList &row) {
    for (const QVariant &v : row)
        cells << Formats::plainText(v);
    return cells.join(u',');
}

} // namespace

QStringList csvLines(const ReportRows &rows) {
    QStringList lines{rows.columns.join(u',')};
    for (const QVariantList &row : rows.rows)
        lines << csvLine({}, row);
    return lines;
}

QStringList csvLines(const QString &run, const ReportRows &rows) {
    QStringList lines;
    for (const QVariantList &row : rows.rows)
        lines << csvLine({run}, row);
    return lines;
}

QStringList column(const ReportRows &rows, const QString &name) {
    QStringList values;
    for (int r = 0; r < rows.rowCount(); ++r)
        values << Formats::plainText(rows.value(r, name));
    return values;
}

void compareGolden(const QStringList &lines, const QString &name) {
    // Printed before the file is opened, so a missing golden file still leaves output to make it
    // from.
    if (qEnvironmentVariableIsSet("KENSA_WRITE_GOLDEN") ||
        qEnvironmentVariableIsSet("KENSA_PRINT_GOLDEN"))
        qInfo().noquote() << lines.join(u'\n');
    // The golden files lie in tests/golden of the sources (found from this file's folder
    // when the test runs without KENSA_SOURCE_DIR).
    const QString source = qEnvironmentVariable("KENSA_SOURCE_DIR");
    QFile golden(source.isEmpty() ? QFINDTESTDATA(u"../golden/"_s + name)
                                  : QDir(source).filePath(u"tests/golden/"_s + name));
    QVERIFY2(golden.open(QIODevice::ReadOnly | QIODevice::Text),
             qPrintable(u"golden/"_s + name + u" is missing"_s));
    // SkipEmptyParts drops blank lines, so the file's final newline adds no empty expected line.
    const QStringList expected =
        QString::fromUtf8(golden.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, expected);
}

bool havePdftotext() {
    return !QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty();
}

bool havePoppler() {
    return havePdftotext() && !QStandardPaths::findExecutable(u"pdffonts"_s).isEmpty();
}

QString runTool(const QString &tool, const QStringList &arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return QString();
    QProcess process;
    process.start(program, arguments);
    // A timeout of 60 seconds; a timeout or a nonzero exit gives the bracketed message, which is
    // not null.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return u"<%1 failed: %2>"_s.arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString &file, int page) {
    QStringList arguments{u"-layout"_s};
    if (page > 0)
        arguments << u"-f"_s << QString::number(page) << u"-l"_s << QString::number(page);
    arguments << file << u"-"_s;
    QString text = runTool(u"pdftotext"_s, arguments);
    // Null only when the tool is missing; a failure message goes on with its blanks removed like
    // any text.
    if (text.isNull())
        return text;
    return text.remove(u' ').remove(u'\u3000');
}

QStringList pdfPages(const QString &file) {
    // pdftotext ends each page with a form feed, so "A\fB\f" splits into "A", "B" and an empty
    // rest, which is dropped.
    QStringList pages = pdfText(file).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

KensaRun runKensa(const QStringList &arguments) {
    QString program = qEnvironmentVariable("KENSA_BIN");
    if (program.isEmpty())
        program = QCoreApplication::applicationDirPath() + u"/../tools/kensa"_s;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"XDG_RUNTIME_DIR"_s);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    KensaRun run;
    // On a timeout the run keeps exitCode -1 and empty output.
    if (!process.waitForFinished(240000))
        return run;
    // A crash also gives -1, so -1 covers both not ending and ending abnormally.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
