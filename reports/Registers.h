#pragma once

#include "Page.h"
#include "Rows.h"

#include <QString>

class LedgerDataset;

// The three registers printed straight from the ledger list, in the order of the print
// menu's tab 4.
enum class RegisterKind { ReceiptRegister, SealUseRegister, DispatchRegister };

struct RegisterDef {
    RegisterKind kind;
    QString key;       // the companion's name for it: "receipt-register"
    QString caption;   // the menu item: "工事検査依頼収受簿"
    QString shortName; // in file and sheet names: "受付簿"
    PageId page;       // QuickRep9
    QString yearLabel; // "QRLabel155"
};

// The registers in the order the print menu offers them, and one of them by kind.
const QList<RegisterDef> &registerDefs();
const RegisterDef &registerDef(RegisterKind kind);
// The register with that companion name; nullptr when there is none.
const RegisterDef *registerDef(const QString &key);

// The rows of the list exactly as it is filtered and sorted now, one per ledger row.
// Neither the filter, the order nor the current row is touched.
ReportRows registerRows(const LedgerDataset &list);
// The register's rows over the list as registerRows() reads them, with the page's year label
// set for the fiscal year. The preview and the companion both print registers through it.
ReportRows registerOntoPage(const RegisterDef &def, const LedgerDataset &list, Page &page,
                            const QString &fiscalYear);
