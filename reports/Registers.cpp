/*
 * Keeps the table of the three registers and copies the ledger list into report rows for them. A
 * register is found by kind or by its companion key. registerOntoPage() sets the page's year
 * caption and then takes the rows from registerRows().
 */
#include "Registers.h"

#include "ReportRun.h"
#include "TableDataset.h"

using namespace Qt::Literals::StringLiterals;

const QList<RegisterDef> &registerDefs() {
    // registerDef(kind) indexes this list by the enum's value, so the entries must stay in
    // RegisterKind's order.
    static const QList<RegisterDef> defs{
        {RegisterKind::ReceiptRegister, u"receipt-register"_s, u"工事検査依頼収受簿"_s, u"受付簿"_s,
         PageId::QuickRep9, u"QRLabel155"_s},
        {RegisterKind::SealUseRegister, u"seal-register"_s, u"公印使用簿"_s, u"公印使用簿"_s,
         PageId::QuickRep10, u"QRLabel156"_s},
        {RegisterKind::DispatchRegister, u"dispatch-register"_s, u"工事検査結果通知書発送簿"_s,
         u"発送簿"_s, PageId::QuickRep11, u"QRLabel157"_s},
    };
    return defs;
}

const RegisterDef &registerDef(RegisterKind kind) {
    return registerDefs().at(int(kind));
}

const RegisterDef *registerDef(const QString &key) {
    for (const RegisterDef &def : registerDefs()) {
        // A linear search over three entries. The returned pointer points into the static list and
        // stays valid for the program's life.
        if (def.key == key)
            return &def;
    }
    return nullptr;
}

ReportRows registerOntoPage(const RegisterDef &def, const LedgerDataset &list, Page &page,
                            const QString &fiscalYear) {
    page.setCaption(def.yearLabel, yearText(fiscalYear));
    return registerRows(list);
}

ReportRows registerRows(const LedgerDataset &list) {
    ReportRows rows;
    rows.columns = list.columns();
    // Each record's values are read in the order of list.columns(). An empty list gives the
    // columns with no rows.
    for (int r = 0; r < list.recordCount(); ++r) {
        QVariantList values;
        values.reserve(rows.columns.size());
        for (const QString &column : std::as_const(rows.columns))
            values.append(list.value(r, column));
        rows.rows.append(values);
    }
    return rows;
}
