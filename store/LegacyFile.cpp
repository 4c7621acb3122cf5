/*
 * Recognises a ledger file still in the old Access format and builds the message shown for it.
 * isAccessFile looks only at the signature that follows the first four bytes. holdsLedgerTables
 * scans the whole file for the ledger table's name. legacyFileMessage uses that scan to choose
 * between two messages: a not-a-ledger message, or one that names the folder and ends with the
 * command from legacyImportCommand.
 */
#include "LegacyFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

bool isAccessFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Four bytes precede the 15-character signature, so 19 bytes are read. A shorter file is
    // refused before any comparison.
    const QByteArray head = file.read(19);
    return head.size() == 19 &&
           (head.mid(4) == "Standard Jet DB" || head.mid(4) == "Standard ACE DB");
}

namespace {
// A path as the clerk types it into a command: native separators, in quotes when it holds
// a blank.
QString commandWord(const QString &path) {
    const QString native = QDir::toNativeSeparators(path);
    return native.contains(u' ') ? u'"' + native + u'"' : native;
}
} // namespace

QString legacyImportCommand(const QString &path) {
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    // QFileInfo equality compares the two folders as files, so the short command is used only for
    // a file named exactly DB.mdb in the current folder; any other file gets its full path and its
    // folder written out.
    if (file.fileName() == u"DB.mdb"_s && QFileInfo(folder) == QFileInfo(QDir::currentPath()))
        return u"kensa import DB.mdb"_s;
    return u"kensa import "_s + commandWord(file.absoluteFilePath()) + u' ' + commandWord(folder);
}

bool holdsLedgerTables(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // "工事検査台帳" in UTF-16LE and in CP932.
    static const QByteArray wide = QByteArray::fromHex("e55d8b4e1c69fb67f053335e");
    static const QByteArray narrow = QByteArray::fromHex("8d488e968c9f8db891e492a0");
    constexpr qint64 Chunk = 1 << 20;
    QByteArray carry;
    while (!file.atEnd()) {
        const QByteArray block = carry + file.read(Chunk);
        if (block.contains(wide) || block.contains(narrow))
            return true;
        // The kept tail, one byte shorter than the UTF-16 name, goes in front of the next chunk,
        // so a name split across two reads is still found.
        carry = block.right(wide.size() - 1);
        if (file.error() != QFileDevice::NoError)
            return false;
    }
    return false;
}

QString legacyFileMessage(const QString &path) {
    const QFileInfo file(path);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    const QString name = QDir::toNativeSeparators(file.absoluteFilePath());
    if (!holdsLedgerTables(path))
        return u"このファイルは Access のデータベースですが、工事検査台帳のファイルではありません"_s
               u"（台帳の表がありません）。このプログラムでは開けません:\n"_s +
               name + u"\n台帳の DB.mdb があるフォルダで開いてください。"_s;
    return file.fileName() +
           u" は、以前のプログラムの形式（Access のデータベース）のままです。"_s
           u"このプログラムでは開けません。\nフォルダ:\n"_s +
           folder +
           u"\nこのフォルダで次のコマンドを実行すると、新しい形式に移せます"_s
           u"（元のファイルは名前を変えて残ります）:\n"_s +
           legacyImportCommand(path);
}
