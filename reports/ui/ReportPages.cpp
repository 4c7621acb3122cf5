/*
 * Builds the hidden Form2 holder. It opens the report table on the file's database and makes one
 * page per PageId, appending them in enum order.
 */
#include "ReportPages.h"

#include "FormPages.h"

#include "LedgerFile.h"
#include <QMetaEnum>

using namespace Qt::Literals::StringLiterals;

ReportPages::ReportPages(LedgerFile &file, QWidget *parent)
    : QWidget(parent)
    , m_ksum1(file.database()) {
    setObjectName(u"Form2"_s);
    setWindowTitle(u"帳票"_s);
    const QMetaEnum ids = QMetaEnum::fromType<PageId>();
    // page() indexes m_pages by int(id), so PageId values must run 0, 1, 2… in declaration order.
    for (int i = 0; i < ids.keyCount(); ++i)
        m_pages.append(makeReportPage(PageId(ids.value(i))));
}
