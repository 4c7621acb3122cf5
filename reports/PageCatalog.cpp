#include "FormPages.h"
#include "ReportPageDefs.h"

using namespace Qt::Literals::StringLiterals;

namespace {
struct PageMaker {
    QString name;
    Page (*make)();
};

// Every report page, by name.
const QList<PageMaker> &pageMakers() {
    static const QList<PageMaker> makers{
        {u"QuickRep1"_s, &makeQuickRep1},   {u"QuickRep2"_s, &makeQuickRep2},
        {u"QuickRep3"_s, &makeQuickRep3},   {u"QuickRep4"_s, &makeQuickRep4},
        {u"QuickRep5"_s, &makeQuickRep5},   {u"QuickRep6"_s, &makeQuickRep6},
        {u"QuickRep7"_s, &makeQuickRep7},   {u"QuickRep8"_s, &makeQuickRep8},
        {u"QuickRep9"_s, &makeQuickRep9},
        {u"QuickRep10"_s, &makeQuickRep10},
        {u"QuickRep11"_s, &makeQuickRep11},
    };
    return makers;
}
} // namespace

std::optional<Page> makeReportPage(const QString &name) {
    for (const PageMaker &maker : pageMakers()) {
        if (maker.name == name)
            return maker.make();
    }
    return std::nullopt;
}


QStringList reportPageNames() {
    QStringList names;
    for (const PageMaker &maker : pageMakers())
        names.append(maker.name);
    return names;
}
