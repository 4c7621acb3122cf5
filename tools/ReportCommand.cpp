// `kensa report`: the print menu's runs without a window. The same aggregation code and
// the same pages as the menu: the report table is rewritten exactly as the menu would
// rewrite it, and the page is written as PDF, Excel workbook or CSV file when asked for.
#include "ReportCommand.h"

#include "Clock.h"
#include "CommandLine.h"
#include "Console.h"
#include "ContractorRecord.h"
#include "Database.h"
#include "EngineError.h"
#include "FormPages.h"
#include "LegacyFile.h"
#include "ListFilter.h"
#include "PageRenderer.h"
#include "Registers.h"
#include "ReportAllCommand.h"
#include "ReportCatalog.h"
#include "ReportJobs.h"
#include "ReportOutput.h"
#include "ReportRun.h"
#include "SharedState.h"
#include "SqlText.h"
#include "TableDataset.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <optional>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace {

using Console::complain;
using Console::say;
using Console::shown;

// The usage of a single form: one line for the form and its output options, then one line for each
// form family's own options, each indented to sit under the text that follows "kensa ".
const QString FormSynopsis =
    u"report FORM [--year FY] [--db FILE] [--pdf FILE] [--xlsx FILE] [--csv FILE] [--force]\n"
    u"         2-2: [--scope AllWorks | ByConstructionClass --class C | ByInspector --inspector"
    u" NAME | ByInspectorAndClass --inspector NAME --class C]\n"
    u"         3-1: [--scope AllSections | SectionsByClass | SectionsByInspectorAndClass]\n"
    u"         *-register: [--inspector NAME] [--month M] [--band B] [--sort N]\n"
    u"         contractor-record: [--from FY] [--to FY]（既定: --year の年度とその前の 2 年度）\n"
    u"         top-works: [--year FY]\n"_s;

// Appends the `report all` usage and the `--list` line to the single-form usage, each on its own
// line after the same indent and "kensa ", so usageError prints all three ways of calling the
// command.
QString synopsis() {
    return FormSynopsis + u"       kensa "_s + reportAllSynopsis() +
           u"\n       kensa report --list"_s;
}

// Every FORM the command knows, in the print menu's order: the statistical forms, then the
// registers.
QStringList formWords() {
    // Keys of reportForms come first, then the register keys, then the analysis keys, so `--list`
    // and the usage show the analyses after the registers.
    QStringList words;
    for (const ReportForm &form : reportForms())
        words.append(form.key);
    for (const RegisterDef &def : registerDefs())
        words.append(def.key);
    for (const AnalysisDef &def : analysisDefs())
        words.append(def.key);
    return words;
}

// The words of the command line once parsed. Each optional field stays empty when its option is
// absent, so the checks in runFor, spanFor and reportCommand can tell "not given" from any value,
// an empty string included. The files map is ordered by OutputFormat, and writeFiles writes the
// files in that order.
struct Options {
    QString form;
    QString year;
    QString db;
    QMap<OutputFormat, QString> files; // the files asked for, by format
    bool force = false;
    std::optional<QString> scope;
    std::optional<QString> constructionClass;
    std::optional<QString> inspector;
    std::optional<qint64> month;
    std::optional<qint64> band;
    std::optional<qint64> sort;
    std::optional<qint64> from;
    std::optional<qint64> to;
};

// Prints the reason, the usage and every known FORM on stderr, and returns Console::Usage, the
// "wrong arguments" code of the command.
int usageError(const QString &message) {
    complain(message);
    complain(u"使い方: kensa "_s + synopsis());
    complain(u"FORM: "_s + formWords().join(u' '));
    return Console::Usage;
}

