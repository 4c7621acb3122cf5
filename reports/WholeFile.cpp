#include "WholeFile.h"

#include "StaleFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// ".name.kensa-PID-RANDOM.part": hidden beside its target, named after the process writing it.
const QString Marker = u".kensa-"_s;
const QString Suffix = u".part"_s;

QString shown(const QString &path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The reason a write failed, from the system's error number where it tells one.
QString reason(const QFile &file, int error) {
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return u"ディスクの空きが足りません。"_s;
    case EACCES:
    case EPERM:
    case EROFS:
        return u"書き込む権限がありません。"_s;
    case EFBIG:
        return u"ファイルの大きさの上限を超えました。"_s;
    default:
        return file.errorString();
    }
}

// The file as the writers see it: every write goes through to the file, and one the file
// takes only in part (a full disk past its first bytes, which the file does not count as an
// error) is remembered with the system's error number.
class CheckedFile : public QIODevice {
public:
    explicit CheckedFile(QFile &file)
        : m_file(file) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool failed() const { return m_failed; }
    int errorNumber() const { return m_errorNumber; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override {
        errno = 0;
        const qint64 written = m_file.write(data, size);
        if (written != size && !m_failed) {
            m_failed = true;
            m_errorNumber = errno;
        }
        return written;
    }

private:
    QFile &m_file;
    bool m_failed = false;
    int m_errorNumber = 0;
};

bool syncToDisk(QFile &file) {
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#elif defined(Q_OS_WIN)
    // The file's buffers are the file's, whichever handle asks: a second handle flushes what
    // the first one wrote.
    const HANDLE handle = CreateFileW(
        reinterpret_cast<const wchar_t *>(
            QDir::toNativeSeparators(QFileInfo(file.fileName()).absoluteFilePath()).utf16()),
        GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool flushed = FlushFileBuffers(handle);
    CloseHandle(handle);
    return flushed;
#else
    Q_UNUSED(file);
    return true;
#endif
}

} // namespace

QString writeWholeFile(const QString &file, const std::function<QString(QIODevice &)> &write) {
    const QFileInfo target(file);
    if (target.isSymLink() || (target.exists() && !target.isFile()))
        return u"ファイルではないものがその名前であるため、書き込みません（リンクやフォルダには書き込みません）: "_s +
               shown(file);
    const QDir dir = target.absoluteDir();
    if (!dir.exists())
        return u"フォルダがありません: "_s + QDir::toNativeSeparators(dir.absolutePath());
    removeStaleFiles(dir, {u".*"_s + Marker + u"*"_s + Suffix}, Marker);

    const QString temporary =
        dir.filePath(u'.' + target.fileName() + ownedNamePart(Marker) +
                     QString::number(QRandomGenerator::global()->generate(), 36) + Suffix);
    QFile out(temporary);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return reason(out, errno);

    CheckedFile checked(out);
    QString error = write(checked);
    if (error.isEmpty() && checked.failed())
        error = reason(out, checked.errorNumber());
    if (error.isEmpty() && out.error() != QFileDevice::NoError)
        error = reason(out, errno);
    if (error.isEmpty()) {
        errno = 0;
        if (!out.flush() || !syncToDisk(out))
            error = reason(out, errno);
    }
    if (error.isEmpty() && target.exists())
        out.setPermissions(QFile::permissions(file));
    out.close();
    if (error.isEmpty() && out.error() != QFileDevice::NoError)
        error = reason(out, errno);
    if (error.isEmpty()) {
        std::error_code failed;
        std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
                                std::filesystem::path(file.toStdU16String()), failed);
        if (failed)
            error =
                u"ファイルに名前を付けられません: "_s + QString::fromLocal8Bit(failed.message());
    }
    if (!error.isEmpty())
        QFile::remove(temporary);
    return error;
}
