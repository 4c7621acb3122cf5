/*
 * Cleans up temporary files named after the process that wrote them. removeStaleFiles takes the
 * process number after the marker in each matching name and asks writerGone whether that process
 * has ended. ownedNamePart builds the same marker, number and dash piece that a writer puts into
 * its names.
 */
#include "StaleFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {
// Whether the process that wrote a file is gone.
bool writerGone(qint64 pid, const QFileInfo &file) {
    // This process's own files are never stale.
    if (pid == QCoreApplication::applicationPid())
        return false;
#ifdef Q_OS_UNIX
    Q_UNUSED(file);
    // Signal 0 only probes; ESRCH means no such process, while EPERM means it exists under another
    // user, so its file stays.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#elif defined(Q_OS_WIN)
    Q_UNUSED(file);
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER; // no process has that number
    // A zero timeout only polls; a signalled handle means the process has ended.
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
#else
    // Without a cheap look at other processes: a day old is surely abandoned.
    return file.lastModified().secsTo(QDateTime::currentDateTime()) > 24 * 3600;
#endif
}
} // namespace

QString ownedNamePart(const QString &marker) {
    return marker + QString::number(QCoreApplication::applicationPid()) + u'-';
}

void removeStaleFiles(const QDir &dir, const QStringList &patterns, const QString &marker) {
    const QFileInfoList found = dir.entryInfoList(patterns, QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : found) {
        const QString name = info.fileName();
        const qsizetype at = name.lastIndexOf(marker);
        // Journals are skipped here and removed together with the file they belong to.
        if (at < 0 || name.endsWith(u"-journal"_s))
            continue;
        bool ok = false;
        // For "DB.mdb.import-1234-7" with marker "import-", the text after the marker is "1234-7"
        // and its first section is 1234; a non-numeric section leaves the file alone.
        const qint64 pid = name.mid(at + marker.size()).section(u'-', 0, 0).toLongLong(&ok);
        if (ok && writerGone(pid, info)) {
            QFile::remove(info.filePath());
            QFile::remove(info.filePath() + u"-journal"_s);
        }
    }
}
