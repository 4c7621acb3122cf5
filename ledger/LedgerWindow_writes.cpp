// The four ledger writes of the entry pages' buttons: the window asks, collects the boxes
// and the shared state, lets the ledger core write, and shows what came of it.
#include "LedgerWindow.h"

#include "EntryBoxes.h"
#include "Formats.h"
#include "HistoryWindow.h"
#include "LedgerWrites.h"
#include "Prompter.h"
#include "SharedState.h"

#include <QLineEdit>

namespace {
// Where the boxes of each button are placed, from the window's corner.
constexpr int ReceptionX = 750, AppendY = 300, EditY = 235, ResultY = 280;
} // namespace

// Each registered box contributes its current text under its own key; this map is all the write
// functions read of the entry pages.
LedgerStatements::BoxTexts LedgerWindow::boxTexts() const {
    LedgerStatements::BoxTexts texts;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        texts.insert(it.key(), it.value()->text());
    return texts;
}

// The name check and the duplicate-ID question happen inside Dat_Append, after this first
// question.
void LedgerWindow::registerClicked() {
    if (Prompter::ask(QStringLiteral("工事検査台帳に[新規登録]しますか。"),
                      dialogPos(ReceptionX, AppendY), this))
        Dat_Append();
}

void LedgerWindow::modifyClicked() {
    if (!Prompter::ask(QStringLiteral("工事検査台帳を[修正登録]します。\r\rいいですか。"),
                       dialogPos(ReceptionX, EditY), this))
        return;
    Dat_Edit();
    // The list is moved back to the ID shown in Edit1, so the written case is the current row
    // again after the write.
    moveListTo(boxText(Box::Edit1));
}

void LedgerWindow::resultClicked() {
    if (!Prompter::ask(QStringLiteral("工事検査台帳を[上書登録]します。\r\rいいですか。"),
                       dialogPos(ReceptionX, ResultY), this))
        return;
    Dat_EditResult();
    moveListTo(boxText(Box::Edit25));
}

void LedgerWindow::dispatchClicked() {
    if (!Prompter::ask(QStringLiteral("工事検査台帳を[上書登録]します。\r\rいいですか。"),
                       dialogPos(ReceptionX, ResultY), this))
        return;
    Dat_EditDispatch();
    moveListTo(boxText(Box::Edit73));
}

// The list is refreshed only after a successful write, and the message is shown in either case; a
// conflict then offers to reload the case, after the clerk has read the message.
void LedgerWindow::showOutcome(const LedgerWrites::Outcome &outcome, const QPoint &at) {
    if (outcome.written()) {
        // The next write compares with the case as this clerk wrote it.
        if (outcome.current)
            m_loaded = outcome.current;
        RefreshList();
    }
    Prompter::message(outcome.message, at, this);
    if (outcome.conflict())
        offerReload(outcome.id, at);
}

// Gives the baseline a write is checked against: the case as this clerk last wrote it, if it is
// the list's current ID, else the current row's values as listed. After writing case 42, a second
// write to 42 compares with that write, not with the list row.
LedgerWrites::LoadedCase LedgerWindow::loadedCase() const {
    const qint64 id = m_list.fieldText(QStringLiteral("ID")).toLongLong();
    if (m_loaded && m_loaded->id == id)
        return *m_loaded;
    return {id, m_list.rowValues(m_list.currentRow())};
}

// Declining keeps what the clerk typed; accepting refreshes the list, moves it to the case and
// loads it over the entry boxes.
void LedgerWindow::offerReload(qint64 id, std::optional<QPoint> at) {
    if (!Prompter::ask(QStringLiteral("この件の今の内容を読み込みますか。\r\r"
                                      "（入力した内容は、読み込んだ内容に置き換わります）"),
                       at, this))
        return;
    RefreshList();
    moveListTo(QString::number(id));
    LoadCase();
}

void LedgerWindow::Dat_Append() {
    const QPoint at = dialogPos(ReceptionX, AppendY);
    const LedgerStatements::BoxTexts boxes = boxTexts();
    if (LedgerWrites::nameMissing(boxes)) {
        Prompter::message(LedgerWrites::NoName, at, this);
        return;
    }
    // A case loaded from the list is registered again only after a question.
    const QString key = boxText(Box::Edit1).isEmpty() ? QStringLiteral("0") : boxText(Box::Edit1);
    bool listed = false;
    // Only the rows of the current filter are scanned, so an ID outside the shown tab, month or
    // band does not trigger the question.
    for (int r = 0; r < m_list.recordCount() && !listed; ++r)
        listed = m_list.text(r, QStringLiteral("ID")) == key;
    if (listed &&
        !Prompter::ask(QStringLiteral("既にこのIDは登録されています。\r\r別のIDで新規登録します。"
                                      "\r\rいいですか。"),
                       at, this))
        return;
    const SharedState &s = shared();
    LedgerWrites::Registration registration;
    // The year, inspector, trade and numbering come from the shared state as they stand when the
    // write starts.
    registration.fiscalYear = s.fiscalYear;
    registration.inspector = s.selectedInspector;
    registration.trade = s.selectedTrade();
    registration.numbering = s.numbering;
    registration.numberingRead = s.numberingRead;
    registration.boxes = boxes;
    showOutcome(LedgerWrites::registerCase(m_db, registration), at);
}

