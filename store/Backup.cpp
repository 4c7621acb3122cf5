#include "Backup.h"

#include "Database.h"
#include "EngineError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

using namespace Qt::Literals::StringLiterals;

BackupOutcome backupLedgerFile(const QString &source, const QString &target) {
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return BackupOutcome::TargetExists;
    // An empty file of a fresh name: the engine copies into it. The name's holder is gone
    // before the copy is renamed (Windows renames no file that is still open).
    QString copyName;
    {
        QTemporaryFile copy(target + u".XXXXXX"_s);
        if (!copy.open())
            throw EngineError(copy.errorString());
        copy.setAutoRemove(false);
        copyName = copy.fileName();
    }
    try {
        Database db;
        db.open(source);
        db.dialect().snapshot(db, copyName);
    } catch (...) {
        QFile::remove(copyName);
        throw;
    }
    // QFile::rename refuses an existing target; the copy then goes away.
    if (!QFile::rename(copyName, target)) {
        QFile::remove(copyName);
        if (QFileInfo::exists(target))
            return BackupOutcome::TargetExists;
        throw EngineError(u"ファイル名を変更できません。"_s);
    }
    // The copy is readable as the ledger is (the temporary began as the owner's alone); a
    // server's copy as a new file of the folder.
    const QFileInfo ledger(source);
    QFile::setPermissions(target, ledger.isFile() ? ledger.permissions()
                                                  : QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ReadGroup | QFile::ReadOther);
    return BackupOutcome::Made;
}
