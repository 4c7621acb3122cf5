// `kensa report all`: the year-end set of files in one command, from the print menu's own
// list of runs and the registers.
#include "ReportAllCommand.h"

#include "Clock.h"
#include "CommandLine.h"
#include "Console.h"
#include "ContractorRecord.h"
#include "Database.h"
#include "EngineError.h"
#include "LegacyFile.h"
#include "Registers.h"
#include "ReportCatalog.h"
#include "ReportFonts.h"
#include "ReportJobs.h"
#include "ReportOutput.h"
#include "ReportRun.h"
#include "SharedState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <climits>
#include <deque>
#include <future>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Console::complain;
using Console::say;
using Console::shown;

struct Options {
    QString year;
    QString db;
    QString out;
    QList<OutputFormat> formats{OutputFormat::Pdf, OutputFormat::Xlsx};
    bool force = false;
};

int usageError(const QString &message) {
    complain(message);
    complain(u"使い方: kensa "_s + reportAllSynopsis());
    return Console::Usage;
}

std::optional<QString> parse(const QStringList &args, Options &options) {
    CommandLine line;
    if (auto error =
            line.parse(args, {u"--year"_s, u"--db"_s, u"--out"_s, u"--formats"_s, u"--force"_s}, 0))
        return error;
    if (auto error = line.fiscalYear(options.year))
        return error;
    if (auto error = line.ledger(options.db))
        return error;
    options.force = line.has(u"--force"_s);
    options.out = line.value(u"--out"_s);
    if (options.out.isEmpty())
        return u"--out に書き出すフォルダを指定してください。"_s;
    if (line.has(u"--formats"_s)) {
        options.formats.clear();
        for (const QString &word : line.value(u"--formats"_s).split(u',', Qt::SkipEmptyParts)) {
            const auto format = outputFormatNamed(word.trimmed());
            if (!format)
                return u"--formats は pdf、xlsx、csv をカンマで区切って指定してください: "_s + word;
            if (!options.formats.contains(*format))
                options.formats << *format;
        }
        if (options.formats.isEmpty())
            return u"--formats に形式を指定してください。"_s;
    }
    return std::nullopt;
}

// One page of the set: a run of the print menu or a register of the whole year.
struct Job {
    std::optional<RunSpec> run;
    const RegisterDef *reg = nullptr;
    const AnalysisDef *analysis = nullptr;
    QString label; // on the progress line: "様式2-2 山田 太郎 土木", "工事検査依頼収受簿"
    DocumentName name;
};

// Every page of the print menu, in the menu's order: tabs 1 to 3 with their series
// expanded, the registers of tab 4, then the contractor record of the year and the two
// before it and the ranking of the year's works.
QList<Job> yearSet(const Roster &roster, const QString &fiscalYear) {
    QList<Job> jobs;
    const YearSpan span = recordSpanEnding(fiscalYear.toInt());
    for (int tab = 0; tab < printTabs().size(); ++tab) {
        const QList<PrintItem> &items = printTabs().at(tab).items;
        for (int item = 0; item < items.size(); ++item) {
            if (items.at(item).runs) {
                for (const RunSpec &run : runsOf(tab, item, roster))
                    jobs.append({run, nullptr, nullptr, run.nameParts().join(u' '),
                                 documentName(run, fiscalYear)});
            } else if (tab == RegistersTab && item < registerDefs().size()) {
                // Tab 4 lists the registers in the order of their definitions, tab 5 the
                // analyses in theirs.
                const RegisterDef &def = registerDefs().at(item);
                jobs.append(
                    {std::nullopt, &def, nullptr, def.caption, documentName(def, fiscalYear)});
            } else if (tab == AnalysesTab && item < analysisDefs().size()) {
                const AnalysisDef &def = analysisDefs().at(item);
                jobs.append({std::nullopt, nullptr, &def, def.caption, documentName(def, span)});
            }
        }
    }
    return jobs;
}

QString seconds(qint64 nanoseconds) {
    return QString::number(double(nanoseconds) / 1e9, 'f', 2);
}

} // namespace

QString reportAllSynopsis() {
    return u"report all [--year FY] [--db FILE] --out DIR [--formats pdf,xlsx,csv] [--force]"_s;
}