// The three writes into the list's current row: the construction name must be there; the
// question names the row.
void LedgerWindow::writeCurrentCase(
    const QPoint &at,
    const std::function<LedgerWrites::Outcome(const QString &idText,
                                              const LedgerStatements::BoxTexts &boxes,
                                              const LedgerWrites::LoadedCase &loaded)> &write) {
    const LedgerStatements::BoxTexts boxes = boxTexts();
    if (LedgerWrites::nameMissing(boxes)) {
        Prompter::message(LedgerWrites::NoName, at, this);
        return;
    }
    // The ID is taken from the list's current row, not from the entry boxes, and is named in the
    // question.
    const QString idText = m_list.fieldText(QStringLiteral("ID"));
    if (!Prompter::ask(QStringLiteral("修正対象の ID は[ ") + idText +
                           QStringLiteral(" ]です。\r\rいいですか？"),
                       at, this))
        return;
    showOutcome(write(idText, boxes, loadedCase()), at);
}

void LedgerWindow::Dat_Edit() {
    // The inspector and trade are taken before the question, as the tab shows them.
    const SharedState &s = shared();
    // Inspector and trade are copied here, while the lambda reads the fiscal year through the
    // shared state when the write runs.
    const QString inspector = s.selectedInspector;
    const QString trade = s.selectedTrade();
    writeCurrentCase(dialogPos(ReceptionX, EditY), [&](const QString &id,
                                                       const LedgerStatements::BoxTexts &boxes,
                                                       const LedgerWrites::LoadedCase &loaded) {
        return LedgerWrites::editCase(m_db, id, s.fiscalYear, inspector, trade, boxes, loaded);
    });
}

void LedgerWindow::Dat_EditResult() {
    writeCurrentCase(dialogPos(ReceptionX, ResultY),
                     [&](const QString &id, const LedgerStatements::BoxTexts &boxes,
                         const LedgerWrites::LoadedCase &loaded) {
                         // The result write takes neither inspector nor trade, only the boxes and
                         // the baseline.
                         return LedgerWrites::recordResult(m_db, id, boxes, loaded);
                     });
}

void LedgerWindow::Dat_EditDispatch() {
    writeCurrentCase(dialogPos(ReceptionX, ResultY),
                     [&](const QString &id, const LedgerStatements::BoxTexts &boxes,
                         const LedgerWrites::LoadedCase &loaded) {
                         // The dispatch write has the same shape as the result write; only the
                         // ledger function differs.
                         return LedgerWrites::recordDispatch(m_db, id, boxes, loaded);
                     });
}

void LedgerWindow::showHistory() {
    // With no current case, the history window opens with ID 0 and no name, shows only deleted
    // cases, and offers no version restore.
    if (m_list.recordCount() <= 0 || m_list.currentRow() < 0) {
        // Without a case, the deleted ones can still be brought back.
        HistoryWindow window(m_db, 0, QString(), this);
        window.restoreDeleted = [this](const History::Entry &e) { restoreDeleted(e); };
        window.showDeleted();
        return;
    }
    HistoryWindow window(m_db, m_list.fieldText(QStringLiteral("ID")).toLongLong(),
                         m_list.fieldText(QStringLiteral("工事名")), this);
    // Both restore callbacks are wired before exec(), and each asks its own question when the
    // history window calls it.
    window.restoreVersion = [this](const History::Entry &e) { restoreVersion(e); };
    window.restoreDeleted = [this](const History::Entry &e) { restoreDeleted(e); };
    window.exec();
}

void LedgerWindow::restoreVersion(const History::Entry &entry) {
    if (!Prompter::ask(QStringLiteral("この件を %1 の変更の直後の内容に戻します。\r\rいいですか。")
                           .arg(entry.when),
                       std::nullopt, this))
        return;
    // The loaded case is passed so a version restore is refused, as a conflict, if the case
    // changed since it was loaded.
    const LedgerWrites::Outcome outcome = LedgerWrites::restoreVersion(m_db, entry, loadedCase());
    showOutcome(outcome, dialogPos(ReceptionX, EditY));
    // showOutcome has already refreshed the list; the restored case is then made current and
    // loaded into the entry boxes.
    if (outcome.written()) {
        moveListTo(QString::number(outcome.id));
        LoadCase();
    }
}

void LedgerWindow::restoreDeleted(const History::Entry &deletion) {
    if (!Prompter::ask(QStringLiteral("削除された件（ID %1）を元に戻します。\r\rいいですか。")
                           .arg(deletion.rowId),
                       std::nullopt, this))
        return;
    const LedgerWrites::Outcome outcome = LedgerWrites::restoreDeleted(m_db, deletion);
    // The message is shown directly rather than through showOutcome, so there is no refresh here;
    // openCase does it.
    Prompter::message(outcome.message, std::nullopt, this);
    // The case is opened in the fiscal year stored in the restored values, which may switch the
    // window's year.
    if (outcome.written() && outcome.current)
        openCase(Formats::plainText(outcome.current->values.value(QStringLiteral("年度"))),
                 outcome.id);
}