// Reads the words after "report"; an error text when they are not right.
std::optional<QString> parse(const QStringList &args, Options &options) {
    // The option list given here is the whole set the command accepts.
    CommandLine line;
    if (auto error = line.parse(args,
                                {u"--year"_s, u"--db"_s, u"--pdf"_s, u"--xlsx"_s, u"--csv"_s,
                                 u"--force"_s, u"--scope"_s, u"--class"_s, u"--inspector"_s,
                                 u"--month"_s, u"--band"_s, u"--sort"_s, u"--from"_s, u"--to"_s},
                                1))
        return error;
    options.form = line.word(0);
    // An empty first word means no FORM was given.
    if (options.form.isEmpty())
        return u"FORM を指定してください。"_s;
    if (auto error = line.fiscalYear(options.year))
        return error;
    if (auto error = line.ledger(options.db))
        return error;
    options.force = line.has(u"--force"_s);
    // Each output format has an option named after its extension, such as `--pdf` or `--xlsx`. A
    // format whose option is absent gets no file, and an option given without a file name is
    // refused.
    for (OutputFormat format : outputFormats()) {
        const QString option = u"--"_s + extensionOf(format);
        if (!line.has(option))
            continue;
        if (line.value(option).isEmpty())
            return option + u" にファイル名を指定してください。"_s;
        options.files.insert(format, line.value(option));
    }
    // The text options are copied only when present, so their optionals stay empty otherwise;
    // `--class` is stored as constructionClass.
    for (const auto &[option, target] : {std::pair{u"--scope"_s, &options.scope},
                                         std::pair{u"--class"_s, &options.constructionClass},
                                         std::pair{u"--inspector"_s, &options.inspector}}) {
        if (line.has(option))
            *target = line.value(option);
    }
    struct Ranged {
        QString option;
        int low, high;
        std::optional<qint64> *target;
    };
    // Checks each number against its range: month 1–12, band 0–2, sort 1 to
    // ListFilter::SortOrderCount, and from/to 1989–9999. The first option out of range stops the
    // parse with that option's error.
    for (const Ranged &r :
         {Ranged{u"--month"_s, 1, 12, &options.month}, Ranged{u"--band"_s, 0, 2, &options.band},
          Ranged{u"--sort"_s, 1, ListFilter::SortOrderCount, &options.sort},
          Ranged{u"--from"_s, 1989, 9999, &options.from},
          Ranged{u"--to"_s, 1989, 9999, &options.to}}) {
        if (auto error = line.number(r.option, r.low, r.high, *r.target))
            return error;
    }
    return std::nullopt;
}

// The scopes of form 2-2 and 3-1 as the command names them.
const QList<std::pair<QString, GradingScope>> &gradingScopes() {
    // Static pairs of command word and scope, in this order. runFor searches them for the word
    // given, and the same order lists the choices in its error text.
    static const QList<std::pair<QString, GradingScope>> scopes{
        {u"AllWorks"_s, GradingScope::AllWorks},
        {u"ByConstructionClass"_s, GradingScope::ByConstructionClass},
        {u"ByInspector"_s, GradingScope::ByInspector},
        {u"ByInspectorAndClass"_s, GradingScope::ByInspectorAndClass},
    };
    return scopes;
}

const QList<std::pair<QString, DepartmentScope>> &departmentScopes() {
    static const QList<std::pair<QString, DepartmentScope>> scopes{
        {u"AllSections"_s, DepartmentScope::AllSections},
        {u"SectionsByClass"_s, DepartmentScope::SectionsByClass},
        {u"SectionsByInspectorAndClass"_s, DepartmentScope::SectionsByInspectorAndClass},
    };
    return scopes;
}

// Collects the command words of a scope table in table order, for texts such as "AllWorks |
// ByConstructionClass | …".
template <typename Scope> QStringList scopeNames(const QList<std::pair<QString, Scope>> &scopes) {
    QStringList names;
    for (const auto &[name, scope] : scopes)
        names.append(name);
    return names;
}

// The run a statistical FORM with its options asks for; an error text when the options do
// not fit the form. The inspector is checked against the roster later, with the file open.
std::variant<RunSpec, QString> runFor(const Options &options) {
    // The register-only options are refused first, whatever the statistical form.
    const bool registerChoices = options.month || options.band || options.sort;
    if (registerChoices)
        return u"--month、--band、--sort は収受簿関連だけに使えます。"_s;
    if (options.form == u"2-2"_s) {
        // Without `--scope`, form 2-2 runs AllWorks. The loop finds the pair whose word matches
        // exactly.
        const QString scopeName = options.scope.value_or(u"AllWorks"_s);
        std::optional<GradingScope> scope;
        for (const auto &[name, s] : gradingScopes()) {
            if (name == scopeName)
                scope = s;
        }
        if (!scope)
            return u"様式2-2 の --scope は "_s + scopeNames(gradingScopes()).join(u" | "_s) +
                   u" のどれかです: "_s + scopeName;
        // A class is needed by ByConstructionClass and ByInspectorAndClass, and an inspector by
        // ByInspector and ByInspectorAndClass. Comparing with has_value() refuses both a missing
        // and an extra option: ByInspector with `--class` gets "に --class は使えません".
        const bool needsClass = *scope == GradingScope::ByConstructionClass ||
                                *scope == GradingScope::ByInspectorAndClass;
        const bool needsInspector =
            *scope == GradingScope::ByInspector || *scope == GradingScope::ByInspectorAndClass;
        if (needsClass != options.constructionClass.has_value())
            return needsClass ? scopeName + u" には --class を指定してください。"_s
                              : scopeName + u" に --class は使えません。"_s;
        if (needsInspector != options.inspector.has_value())
            return needsInspector ? scopeName + u" には --inspector を指定してください。"_s
                                  : scopeName + u" に --inspector は使えません。"_s;
        // Only the class is checked against its list here. An absent class or inspector reaches
        // gradingRun as an empty string.
        if (needsClass && !Classes::construction.contains(*options.constructionClass))
            return u"--class は工事区分 "_s + Classes::construction.join(u"、"_s) +
                   u" のどれかです: "_s + *options.constructionClass;
        return gradingRun(*scope, options.constructionClass.value_or(QString()),
                          options.inspector.value_or(QString()));
    }
    if (options.form == u"3-1"_s) {
        // Form 3-1 is cut only by department scope, so class and inspector are refused. Its scope
        // defaults to AllSections.
        if (options.constructionClass || options.inspector)
            return u"様式3-1 に --class、--inspector は使えません。"_s;
        const QString scopeName = options.scope.value_or(u"AllSections"_s);
        for (const auto &[name, scope] : departmentScopes()) {
            if (name == scopeName)
                return departmentRun(scope);
        }
        return u"様式3-1 の --scope は "_s + scopeNames(departmentScopes()).join(u" | "_s) +
               u" のどれかです: "_s + scopeName;
    }
    // Every other statistical form takes none of the scope options, and its run names only the
    // form key.
    if (options.scope || options.constructionClass || options.inspector)
        return u"様式"_s + options.form + u" に --scope、--class、--inspector は使えません。"_s;
    RunSpec run;
    run.formKey = options.form;
    return run;
}

