#include "Console.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Console {

namespace {
// The companion's lines are UTF-8 in a file or a pipe. A Windows console is given them as
// they are (UTF-16), whatever code page it shows.
void print(FILE *stream, const QString &text) {
#ifdef Q_OS_WIN
    const HANDLE console = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode)) {
        const QString line = text + u'\n';
        std::fflush(stream);
        WriteConsoleW(console, line.utf16(), DWORD(line.size()), nullptr, nullptr);
        return;
    }
#endif
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}
} // namespace

void say(const QString &text) {
    print(stdout, text);
}

void complain(const QString &text) {
    print(stderr, text);
}

QString shown(const QString &path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace Console
