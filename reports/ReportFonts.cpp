#include "ReportFonts.h"

#include <QFont>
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
        QFont::insertSubstitutions(u"ＭＳ Ｐ明朝"_s, {u"IPAPMincho"_s, u"Noto Serif CJK JP"_s});
        QFont::insertSubstitutions(u"ＭＳ Ｐゴシック"_s, {u"IPAPGothic"_s, u"Noto Sans CJK JP"_s});
        QFont::insertSubstitutions(u"ＭＳ 明朝"_s, {u"IPAMincho"_s, u"Noto Serif CJK JP"_s});
        QFont::insertSubstitutions(u"ＭＳ ゴシック"_s, {u"IPAGothic"_s, u"Noto Sans CJK JP"_s});
    });
}