// Writes the page to every file asked for; false after the first that could not be written.
bool writeFiles(const ReadyPage &ready, const Options &options) {
    // Every file is written with today's date from Clock. The first failure returns false and
    // keeps the files already written. Warnings are printed but do not count as failure.
    for (auto it = options.files.cbegin(); it != options.files.cend(); ++it) {
        const OutputResult result = writeReportFile(it.key(), ready.page, ready.rows, it.value(),
                                                    Clock::current().today(), ready.name);
        const QString kind = extensionOf(it.key()).toUpper();
        if (!result.ok()) {
            complain(kind + u" ファイルを書き込めません: "_s + shown(it.value()) + u'\n' +
                     result.error);
            return false;
        }
        for (const QString &warning : result.warnings)
            complain(warning);
        say(kind + u" を書き出しました: "_s + shown(it.value()));
    }
    return true;
}

// Uses NoProgress because there is no window to report progress to. The message names the run, the
// year, the report table the run rewrote and the number of rows read back.
int runStatistical(const RunSpec &run, Database &db, const Roster &roster, const Options &options) {
    NoProgress progress;
    RunContext context(db, options.year, roster, progress);
    TDat dat;
    const ReadyPage ready = statisticalPage(run, context, dat);
    say(u"%1 を集計しました（%2）: %3 に %4 行"_s
            .arg(run.nameParts().join(u' '), yearText(options.year), run.form().tableName)
            .arg(ready.rows.rowCount()));
    return writeFiles(ready, options) ? Console::Done : Console::Failed;
}

// The span of an analysis: --from and --to, each defaulting to the record's span ending in
// --year; the ranking of works takes --year alone. An error text for options that do not fit.
std::variant<YearSpan, QString> spanFor(const AnalysisDef &def, const Options &options) {
    // Analyses take none of the scope or register options.
    if (options.scope || options.constructionClass || options.inspector || options.month ||
        options.band || options.sort)
        return def.key +
               u" に --scope、--class、--inspector、--month、--band、--sort は使えません。"_s;
    const int year = options.year.toInt();
    // The ranking covers a single year, so its span is `--year` to `--year`.
    if (def.kind == AnalysisKind::TopWorks) {
        if (options.from || options.to)
            return u"top-works の年度は --year で指定してください。"_s;
        return YearSpan{year, year};
    }
    // `to` defaults to `--year`, and `from` defaults to the start of the record span ending at
    // `to`, whether `to` came from `--to` or from `--year`. With `--year 2024` alone the span is
    // recordSpanEnding(2024).from to 2024.
    const int to = int(options.to.value_or(year));
    const int from = int(options.from.value_or(recordSpanEnding(to).from));
    // Equal years are a one-year span; only a reversed span is refused.
    if (from > to)
        return u"--from の年度が --to の年度より後です: "_s + QString::number(from) + u" > "_s +
               QString::number(to);
    return YearSpan{from, to};
}

