// `kensa import`: the old program's Access file brought over into this program's DB.mdb.
// The work is done by the legacy library; this file reads the arguments and prints what
// was found and what was compared.
#include "ImportCommand.h"

#include "CommandLine.h"
#include "Console.h"
#include "Dialect.h"
#include "EngineError.h"
#include "ImportSummary.h"
#include "LedgerFileSource.h"
#include "LegacyChild.h"
#include "LegacyFile.h"
#include "LegacyImport.h"
#include "MdbReader.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

using Console::complain;
using Console::say;
using Console::shown;

// The first form gets its "kensa " from usageError; the two later forms carry their own, indented
// so they line up beneath it on stderr.
const QString Synopsis = u"import LEGACY [DIR]\n       kensa import FILE --db URI"
                         u"\n       kensa import --list LEGACY"_s;

// Only Jet 3 also names its text encoding; any format name other than "Jet 3" or "Jet 4" is
// labelled as Access 2007 or later.
QString formatLabel(const LegacyChild &reader) {
    const QString format = reader.formatName();
    if (format == u"Jet 3"_s)
        return format + u"（Access 97、文字コード "_s + reader.textEncoding() + u"）"_s;
    if (format == u"Jet 4"_s)
        return format + u"（Access 2000–2003）"_s;
    return format + u"（Access 2007 以降）"_s;
}

// The message comes first, then the synopsis, both on stderr; Console::Usage is the "wrong
// arguments" exit code.
int usageError(const QString &message) {
    complain(message);
    complain(u"使い方: kensa "_s + Synopsis);
    return Console::Usage;
}

// Refuses, with the reason on stderr, a LEGACY that is missing or no Access file.
bool readable(const QString &legacy) {
    // The checks run in order, so the first failing one is the only reason printed: not a file,
    // then not an Access file, then Access reading unavailable on this machine.
    if (!QFileInfo(legacy).isFile()) {
        complain(u"ファイルが見つかりません: "_s + shown(legacy));
        return false;
    }
    if (!isAccessFile(legacy)) {
        complain(u"Access のファイルではありません: "_s + shown(legacy) +
                 u"\nこのプログラムの DB.mdb はそのまま使えます。移す必要はありません。"_s);
        return false;
    }
    // An empty reason means Access files can be read here.
    if (const QString why = accessReadingUnavailable(); !why.isEmpty()) {
        complain(why);
        return false;
    }
    return true;
}

int listLegacy(const QString &legacy) {
    if (!readable(legacy))
        return Console::Failed;
    LegacyChild reader(legacy);
    say(u"ファイル: "_s + shown(legacy));
    say(u"形式: "_s + formatLabel(reader));
    // Each table's rows are counted by reading every row through the callback, so a listing reads
    // the whole file once.
    QList<QPair<QString, qint64>> tableRows;
    for (const QString &name : reader.tableNames()) {
        qint64 rows = 0;
        reader.readRows(name, [&](const QVariantList &) { ++rows; });
        tableRows.append({name, rows});
    }
    // listingLines turns the row counts together with the import plan into the lines shown.
    for (const QString &line : listingLines(tableRows, planImport(reader)))
        say(line);
    return Console::Done;
}

