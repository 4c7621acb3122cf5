/*
 * Reads a command's words into option values and plain words, checked against one table of every
 * option, then turns chosen values into checked results: a bounded whole number, a fiscal year, a
 * ledger location, or the reason a ledger cannot be opened. Each parse clears what the previous
 * one stored, and has, value, words and the helpers that read options only see what the last parse
 * kept, so parse must run first.
 */
#include "CommandLine.h"

#include "Clock.h"
#include "Console.h"
#include "Dialect.h"
#include "FiscalCalendar.h"
#include "LedgerLocation.h"
#include "LegacyFile.h"
#include "SqlText.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every option of the companion: its name and whether a value follows it.
struct OptionDef {
    QString name;
    bool takesValue;
};

// Built once on first call; optionNamed hands out pointers into this static list, which stay valid
// for the whole run.
const QList<OptionDef> &optionTable() {
    static const QList<OptionDef> table{
        // the ledger and the year
        {u"--db"_s, true},
        {u"--year"_s, true},
        // files written, and their replacement
        {u"--pdf"_s, true},
        {u"--xlsx"_s, true},
        {u"--csv"_s, true},
        {u"--out"_s, true},
        {u"--formats"_s, true},
        {u"--force"_s, false},
        // the choices of a run or a register
        {u"--scope"_s, true},
        {u"--class"_s, true},
        {u"--inspector"_s, true},
        {u"--month"_s, true},
        {u"--band"_s, true},
        {u"--sort"_s, true},
        // the span of the contractor record
        {u"--from"_s, true},
        {u"--to"_s, true},
        // the history of changes
        {u"--case"_s, true},
        {u"--since"_s, true},
        // the benchmark office
        {u"--years"_s, true},
        {u"--cases-per-year"_s, true},
        {u"--inspectors"_s, true},
        {u"--sections"_s, true},
        {u"--seed"_s, true},
        {u"--quick"_s, false},
        {u"--office"_s, true},
        {u"--search"_s, true},
        {u"--writes"_s, true},
        // listing instead of doing
        {u"--list"_s, false},
    };
    return table;
}

const OptionDef *optionNamed(const QString &name) {
    for (const OptionDef &def : optionTable()) {
        if (def.name == name)
            return &def;
    }
    return nullptr;
}

} // namespace

std::optional<QString> CommandLine::parse(const QStringList &args, const QStringList &options,
                                          int maxWords) {
    m_values.clear();
    m_words.clear();
    for (int i = 0; i < args.size(); ++i) {
        const QString &word = args.at(i);
        if (!word.startsWith(u"--"_s)) {
            // The first plain word beyond maxWords fails the parse, so a maxWords of 0 rejects any
            // plain word.
            if (m_words.size() >= maxWords)
                return u"引数が多すぎます: "_s + word;
            m_words << word;
            continue;
        }
        // A name must be both in the command's list and in this table; one listed by the command
        // but absent here is still reported as unknown.
        const OptionDef *def = options.contains(word) ? optionNamed(word) : nullptr;
        if (!def)
            return u"不明なオプションです: "_s + word;
        // A repeat is refused for flags as well as valued options, before any value is read.
        if (m_values.contains(word))
            return word + u" が二度指定されています。"_s;
        if (!def->takesValue) {
            m_values.insert(word, QString());
            continue;
        }
        // The next word is taken as the value as it stands, even one starting with "--": "--db
        // --year" gives --db the value "--year".
        if (i + 1 >= args.size())
            return word + u" の値がありません。"_s;
        m_values.insert(word, args.at(++i));
    }
    return std::nullopt;
}

std::optional<qint64> CommandLine::numberIn(const QString &text, qint64 low, qint64 high) {
    if (!SqlText::isWholeNumber(text))
        return std::nullopt;
    bool ok = false;
    // isWholeNumber has already checked the form; the ok flag still catches overflow, so a
    // twenty-digit number yields nothing rather than a wrapped value.
    const qint64 n = SqlText::trimBlanks(text).toLongLong(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

std::optional<QString> CommandLine::fiscalYear(QString &year) const {
    const QString text =
        value(u"--year"_s, QString::number(fiscalYearOf(Clock::current().today())));
    // For example " 2024 " is stored as "2024", while "1988" or "20x4" returns the error text.
    const auto n = numberIn(text, 1989, 9999);
    if (!n)
        return u"--year には西暦の年度を指定してください: "_s + text;
    year = QString::number(*n);
    return std::nullopt;
}

std::optional<QString> CommandLine::number(const QString &option, qint64 low, qint64 high,
                                           std::optional<qint64> &number) const {
    // With the option absent the caller's preset value in number is kept, so it can act as a
    // default.
    if (!has(option))
        return std::nullopt;
    number = numberIn(value(option), low, high);
    if (!number)
        return u"%1 には %2 から %3 の数を指定してください: %4"_s.arg(option)
            .arg(low)
            .arg(high)
            .arg(value(option));
    return std::nullopt;
}

std::optional<QString> CommandLine::ledger(QString &location) const {
    if (has(u"--db"_s)) {
        location = value(u"--db"_s);
        // An empty --db value is an error rather than a fall back to the working folder's ledger.
        if (location.isEmpty())
            return u"--db にデータベースファイルかサーバのアドレスを指定してください。"_s;
        return std::nullopt;
    }
    const LedgerLocation where = ledgerLocationIn(QDir::currentPath());
    if (!where.error.isEmpty())
        return where.error;
    location = where.location;
    return std::nullopt;
}

std::optional<QString> CommandLine::unopenable(const QString &location) {
    if (Dialect::isServerLocation(location))
        return std::nullopt;
    if (!QFileInfo::exists(location))
        return u"データベースファイルが見つかりません: "_s + Console::shown(location);
    // An existing file of the old program gets its own message instead of being opened.
    if (isAccessFile(location))
        return legacyFileMessage(location);
    return std::nullopt;
}
