#include "Backup.h"

#include "Database.h"
#include "EngineError.h"
#include "SqlText.h"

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
        db.exec(u"VACUUM INTO "_s + SqlText::quote(copyName));
    }
    {
        Database check;
        check.open(copyName);
        const Database::Rows result = check.select(u"PRAGMA integrity_check"_s);
        const QString verdict =
            result.rows.size() == 1 ? result.rows.first().value(0).toString() : QString();
        if (verdict != u"ok"_s)
            throw EngineError(u"複製が壊れています: "_s + verdict);
    }
    // QFile::rename refuses an existing target; the temporary file then goes away.
    if (!QFile::rename(copyName, target)) {
        if (QFileInfo::exists(target))
            return BackupOutcome::TargetExists;
        throw EngineError(u"ファイル名を変更できません。"_s);
    }
    copy.setAutoRemove(false);
    return BackupOutcome::Made;
}