// FILE (an old Access file or this program's DB.mdb) into the empty server database.
int runServerImport(const QString &file, const QString &location) {
    if (!QFileInfo(file).isFile()) {
        complain(u"ファイルが見つかりません: "_s + shown(file));
        return Console::Failed;
    }
    // Either reader is held as a LegacySource, so importLedgerToServer takes both; the Access test
    // comes before the DB.mdb test.
    std::unique_ptr<LegacySource> source;
    if (isAccessFile(file)) {
        if (const QString why = accessReadingUnavailable(); !why.isEmpty()) {
            complain(why);
            return Console::Failed;
        }
        auto reader = std::make_unique<LegacyChild>(file);
        say(u"元のファイル: "_s + shown(file));
        say(u"形式: "_s + formatLabel(*reader));
        source = std::move(reader);
    } else if (isLedgerFile(file)) {
        source = std::make_unique<LedgerFileSource>(file);
        say(u"元のファイル: "_s + shown(file));
        say(u"形式: "_s + source->formatName());
    } else {
        complain(u"Access のファイルでも、このプログラムの DB.mdb でもありません: "_s +
                 shown(file));
        return Console::Failed;
    }
    const ImportOutcome out = importLedgerToServer(*source, location);
    for (const QString &line : summaryLines(out))
        say(line);
    // The summary has already been printed, so the counts that disagree are on stdout before the
    // refusal.
    if (!out.agreed) {
        complain(u"元のファイルとサーバのデータベースで合わない数があります。"_s
                 u"サーバのデータベースには何も書き込んでいません。"_s);
        return Console::Failed;
    }
    say(u"サーバのデータベースに移しました: "_s + out.ledgerPath);
    say(u"元のファイルはそのままです: "_s + shown(file));
    return Console::Done;
}

int runImport(const QString &legacy, const QString &dir) {
    if (!readable(legacy))
        return Console::Failed;
    LegacyChild reader(legacy);
    say(u"元のファイル: "_s + shown(legacy));
    say(u"形式: "_s + formatLabel(reader));
    const ImportOutcome out = importLedger(reader, legacy, dir);
    for (const QString &line : summaryLines(out))
        say(line);
    if (!out.agreed) {
        complain(u"元のファイルと新しいファイルで合わない数があります。"_s
                 u"DB.mdb は作成しませんでした。フォルダは元のままです。"_s);
        return Console::Failed;
    }
    say(u"DB.mdb を作成しました: "_s + shown(out.ledgerPath));
    // An empty kept path means the old file was left under its own name; otherwise it now lives at
    // keptLegacyPath.
    if (out.keptLegacyPath.isEmpty())
        say(u"元のファイルはそのままです: "_s + shown(legacy));
    else
        say(u"元のファイルは名前を変えて残しました: "_s + shown(out.keptLegacyPath));
    return Console::Done;
}

} // namespace

int importLedgerCommand(const QStringList &args) {
    CommandLine line;
    // The options are looked for before parsing because they set how many plain words are allowed:
    // one with --list or --db, two (LEGACY and DIR) without. For example, "import old.mdb out"
    // gives the words old.mdb and out.
    const bool list = args.contains(u"--list"_s);
    const bool server = args.contains(u"--db"_s);
    if (auto error = line.parse(args, {u"--list"_s, u"--db"_s}, list || server ? 1 : 2))
        return usageError(*error);
    const QStringList &words = line.words();
    if (words.isEmpty())
        return usageError(u"LEGACY（以前のプログラムの Access ファイル）を指定してください。"_s);
    // The clash is only reported after parsing succeeds, so an extra word is reported first.
    if (list && server)
        return usageError(u"--list と --db は一緒に使えません。"_s);
    // A --db value that is not a server address is refused here, before any file is touched, with
    // the hint that a file target is given as DIR.
    if (server && !Dialect::isServerLocation(line.value(u"--db"_s)))
        return usageError(u"--db にはサーバのデータベースのアドレス"
                          u"（postgresql://利用者@サーバ:ポート/データベース）を指定してください。"
                          u"ファイルに移すときは DIR を指定します。"_s);
    // Only EngineError is caught; it becomes its message on stderr and the Failed code, whichever
    // of the three forms threw it.
    try {
        if (list)
            return listLegacy(words.first());
        if (server)
            return runServerImport(words.first(), line.value(u"--db"_s));
        // Without a DIR the second word defaults to ".", the current folder.
        return runImport(words.first(), words.value(1, u"."_s));
    } catch (const EngineError &error) {
        complain(error.message());
        return Console::Failed;
    }
}
