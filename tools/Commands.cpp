#include "Commands.h"

#include "Console.h"

#include "Backup.h"
#include "BenchCommand.h"
#include "CaseSearch.h"
#include "CommandLine.h"
#include "DemoOffice.h"
#include "Dialect.h"
#include "EngineError.h"
#include "FiscalCalendar.h"
#include "History.h"
#include "ImportCommand.h"
#include "ImportSummary.h"
#include "LedgerFileSource.h"
#include "LedgerLocation.h"
#include "LegacyChild.h"
#include "LegacyImport.h"
#include "ReportCommand.h"
#include "Schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

using Console::complain;
using Console::say;
using Console::shown;

struct Subcommand {
    QString name;
    QString synopsis; // as shown in the usage, e.g. "init [DIR]"
    QString summary;
    int (*run)(const QStringList &args); // the words after the subcommand's name
};

const QList<Subcommand> &subcommands();

QString usageText() {
    QStringList lines{u"使い方: kensa <コマンド> [引数]"_s, QString()};
    qsizetype width = 0;
    for (const Subcommand &command : subcommands())
        width = std::max(width, command.synopsis.size() + 1);
    for (const Subcommand &command : subcommands())
        lines.append(u"  "_s + command.synopsis.leftJustified(width) + command.summary);
    lines.append(QString());
    lines.append(u"DIR を省くと今のフォルダです。既にある DB.mdb は上書きしません。"_s);
    lines.append(u"--db: データベースファイルか、サーバのデータベースのアドレス"
                 u"（postgresql://利用者@サーバ:ポート/データベース）。"_s);
    lines.append(u"省くと今のフォルダの DB.mdb（kensa.ini があればそのサーバ）です。"_s);
    return lines.join(u'\n');
}

// The ledger a command that makes or changes one works on: --db (a file path or a server
// address), or the ledger of DIR (the working folder when not given): a new DIR/DB.mdb
// when `creating` (DIR made when missing), DIR's ledger otherwise (DB.mdb, or the server
// database its kensa.ini names). An empty text, with the reason said, when the arguments
// are wrong, DIR cannot be made or names no ledger.
QString targetLedger(const QStringList &args, const QString &synopsis, bool creating,
                     int &exitCode) {
    CommandLine line;
    QString location;
    auto error = line.parse(args, {u"--db"_s}, 1);
    if (!error && line.has(u"--db"_s))
        error = line.words().isEmpty() ? line.ledger(location)
                                       : std::optional(u"DIR と --db は一緒に使えません。"_s);
    if (error) {
        complain(*error);
        complain(u"使い方: kensa "_s + synopsis);
        exitCode = Console::Usage;
        return QString();
    }
    exitCode = Console::Failed;
    if (line.has(u"--db"_s))
        return location;
    const QString dir = line.words().value(0, u"."_s);
    if (!creating) {
        const LedgerLocation where = ledgerLocationIn(dir);
        if (!where.error.isEmpty())
            complain(where.error);
        return where.location;
    }
    if (!QDir().mkpath(dir)) {
        complain(u"フォルダを作成できません: "_s + shown(dir));
        return QString();
    }
    return QDir(dir).filePath(u"DB.mdb"_s);
}

// The ledger as the messages name it: a file's full path, a server's address.
QString shownLedger(const QString &location) {
    return Dialect::forLocation(location)->shownLocation(location);
}

// A new ledger with every table (init, and the start of demo); an empty text, with the
// reason said, when it could not be made.
QString newLedger(const QStringList &args, const QString &synopsis, int &exitCode) {
    const QString location = targetLedger(args, synopsis, true, exitCode);
    if (location.isEmpty())
        return QString();
    try {
        createLedgerFile(location);
    } catch (const EngineError &error) {
        complain(error.message());
        return QString();
    }
    return location;
}

int initCommand(const QStringList &args) {
    int exitCode = Console::Done;
    const QString location = newLedger(args, u"init [DIR | --db URI]"_s, exitCode);
    if (location.isEmpty())
        return exitCode;
    say((Dialect::isServerLocation(location) ? u"サーバのデータベースに表を作成しました: "_s
                                             : u"データベースファイルを作成しました: "_s) +
        shownLedger(location));
    return Console::Done;
}

int demoCommand(const QStringList &args) {
    int exitCode = Console::Done;
    const QString location = newLedger(args, u"demo [DIR | --db URI]"_s, exitCode);
    if (location.isEmpty())
        return exitCode;
    const QDate today = QDate::currentDate();
    try {
        fillDemo(location, today);
    } catch (const EngineError &error) {
        // The ledger was made a moment ago by this command: an empty ledger is no demo.
        Dialect::forLocation(location)->discardLocation(location);
        complain(u"見本のデータを入れられませんでした: "_s + shownLedger(location) + u'\n' +
                 error.message());
        return Console::Failed;
    }
    const int year = fiscalYearOf(today);
    say(u"見本のデータを入れたデータベースを作成しました: "_s + shownLedger(location) +
        u"（%1年度・%2年度）"_s.arg(year - 1).arg(year));
    return Console::Done;
}

