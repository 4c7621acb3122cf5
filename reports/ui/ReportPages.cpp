#include "ReportPages.h"

#include "EngineError.h"
#include "FormPages.h"
#include "LedgerFile.h"

using namespace Qt::Literals::StringLiterals;

ReportPages::ReportPages(LedgerFile &file, QWidget *parent)
    : QWidget(parent)
    , m_ksum1(file.database()) {
    setObjectName(u"Form2"_s);
    setWindowTitle(u"帳票"_s);
    for (const QString &name : reportPageNames())
        m_pages.insert(name, *makeReportPage(name));
}

Page &ReportPages::page(const QString &name) {
    auto it = m_pages.find(name);
    if (it == m_pages.end())
        throw EngineError(u"帳票 "_s + name + u" がありません。"_s);
    return *it;
}

bool ReportPages::setCaption(const QString &pageName, const QString &labelName,
                             const QString &text) {
    auto it = m_pages.find(pageName);
    return it != m_pages.end() && it->setCaption(labelName, text);
}