int reportAllCommand(const QStringList &args) {
    Options options;
    if (const auto error = parse(args, options))
        return usageError(*error);
    if (const auto why = CommandLine::unopenable(options.db)) {
        complain(*why);
        return Console::Failed;
    }
    QElapsedTimer total;
    total.start();
    try {
        Database db;
        db.open(options.db);
        // A file whose tables differ from the program's runs its forms, and is named.
        if (!db.readOnlyReason().isEmpty())
            Console::complain(db.readOnlyReason());
        Query temp(db);
        const Roster roster = readRoster(temp, options.year);
        const QList<Job> jobs = yearSet(roster, options.year);

        // Every name is known before anything runs: two pages of one name (an inspector
        // listed twice) and files already there are refused with nothing written.
        const QDir out(options.out);
        QStringList files;
        QSet<QString> bases;
        for (const Job &job : jobs) {
            if (bases.contains(job.name.fileBase)) {
                complain(u"同じ名前のページが二つあります: "_s + job.name.fileBase);
                return Console::Failed;
            }
            bases.insert(job.name.fileBase);
            for (OutputFormat format : std::as_const(options.formats))
                files << out.filePath(job.name.fileBase + u'.' + extensionOf(format));
        }
        if (const QStringList existing = existingFiles(files);
            !existing.isEmpty() && !options.force) {
            complain(existingFilesMessage(existing));
            return Console::Failed;
        }
        if (!QDir().mkpath(options.out)) {
            complain(u"フォルダを作成できません: "_s + shown(options.out));
            return Console::Failed;
        }

        const QDate printDate = Clock::current().today();
        NoProgress progress;
        RunContext context(db, options.year, roster, progress);
        TDat dat;
        installReportFonts();

        // The pages are run one after another on the ledger, in the menu's order; their files
        // are written meanwhile on every core, the biggest pages first, and each page's line
        // is printed, in order, when its files are whole.
        struct File {
            OutputFormat format;
            QString path;
            OutputResult result;
            qint64 nanoseconds = 0; // the writing
            bool skipped = false;   // not written: the set was stopped first
            std::promise<void> done;
        };
        std::deque<File> outputs; // stable addresses: tasks write into their own File
        std::vector<std::vector<File *>> filesOf(jobs.size());
        std::vector<qint64> runNanoseconds(jobs.size(), 0);
        std::atomic<bool> stopping = false;
        QThreadPool pool;
        pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        // Pages run ahead of their files by a few at most, so that a year of many cases
        // holds only those in memory.
        const int ahead = int(options.formats.size()) * (pool.maxThreadCount() + 2);
        QSemaphore room(ahead);

        int ran = 0; // pages run without failure
        std::optional<std::pair<int, QString>> runFailure, failure;
        for (int i = 0; i < jobs.size() && !runFailure; ++i) {
            const Job &job = jobs.at(i);
            QElapsedTimer timer;
            timer.start();
            try {
                auto ready = std::make_shared<const ReadyPage>(
                    job.run ? statisticalPage(*job.run, context, dat)
                    : job.reg
                        ? registerPage(*job.reg, db, options.year, RegisterChoice())
                        : analysisPage(*job.analysis, db, recordSpanEnding(options.year.toInt())));
                runNanoseconds[i] = timer.nsecsElapsed();
                ++ran;
                room.acquire(int(options.formats.size()));
                for (OutputFormat format : std::as_const(options.formats)) {
                    File &file = outputs.emplace_back();
                    file.format = format;
                    file.path = out.filePath(job.name.fileBase + u'.' + extensionOf(format));
                    filesOf[i].push_back(&file);
                    // A PDF costs several times a workbook of the same rows.
                    const int weight = int(std::min<qsizetype>(
                        ready->rows.rowCount() * (format == OutputFormat::Pdf ? 4 : 1),
                        INT_MAX / 2));
                    pool.start(
                        [&file, ready, &stopping, &room, printDate] {
                            if (!stopping) {
                                QElapsedTimer writing;
                                writing.start();
                                file.result = writeReportFile(file.format, ready->page, ready->rows,
                                                              file.path, printDate, ready->name);
                                file.nanoseconds = writing.nsecsElapsed();
                            } else {
                                file.result.error = u"止めたため書き出していません。"_s;
                                file.skipped = true;
                            }
                            file.done.set_value();
                            room.release();
                        },
                        weight);
                }
            } catch (const EngineError &error) {
                runFailure = {i, error.message()};
            }
        }

        // The lines of the pages run, in order, as their files are done; the first file that
        // could not be written stops the set.
        int written = 0, pdfPages = 0;
        for (int i = 0; i < ran && !failure; ++i) {
            qint64 nanoseconds = runNanoseconds[i];
            for (File *file : filesOf[i]) {
                file->done.get_future().wait();
                nanoseconds += file->nanoseconds;
                if (!file->result.ok() && !failure)
                    failure = {i, u"ファイルを書き込めません: "_s + shown(file->path) + u'\n' +
                                      file->result.error};
            }
            if (failure)
                break;
            for (File *file : filesOf[i]) {
                for (const QString &warning : file->result.warnings)
                    complain(warning);
            }
            say(u"[%1/%2] "_s.arg(i + 1).arg(jobs.size()) + jobs.at(i).label + u" … "_s +
                seconds(nanoseconds) + u" s"_s);
        }
        if (!failure)
            failure = runFailure;
        stopping = true;
        pool.waitForDone();
        for (const File &file : outputs) {
            if (file.result.ok() && !file.skipped) {
                ++written;
                pdfPages += file.result.pages;
            }
        }
        if (failure) {
            complain(u"[%1/%2] "_s.arg(failure->first + 1).arg(jobs.size()) +
                     jobs.at(failure->first).label + u" … 失敗"_s);
            complain(failure->second);
            complain(u"%1 ファイルを書き出したところで止めました: "_s.arg(written) +
                     shown(options.out));
            return Console::Failed;
        }
        const QString printed = options.formats.contains(OutputFormat::Pdf)
                                    ? u"（PDF は計 %1 枚）"_s.arg(pdfPages)
                                    : QString();
        say(u"%1 ページ、%2 ファイルを書き出しました%3: %4（%5 秒）"_s.arg(jobs.size())
                .arg(written)
                .arg(printed, shown(options.out), seconds(total.nsecsElapsed())));
        return Console::Done;
    } catch (const EngineError &error) {
        complain(error.message());
        return Console::Failed;
    }
}