// A ledger file whose tables differ from the program's definition, written anew by that
// definition the way an old Access file is brought over: every value converted and checked,
// the figures compared, the old file kept under another name.
int rebuildLedgerFile(const QString &location, const QStringList &differences) {
    if (QFileInfo(location).fileName() != u"DB.mdb"_s) {
        complain(u"作り直せるのは DB.mdb という名前のファイルだけです: "_s + shown(location));
        return Console::Failed;
    }
    say(u"このプログラムの定義と違うところ:"_s);
    for (const QString &d : differences)
        say(u"  "_s + d);
    ImportOutcome out;
    {
        LedgerFileSource source(location);
        out = importLedger(source, location, QFileInfo(location).absolutePath());
    }
    for (const QString &line : summaryLines(out))
        say(line);
    if (!out.agreed) {
        complain(u"元のファイルと作り直したファイルで合わない数があります。"_s
                 u"ファイルは元のままです。"_s);
        return Console::Failed;
    }
    say(u"このプログラムの定義で作り直しました: "_s + shown(out.ledgerPath));
    say(u"元のファイルは名前を変えて残しました: "_s + shown(out.keptLegacyPath));
    return Console::Done;
}

int upgradeCommand(const QStringList &args) {
    int exitCode = Console::Done;
    const QString location = targetLedger(args, u"upgrade [DIR | --db URI]"_s, false, exitCode);
    if (location.isEmpty())
        return exitCode;
    if (const auto why = CommandLine::unopenable(location)) {
        complain(*why);
        return Console::Failed;
    }
    try {
        if (!Dialect::isServerLocation(location)) {
            QStringList differences;
            {
                Database db;
                db.open(location);
                differences = Schema::definitionDifferences(db);
            }
            if (!differences.isEmpty())
                return rebuildLedgerFile(location, differences);
        }
        const QStringList added = upgradeLedgerFile(location);
        if (added.isEmpty())
            say(u"足りないものはありません: "_s + shownLedger(location));
        for (const QString &index : added)
            say(u"索引を加えました: "_s + index);
    } catch (const EngineError &error) {
        complain(error.message());
        return Console::Failed;
    }
    return Console::Done;
}

// The ledger (--db, or the working folder's) of a command whose other arguments were read
// with `error`: the exit code, with the reason said, when they are wrong or the ledger cannot
// be opened as it is.
std::optional<int> openableLedger(std::optional<QString> error, const QString &synopsis,
                                  const CommandLine &line, QString &location);

// The words and the ledger (--db, or the working folder's) of a command that reads an
// existing ledger and needs at least one word: the exit code, with the reason said, when the
// arguments are wrong or the ledger cannot be opened as it is.
std::optional<int> ledgerAndWords(const QStringList &args, const QString &synopsis, int maxWords,
                                  const QString &noWords, CommandLine &line, QString &location) {
    auto error = line.parse(args, {u"--db"_s}, maxWords);
    if (!error && line.words().isEmpty())
        error = noWords;
    return openableLedger(error, synopsis, line, location);
}

std::optional<int> openableLedger(std::optional<QString> error, const QString &synopsis,
                                  const CommandLine &line, QString &location) {
    if (!error)
        error = line.ledger(location);
    if (error) {
        complain(*error);
        complain(u"使い方: kensa "_s + synopsis);
        return Console::Usage;
    }
    if (const auto why = CommandLine::unopenable(location)) {
        complain(*why);
        return Console::Failed;
    }
    return std::nullopt;
}

int backupCommand(const QStringList &args) {
    CommandLine line;
    QString location;
    if (const auto exitCode =
            ledgerAndWords(args, u"backup [--db URI] OUT.mdb"_s, 1,
                           u"書き出すファイル OUT.mdb を指定してください。"_s, line, location))
        return *exitCode;
    const QString target = line.word(0);
    try {
        if (backupLedgerFile(location, target) == BackupOutcome::TargetExists) {
            complain(u"ファイルが既にあります: "_s + shown(target));
            return Console::Failed;
        }
    } catch (const EngineError &error) {
        complain(u"バックアップを作成できませんでした: "_s + shown(target) + u'\n' +
                 error.message());
        return Console::Failed;
    }
    say(u"バックアップを作成しました: "_s + shown(target) + u"（"_s + shownLedger(location) +
        u" から）"_s);
    return Console::Done;
}

// The cases of every fiscal year in which all the words stand, newest first: the list the
// desktop program's search shows.
int searchCommand(const QStringList &args) {
    CommandLine line;
    QString location;
    if (const auto exitCode = ledgerAndWords(args, u"search WORDS… [--db URI]"_s, 100,
                                             u"探す語を指定してください。"_s, line, location))
        return *exitCode;
    try {
        Database db;
        db.open(location);
        const CaseSearch::Result found = CaseSearch::find(db, line.words().join(u' '), 1000);
        if (found.words.isEmpty()) {
            complain(u"探す語がありません。"_s);
            return Console::Usage;
        }
        say(u"年度\t受付番号\t工事名\t請負業者名\t検査員\t合格日\t状態"_s);
        for (const CaseSearch::Hit &h : found.hits)
            say(QStringList{QString::number(h.fiscalYear), h.receiptNumber, h.name, h.contractor,
                            h.inspector, h.passDate, h.state}
                    .join(u'\t'));
        if (found.total > found.hits.size())
            say(u"%1 件（新しい順に %2 件を表示）"_s.arg(found.total).arg(found.hits.size()));
        else
            say(u"%1 件"_s.arg(found.total));
    } catch (const EngineError &error) {
        complain(error.message());
        return Console::Failed;
    }
    return Console::Done;
}

