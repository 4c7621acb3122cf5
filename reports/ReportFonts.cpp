#include "ReportFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace ReportFonts {

QString minchoFace() {
    return u"ＭＳ Ｐ明朝"_s;
}
QString gothicFace() {
    return u"ＭＳ Ｐゴシック"_s;
}

} // namespace ReportFonts

void installReportFonts() {
    // Pages may be written on several threads: the names are given once, by the first.
    static std::once_flag installed;
    std::call_once(installed, [] {
#ifdef Q_OS_WIN
        // Windows has the office's faces itself, under their Japanese names on a Japanese
        // system and their English ones elsewhere. A PC without them gets the IPA faces
        // that come with the program, in the fonts folder beside it.
        const QDir shipped(QCoreApplication::applicationDirPath() + u"/fonts"_s);
        for (const QString &file : shipped.entryList({u"*.ttf"_s}, QDir::Files))
            QFontDatabase::addApplicationFont(shipped.filePath(file));
        QFont::insertSubstitutions(u"ＭＳ Ｐ明朝"_s, {u"MS PMincho"_s, u"IPAPMincho"_s});
        QFont::insertSubstitutions(u"ＭＳ Ｐゴシック"_s, {u"MS PGothic"_s, u"IPAPGothic"_s});
        QFont::insertSubstitutions(u"ＭＳ 明朝"_s, {u"MS Mincho"_s, u"IPAMincho"_s});
        QFont::insertSubstitutions(u"ＭＳ ゴシック"_s, {u"MS Gothic"_s, u"IPAGothic"_s});
#else
        QFont::insertSubstitutions(u"ＭＳ Ｐ明朝"_s, {u"IPAPMincho"_s, u"Noto Serif CJK JP"_s});
        QFont::insertSubstitutions(u"ＭＳ Ｐゴシック"_s, {u"IPAPGothic"_s, u"Noto Sans CJK JP"_s});
        QFont::insertSubstitutions(u"ＭＳ 明朝"_s, {u"IPAMincho"_s, u"Noto Serif CJK JP"_s});
        QFont::insertSubstitutions(u"ＭＳ ゴシック"_s, {u"IPAGothic"_s, u"Noto Sans CJK JP"_s});
#endif
    });
}
