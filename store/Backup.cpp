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
    // An empty file of a fresh name: the engine copies into it.
    QTemporaryFile copy(target + u".XXXXXX"_s);
    if (!copy.open())
        throw EngineError(copy.errorString());
    const QString copyName = copy.fileName();
    copy.close();
    {
        Database db;
        db.open(source);
        db.dialect().snapshot(db, copyName);
    }
    // QFile::rename refuses an existing target; the temporary file then goes away.
    if (!QFile::rename(copyName, target)) {
        if (QFileInfo::exists(target))
            return BackupOutcome::TargetExists;
        throw EngineError(u"ファイル名を変更できません。"_s);
    }
    copy.setAutoRemove(false);
    // The copy is readable as the ledger is (the temporary began as the owner's alone); a
    // server's copy as a new file of the folder.
    const QFileInfo ledger(source);
    QFile::setPermissions(target, ledger.isFile() ? ledger.permissions()
                                                  : QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ReadGroup | QFile::ReadOther);
    return BackupOutcome::Made;
}
