/*
 * Each public method hands one settings write to SettingsWrites and passes its outcome to finish,
 * which reads the table again and shows the outcome's message at the point given to the
 * constructor. The edits also pass the current row's ID and its values as the grid holds them. The
 * stored database, point and parent are only references, so a TKanri is made for one call and
 * dropped.
 */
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
    // Another clerk's change is shown in the grid; the boxes keep what this clerk typed.
    if (outcome.conflict()) {
        // A failing reread is ignored, so the outcome's own message is still shown.
        try {
            table.reread();
        } catch (const EngineError &) {
        }
    }
    if (written) {
        try {
            // The write already happened here, yet a failing reopen replaces the message with the
            // operation's write-failed message and makes the call return false.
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
    return finish(SettingsWrites::editInspector(m_db, boxes, inspectors.fieldText(u"ID"_s),
                                                inspectors.rowValues(inspectors.currentRow())),
                  u"Ken_Edit"_s, inspectors);
}

bool TKanri::Stp_Add(const QString &sealType, TableDataset &seals) {
    return finish(SettingsWrites::addSeal(m_db, sealType), u"Ken_Add"_s, seals);
}

bool TKanri::Stp_Edit(const QString &sealType, TableDataset &seals) {
    return finish(SettingsWrites::editSeal(m_db, sealType, seals.fieldText(u"ID"_s),
                                           seals.rowValues(seals.currentRow())),
                  u"Stp_Edit"_s, seals);
}

bool TKanri::Uke_Edit(const BookBoxes &boxes, TableDataset &books) {
    // The row of ID 1 as the window shows it.
    std::optional<QVariantMap> loaded;
    // The loop stops at the first row whose ID text is "1". If no row matches, loaded stays empty
    // and editBooks receives std::nullopt.
    for (int r = 0; r < books.recordCount() && !loaded; ++r) {
        if (books.text(r, u"ID"_s) == u"1"_s)
            loaded = books.rowValues(r);
    }
    return finish(SettingsWrites::editBooks(m_db, boxes, loaded), u"Uke_Edit"_s, books);
}
