#include "Kanri.h"

#include "Database.h"
#include "EngineError.h"
#include "Prompter.h"
#include "TableDataset.h"

using namespace Qt::Literals::StringLiterals;

TKanri::TKanri(Database &db, QPoint messageAt, QWidget *parent)
    : m_db(db)
    , m_at(messageAt)
    , m_parent(parent) {}

bool TKanri::finish(const SettingsWrites::Outcome &outcome, const QString &operation,
                    TableDataset &table) {
    QString message = outcome.message;
    bool written = outcome.written();
    if (written) {
        try {
            table.open();
        } catch (const EngineError &) {
            message = LedgerWrites::writeFailedMessage(operation);
            written = false;
        }
    }
    Prompter::message(message, m_at, m_parent);
    return written;
}

bool TKanri::Ken_Add(const InspectorBoxes &boxes, TableDataset &inspectors) {
    return finish(SettingsWrites::addInspector(m_db, boxes), u"Ken_Add"_s, inspectors);
}

bool TKanri::Ken_Edit(const InspectorBoxes &boxes, TableDataset &inspectors) {
    return finish(SettingsWrites::editInspector(m_db, boxes, inspectors.fieldText(u"ID"_s)),
                  u"Ken_Edit"_s, inspectors);
}

bool TKanri::Stp_Add(const QString &sealType, TableDataset &seals) {
    return finish(SettingsWrites::addSeal(m_db, sealType), u"Ken_Add"_s, seals);
}

bool TKanri::Stp_Edit(const QString &sealType, TableDataset &seals) {
    return finish(SettingsWrites::editSeal(m_db, sealType, seals.fieldText(u"ID"_s)), u"Stp_Edit"_s,
                  seals);
}

bool TKanri::Uke_Edit(const BookBoxes &boxes, TableDataset &books) {
    return finish(SettingsWrites::editBooks(m_db, boxes), u"Uke_Edit"_s, books);
}
