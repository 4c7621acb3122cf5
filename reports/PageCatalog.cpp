/*
 * Turns a PageId into a freshly built Page by calling that page's own builder. Each enumerator has
 * a case that returns, so each id yields its page with all its bands and elements.
 */
#include "FormPages.h"
#include "ReportPageDefs.h"

using namespace Qt::Literals::StringLiterals;

Page makeReportPage(PageId page) {
    switch (page) {
    case PageId::QuickRep1:
        return makeQuickRep1();
    case PageId::QuickRep2:
        return makeQuickRep2();
    case PageId::QuickRep3:
        return makeQuickRep3();
    case PageId::QuickRep4:
        return makeQuickRep4();
    case PageId::QuickRep5:
        return makeQuickRep5();
    case PageId::QuickRep6:
        return makeQuickRep6();
    case PageId::QuickRep7:
        return makeQuickRep7();
    case PageId::QuickRep8:
        return makeQuickRep8();
    case PageId::QuickRep9:
        return makeQuickRep9();
    case PageId::QuickRep10:
        return makeQuickRep10();
    case PageId::QuickRep11:
        return makeQuickRep11();
    case PageId::ContractorRecord:
        return makeContractorRecordPage();
    case PageId::TopWorks:
        return makeTopWorksPage();
    }
    // Reached only with a value that no enumerator names, since every case above returns.
    Q_UNREACHABLE();
}
