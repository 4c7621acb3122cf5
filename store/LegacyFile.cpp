#include "LegacyFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

bool isAccessFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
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
    if (file.fileName() == u"DB.mdb"_s && QFileInfo(folder) == QFileInfo(QDir::currentPath()))
        return u"kensa import DB.mdb"_s;
    return u"kensa import "_s + commandWord(file.absoluteFilePath()) + u' ' + commandWord(folder);
}

QString legacyFileMessage(const QString &path) {
    const QFileInfo file(path);
    const bool here = legacyImportCommand(path) == u"kensa import DB.mdb"_s;
    const QString name = here ? u"DB.mdb"_s : QDir::toNativeSeparators(file.absoluteFilePath());
    return name +
           u" は以前のプログラムの形式（Access のデータベース）のままです。"_s
           u"このプログラムでは開けません。\n"_s +
           (here ? u"このフォルダで次のコマンドを実行すると、新しい形式に移せます"_s
                 : u"次のコマンドを実行すると、新しい形式に移せます"_s) +
           u"（元のファイルは残ります）:\n"_s + legacyImportCommand(path);
}
