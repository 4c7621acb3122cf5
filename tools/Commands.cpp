#include "Commands.h"

#include "Console.h"

#include "BenchCommand.h"
#include "DemoOffice.h"
#include "EngineError.h"
#include "FiscalCalendar.h"
#include "ImportCommand.h"
#include "ReportCommand.h"
#include "Schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>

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
    return lines.join(u'\n');
}

bool tooManyArguments(const QStringList &args, const QString &synopsis) {
    if (args.size() <= 1)
        return false;
    complain(u"引数が多すぎます: "_s + args.mid(1).join(u' '));
    complain(u"使い方: kensa "_s + synopsis);
    return true;
}

// DIR/DB.mdb, making DIR when it is missing; an empty text when DIR cannot be made.
QString ledgerPathIn(const QStringList &args) {
    const QString dir = args.isEmpty() ? u"."_s : args.first();
    if (!QDir().mkpath(dir)) {
        complain(u"フォルダを作成できません: "_s + shown(dir));
        return QString();
    }
    return QDir(dir).filePath(u"DB.mdb"_s);
}

// A new DIR/DB.mdb with every table (init, and the start of demo); an empty text, with the
// reason said, when it could not be made.
QString newLedgerFile(const QStringList &args, const QString &synopsis) {
    if (tooManyArguments(args, synopsis))
        return QString();
    const QString path = ledgerPathIn(args);
    if (path.isEmpty())
        return QString();
    try {
        createLedgerFile(path);
    } catch (const EngineError &error) {
        complain(error.message());
        return QString();
    }
    return path;
}

int initCommand(const QStringList &args) {
    const QString path = newLedgerFile(args, u"init [DIR]"_s);
    if (path.isEmpty())
        return args.size() > 1 ? Console::Usage : Console::Failed;
    say(u"データベースファイルを作成しました: "_s + shown(path));
    return Console::Done;
}

int demoCommand(const QStringList &args) {
    const QString path = newLedgerFile(args, u"demo [DIR]"_s);
    if (path.isEmpty())
        return args.size() > 1 ? Console::Usage : Console::Failed;
    const QDate today = QDate::currentDate();
    try {
        fillDemo(path, today);
    } catch (const EngineError &error) {
        // The file was made a moment ago by this command: an empty ledger is no demo.
        QFile::remove(path);
        complain(u"見本のデータを入れられませんでした: "_s + shown(path) + u'\n' + error.message());
        return Console::Failed;
    }
    const int year = fiscalYearOf(today);
    say(u"見本のデータを入れたデータベースファイルを作成しました: "_s + shown(path) +
        u"（%1年度・%2年度）"_s.arg(year - 1).arg(year));
    return Console::Done;
}

int upgradeCommand(const QStringList &args) {
    if (tooManyArguments(args, u"upgrade [DIR]"_s))
        return Console::Usage;
    const QString dir = args.isEmpty() ? u"."_s : args.first();
    const QString path = QDir(dir).filePath(u"DB.mdb"_s);
    if (!QFileInfo::exists(path)) {
        complain(u"データベースファイルが見つかりません: "_s + shown(path));
        return Console::Failed;
    }
    try {
        const QStringList added = upgradeLedgerFile(path);
        if (added.isEmpty())
            say(u"足りないものはありません: "_s + shown(path));
        for (const QString &index : added)
            say(u"索引を加えました: "_s + index);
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
        {u"init"_s, u"init [DIR]"_s, u"DIR/DB.mdb を作成します（すべての表と固定の行）"_s,
         &initCommand},
        {u"demo"_s, u"demo [DIR]"_s, u"DIR/DB.mdb を作成し、見本の事務所のデータを入れます"_s,
         &demoCommand},
        {u"report"_s, u"report FORM …"_s,
         u"様式を集計し、--pdf/--xlsx/--csv FILE に書き出します（FORM: 1-1 … 3-1、*-register；"
         u"all --out DIR: 年度の全帳票）"_s,
         &reportCommand},
        {u"upgrade"_s, u"upgrade [DIR]"_s,
         u"DIR/DB.mdb に足りない索引を加えます（行は変えません）"_s, &upgradeCommand},
        {u"bench"_s, u"bench [--quick] …"_s,
         u"見本の事務所で全様式を二通りに集計し、時間と一致を表示します"_s, &benchCommand},
        {u"import"_s, u"import LEGACY [DIR]"_s,
         u"以前のプログラムの Access ファイルを DIR/DB.mdb に移し、表ごとに照合します"
         u"（--list LEGACY: 表と行数を表示）"_s,
         &importLedgerCommand},
        {u"help"_s, u"help"_s, u"この説明を表示します"_s, &helpCommand},
    };
    return list;
}

} // namespace

int runCommand(const QStringList &args) {
    if (args.isEmpty() || args.first() == u"-h"_s || args.first() == u"--help"_s)
        return helpCommand({});
    for (const Subcommand &command : subcommands()) {
        if (command.name == args.first())
            return command.run(args.mid(1));
    }
    complain(u"不明なコマンドです: "_s + args.first());
    complain(usageText());
    return Console::Usage;
}