// The history of changes, newest first: of every table, or of one case; from a day on.
int historyCommand(const QStringList &args) {
    const QString synopsis = u"history [--case ID] [--since YYYY-MM-DD] [--db URI]"_s;
    CommandLine line;
    QString location;
    std::optional<qint64> caseId;
    QDate since;
    auto error = line.parse(args, {u"--case"_s, u"--since"_s, u"--db"_s}, 0);
    if (!error)
        error = line.number(u"--case"_s, 1, std::numeric_limits<qint64>::max(), caseId);
    if (!error && line.has(u"--since"_s)) {
        since = QDate::fromString(line.value(u"--since"_s), u"yyyy-MM-dd"_s);
        if (!since.isValid())
            error =
                u"--since は YYYY-MM-DD の日付で指定してください: "_s + line.value(u"--since"_s);
    }
    if (const auto exitCode = openableLedger(error, synopsis, line, location))
        return *exitCode;
    try {
        Database db;
        db.open(location);
        const QList<History::Entry> entries = History::entries(db, caseId, since);
        say(u"日時\t担当者\t操作\t表\tID\t変更"_s);
        for (const History::Entry &e : entries)
            say(QStringList{e.when, e.clerk, e.operation, e.table, QString::number(e.rowId),
                            QString(History::changesText(e)).replace(u'\n', u' ')}
                    .join(u'\t'));
        say(u"%1 件"_s.arg(entries.size()));
    } catch (const EngineError &error) {
        complain(error.message());
        return Console::Failed;
    }
    return Console::Done;
}

int helpCommand(const QStringList &) {
    say(usageText());
    return Console::Done;
}

const QList<Subcommand> &subcommands() {
    static const QList<Subcommand> list{
        {u"init"_s, u"init [DIR | --db URI]"_s,
         u"DIR/DB.mdb（または空のサーバのデータベース）にすべての表と固定の行を作成します"_s,
         &initCommand},
        {u"demo"_s, u"demo [DIR | --db URI]"_s,
         u"init と同じく作成し、見本の事務所のデータを入れます"_s, &demoCommand},
        {u"report"_s, u"report FORM …"_s,
         u"様式を集計し、--pdf/--xlsx/--csv FILE に書き出します（FORM: 1-1 … 3-1、*-register；"
         u"all --out DIR: 年度の全帳票）"_s,
         &reportCommand},
        {u"upgrade"_s, u"upgrade [DIR | --db URI]"_s,
         u"DIR/DB.mdb に足りない索引を加えます（行は変えません）。表の定義が違うファイルは、"
         u"値を確かめながら定義どおりに作り直します"_s,
         &upgradeCommand},
        {u"backup"_s, u"backup [--db URI] OUT.mdb"_s,
         u"台帳の一貫した写しを新しいファイル OUT.mdb に書き出します"_s, &backupCommand},
        {u"bench"_s, u"bench [--quick] …"_s,
         u"見本の事務所で全様式を二通りに集計し、時間と一致を表示します"_s, &benchCommand},
        {u"import"_s, u"import LEGACY [DIR | --db URI]"_s,
         u"以前のプログラムの Access ファイルを DIR/DB.mdb に移し、表ごとに照合します"
         u"（--list LEGACY: 表と行数を表示）"_s,
         &importLedgerCommand},
        {u"search"_s, u"search WORDS… [--db URI]"_s,
         u"すべての年度から、語をすべて含む工事を探して新しい順に表示します（工事名・請負業者名・"
         u"受付番号・発送番号・工事番号・担当課・監督員・検査員）"_s,
         &searchCommand},
        {u"history"_s, u"history [--case ID] [--since YYYY-MM-DD] [--db URI]"_s,
         u"台帳と設定の変更の履歴（いつ、だれが、何を、どの値からどの値へ）を新しい順に表示します"_s,
         &historyCommand},
        {u"help"_s, u"help"_s, u"この説明を表示します"_s, &helpCommand},
    };
    return list;
}

} // namespace

int runCommand(const QStringList &args) {
    if (args.isEmpty() || args.first() == u"-h"_s || args.first() == u"--help"_s)
        return helpCommand({});
    // The child an import reads the old file in; not a command for the clerk.
    if (args.first() == LegacyChild::ChildCommand)
        return LegacyChild::runChild(args.mid(1));
    for (const Subcommand &command : subcommands()) {
        if (command.name == args.first())
            return command.run(args.mid(1));
    }
    complain(u"不明なコマンドです: "_s + args.first());
    complain(usageText());
    return Console::Usage;
}