int runAnalysis(const AnalysisDef &def, const YearSpan &span, Database &db,
                const Options &options) {
    const ReadyPage ready = analysisPage(def, db, span);
    // The year text comes from the page's own caption for the analysis's year label, which
    // analysisPage has set by now.
    say(u"%1（%2）: %3 行"_s.arg(def.caption, ready.page.caption(def.yearLabel))
            .arg(ready.rows.rowCount()));
    return writeFiles(ready, options) ? Console::Done : Console::Failed;
}

int runRegister(const RegisterDef &def, Database &db, const Options &options) {
    // Absent choices become an empty inspector, month 0 and band 0, and the sort becomes 1.
    // registerPage turns month 0 into the month list's "全て" item.
    const RegisterChoice choice{options.inspector.value_or(QString()),
                                int(options.month.value_or(0)), int(options.band.value_or(0))};
    const ReadyPage ready =
        registerPage(def, db, options.year, choice, int(options.sort.value_or(1)));
    say(u"%1（%2）: %3 行"_s.arg(def.caption, yearText(options.year)).arg(ready.rows.rowCount()));
    return writeFiles(ready, options) ? Console::Done : Console::Failed;
}

} // namespace

int reportCommand(const QStringList &args) {
    // `kensa report --list`: the forms, one a line.
    if (args == QStringList{u"--list"_s}) {
        for (const QString &word : formWords())
            say(word);
        return Console::Done;
    }
    // Everything after "all" goes to reportAllCommand, which does its own parsing.
    if (!args.isEmpty() && args.first() == u"all"_s)
        return reportAllCommand(args.mid(1));
    Options options;
    if (const auto error = parse(args, options))
        return usageError(*error);
    // Parsing comes before this check, so errors in the options are reported before an unknown
    // FORM.
    if (!formWords().contains(options.form))
        return usageError(u"不明な様式です: "_s + options.form);

    // A form takes exactly one of three paths: analysis (analysisDef is set), register
    // (registerDef is set) or statistical (neither). Only the statistical path builds a RunSpec,
    // and only the analysis path builds a span.
    const RegisterDef *registerEntry = registerDef(options.form);
    const AnalysisDef *analysis = analysisDef(options.form);
    std::optional<RunSpec> run;
    std::optional<YearSpan> span;
    if (analysis) {
        auto chosen = spanFor(*analysis, options);
        if (const QString *error = std::get_if<QString>(&chosen))
            return usageError(*error);
        span = std::get<YearSpan>(chosen);
    } else if (options.from || options.to) {
        return usageError(u"--from、--to は contractor-record だけに使えます。"_s);
    } else if (registerEntry) {
        // Registers accept `--inspector`, `--month`, `--band` and `--sort`. The register options
        // were already refused for statistical forms in runFor.
        if (options.scope || options.constructionClass)
            return usageError(u"--scope、--class は収受簿関連には使えません。"_s);
    } else {
        auto chosen = runFor(options);
        if (const QString *error = std::get_if<QString>(&chosen))
            return usageError(*error);
        run = std::get<RunSpec>(chosen);
    }

    // The ledger file is checked before the output files, so an unusable ledger is reported even
    // when files already exist.
    if (const auto why = CommandLine::unopenable(options.db)) {
        complain(*why);
        return Console::Failed;
    }
    // Every file is checked before anything runs, so that a refusal changes nothing.
    if (const QStringList existing = existingFiles(options.files.values());
        !existing.isEmpty() && !options.force) {
        complain(existingFilesMessage(existing));
        return Console::Failed;
    }
    // An EngineError from opening, running or writing ends the command with Console::Failed. Files
    // written before it stay.
    try {
        Database db;
        db.open(options.db);
        // A file whose tables differ from the program's runs its forms, and is named.
        if (!db.readOnlyReason().isEmpty())
            Console::complain(db.readOnlyReason());
        // Registers and analyses read the ledger directly and need no roster.
        if (registerEntry)
            return runRegister(*registerEntry, db, options);
        if (analysis)
            return runAnalysis(*analysis, *span, db, options);
        // The roster of the year, read as the start-up reads it.
        Query temp(db);
        const Roster roster = readRoster(temp, options.year);
        // The inspector can be checked only here, with the file open and the year's roster read.
        // The first entry of roster.all.names is left out of the check, and a name not in the rest
        // is a usage error, code 2.
        if (!run->inspector.isEmpty() && !roster.all.names.mid(1).contains(run->inspector))
            return usageError(u"検査員 "_s + run->inspector + u" は "_s + yearText(options.year) +
                              u"の検査員にいません。"_s);
        return runStatistical(*run, db, roster, options);
    } catch (const EngineError &error) {
        complain(error.message());
        return Console::Failed;
    }
}
