/*
 * Decides where a working folder's ledger lives from kensa.ini and DB.mdb, returning either a
 * location or a message for the clerk.
 */
#include "LedgerLocation.h"

#include "Dialect.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

LedgerLocation ledgerLocationIn(const QString &folder) {
    const QDir dir(folder);
    const QString file = dir.filePath(u"DB.mdb"_s);
    const QString ini = dir.filePath(ServerSettingsFile);
    LedgerLocation where;
    // Without kensa.ini the folder's DB.mdb path is returned even when no such file exists;
    // opening it is left to the caller.
    if (!QFileInfo::exists(ini)) {
        where.location = file;
        return where;
    }
    QSettings settings(ini, QSettings::IniFormat);
    const QString url = settings.value(u"database/url"_s).toString().trimmed();
    if (url.isEmpty()) {
        where.error = u"kensa.ini の [database] に url がありません: "_s +
                      QDir::toNativeSeparators(QFileInfo(ini).absoluteFilePath());
        return where;
    }
    const QUrl parsed(url);
    // The path must be longer than "/": "/kensa" names a database, while a bare "/" names none.
    if (!Dialect::isServerLocation(url) || !parsed.isValid() || parsed.host().isEmpty() ||
        parsed.path().size() < 2) {
        where.error = u"kensa.ini の url はサーバのデータベースのアドレス"
                      u"（postgresql://利用者@サーバ:ポート/データベース）ではありません: "_s +
                      url;
        return where;
    }
    // The message shows the url with its password removed, so the password is not echoed back.
    if (!parsed.password().isEmpty()) {
        where.error = u"kensa.ini の url にパスワードを書かないでください。"
                      u"パスワードはパスワードファイル（.pgpass）か PGPASSWORD に置きます: "_s +
                      parsed.toString(QUrl::RemovePassword);
        return where;
    }
    // Checked last, so a kensa.ini with an unusable url gets its own message even when DB.mdb is
    // also there.
    if (QFileInfo::exists(file)) {
        where.error = u"DB.mdb とサーバのデータベースを指す kensa.ini の両方があります。"
                      u"どちらか一方だけにしてください。\r\r"_s +
                      QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()) + u"\r"_s +
                      QDir::toNativeSeparators(QFileInfo(ini).absoluteFilePath()) + u"（"_s + url +
                      u"）"_s;
        return where;
    }
    where.location = url;
    where.server = true;
    return where;
}
