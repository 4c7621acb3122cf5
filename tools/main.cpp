#include "Commands.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif
#if defined(Q_OS_WIN)
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

int main(int argc, char *argv[]) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The companion draws report pages but shows no window: on a machine without a
    // display it still has to start.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder and warns on every start without one (a cron job,
    // a shell over ssh): give it one of the companion's own.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime =
            QDir::temp().filePath(QStringLiteral("kensa-runtime-%1").arg(::getuid()));
        if (QDir().mkpath(runtime) &&
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
#endif
#if defined(Q_OS_WIN)
    // Lines end in "\n" as on every system: a file or a pipe read by another program gets
    // the same bytes.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    int code = 0;
    {
        QGuiApplication app(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("kensa"));
        code = runCommand(QGuiApplication::arguments().mid(1));
    }
#if defined(Q_OS_WIN)
    // Everything is written, closed and flushed here. After PDF pages were drawn on worker
    // threads, the system's unloading of the libraries at the end of the process can wait
    // forever (seen under Wine): the process ends without it.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), UINT(code));
#endif
    return code;
}
