/*
 * Ties each entry box of the LedgerWindow to its helper window and to its input rules through
 * fixed tables. The tables say which boxes open the calendar, the choice picker or the numeric
 * keypad, which caption buttons clear which boxes, and which boxes refuse typing or the right
 * mouse button. FieldBindings installs itself as an event filter on every box in those tables. In
 * eventFilter it uses the box's object name to decide whether to swallow the event, open a helper
 * on a left-button release, or refresh a tooltip. bindFields passes the picker's seal list and the
 * calendar widget to the window, then creates the bindings, which the window owns.
 */
#include "FieldBindings.h"

#include "CalendarWindow.h"
#include "ChoicePicker.h"
#include "LedgerWindow.h"
#include "NumericKeypad.h"
#include "Prompter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {
using O = FieldBinding::Opens;
using L = FieldBinding::ListLoad;

// dx and dy go to LedgerWindow::dialogPos, which places the calendar when it opens.
FieldBinding calendar(Box field, CalendarTarget target, int dx, int dy) {
    FieldBinding b{field, O::Calendar};
    b.target = target;
    b.dx = dx;
    b.dy = dy;
    return b;
}

// preloadFrom, when set, names the ledger box whose text is copied into the picker's box
// preloadInto before the page is shown. listLoad selects the list refilled on opening.
FieldBinding picker(Box field, const QString &page, int dx, int dy,
                    std::optional<Box> preloadFrom = std::nullopt,
                    Picker::Box preloadInto = Picker::Box::Edit1, L listLoad = L::None) {
    FieldBinding b{field, O::Picker};
    b.page = page;
    b.preloadFrom = preloadFrom;
    b.preloadInto = preloadInto;
    b.listLoad = listLoad;
    b.dx = dx;
    b.dy = dy;
    return b;
}

// When recomputesTotal is left unset, the ledger's current setting is kept. When it is set, it is
// passed to setRecomputesTotal before the keypad opens.
FieldBinding keypad(Box field, KeypadMode mode,
                    std::optional<bool> recomputesTotal = std::nullopt) {
    FieldBinding b{field, O::Keypad};
    b.mode = mode;
    b.recomputesTotal = recomputesTotal;
    return b;
}

// Lookups scan this list by field, and the first match wins. For example, Edit12 copies its own
// text into the picker's Edit3 and refills the section list before the 担当部署 page is shown.
QList<FieldBinding> makeBindings() {
    return {
        // Page ① 検査依頼受付
        calendar(Box::Edit2, CalendarTarget::ReceptionDate, 20, 295), // 受付日
        picker(Box::Edit3, u"TabSheet5"_s, 20, 295),                  // 時間
        keypad(Box::Edit37, KeypadMode::WorkNumber),                  // 工事番号
        picker(Box::Edit38, u"TabSheet9"_s, 80, 295),                 // 備考
        picker(Box::Edit6, u"TabSheet4"_s, 170, 295,                  // 工事名
               Box::Edit6, Picker::Box::Edit1),
        picker(Box::Edit36, u"TabSheet10"_s, 170, 295),              // 業者名
        picker(Box::Edit20, u"TabSheet1"_s, 370, 275),               // 契約区分
        picker(Box::Edit18, u"TabSheet2"_s, 410, 275),               // 検査区分
        picker(Box::Edit7, u"TabSheet6"_s, 460, 275),                // 業種名称
        picker(Box::Edit19, u"TabSheet3"_s, 530, 275),               // 工事区分
        keypad(Box::Edit8, KeypadMode::Amount),                      // 請負金額
        calendar(Box::Edit9, CalendarTarget::PeriodStart, 670, 295), // 当初工期 (自)
        calendar(Box::Edit10, CalendarTarget::PeriodEnd, 750, 295),  // 当初工期 (至)
        FieldBinding{Box::Edit42, O::NoEntry}, // 変更工期 (自): shown only
        calendar(Box::Edit11, CalendarTarget::ChangedPeriodEnd, 750, 295), // 変更工期 (至)
        picker(Box::Edit12, u"TabSheet8"_s, 710, 295,                      // 担当部署
               Box::Edit12, Picker::Box::Edit3, L::Sections),
        picker(Box::Edit13, u"TabSheet7"_s, 710, 295, // 監督員
               std::nullopt, Picker::Box::Edit1, L::Supervisors),
        // Page ② 検査結果登録
        calendar(Box::Edit26, CalendarTarget::CheckDate, 70, 275),      // 立入点検日
        picker(Box::Edit27, u"TabSheet11"_s, 70, 275),                  // 立入点検結果
        calendar(Box::Edit4, CalendarTarget::InspectionDate, 160, 275), // 検査日
        calendar(Box::Edit5, CalendarTarget::PassDate, 190, 275),       // 合格日
        keypad(Box::Edit14, KeypadMode::Score, true),                   // 評定点 監督員
        keypad(Box::Edit15, KeypadMode::Score, true),                   // 係長
        keypad(Box::Edit16, KeypadMode::Score, true),                   // 検査員
        keypad(Box::Edit17, KeypadMode::Score, false), // 合計: typed, not recomputed
        // Page ③ 発送処理
        calendar(Box::Edit75, CalendarTarget::DispatchDate, 600, 275), // 発送日
        picker(Box::Edit92, u"TabSheet12"_s, 650, 275),                // 公印の種類
        keypad(Box::Edit90, KeypadMode::Count),                        // 件数
        keypad(Box::Edit79, KeypadMode::Count),                        // 押印数
        picker(Box::Edit34, u"TabSheet13"_s, 650, 275),                // 財務チェック
    };
}

// Each entry names a box whose caption button, when clicked, writes the listed texts. The caption
// buttons of date boxes also reset their month or year boxes to "0".
QList<ClearCaption> makeClearCaptions() {
    return {
        {Box::Edit2, {{Box::Edit2, u""_s}, {Box::Edit24, u"0"_s}}}, // 受付日
        {Box::Edit3, {{Box::Edit3, u""_s}}},                        // 時間
        {Box::Edit38, {{Box::Edit38, u""_s}}},                      // 備考
        {Box::Edit9, {{Box::Edit9, u""_s}, {Box::Edit42, u""_s}}},  // (自)
        {Box::Edit10, {{Box::Edit10, u""_s}}},                      // (至) 当初工期
        {Box::Edit11, {{Box::Edit11, u""_s}}},                      // (至) 変更工期
        {Box::Edit26, {{Box::Edit26, u""_s}}},                      // 点検日
        {Box::Edit27, {{Box::Edit27, u""_s}}},                      // 結果
        {Box::Edit4,                                                // 検査日
         {{Box::Edit4, u""_s}, {Box::Edit5, u""_s}, {Box::Edit22, u"0"_s}, {Box::Edit23, u"0"_s}}},
        {Box::Edit5, // 合格日
         {{Box::Edit5, u""_s}, {Box::Edit22, u"0"_s}, {Box::Edit23, u"0"_s}}},
    };
}

// These boxes take no typing. Any typing key or committed input-method text shows a message and
// writes these texts. For example, typing in Edit8 sets Edit8 and Edit21 to "0", and the score
// boxes go back to "0.0".
QList<KeyboardRefusal> makeKeyboardRefusals() {
    return {
        {Box::Edit2, {{Box::Edit2, u""_s}, {Box::Edit24, u"0"_s}}},
        {Box::Edit5, {{Box::Edit5, u""_s}, {Box::Edit22, u"0"_s}, {Box::Edit23, u"0"_s}}},
        {Box::Edit8, {{Box::Edit8, u"0"_s}, {Box::Edit21, u"0"_s}}},
        {Box::Edit14, {{Box::Edit14, u"0.0"_s}}},
        {Box::Edit15, {{Box::Edit15, u"0.0"_s}}},
        {Box::Edit16, {{Box::Edit16, u"0.0"_s}}},
        {Box::Edit17, {{Box::Edit17, u"0.0"_s}}},
    };
}

// Linear search; null means the box accepts typing.
const KeyboardRefusal *findKeyboardRefusal(Box field) {
    for (const KeyboardRefusal &r : keyboardRefusals()) {
        if (r.field == field)
            return &r;
    }
    return nullptr;
}
} // namespace

// Built on the first call. The pointers findFieldBinding returns point into it and stay valid for
// the program's life.
const QList<FieldBinding> &fieldBindings() {
    static const QList<FieldBinding> table = makeBindings();
    return table;
}

const FieldBinding *findFieldBinding(Box field) {
    for (const FieldBinding &b : fieldBindings()) {
        if (b.field == field)
            return &b;
    }
    return nullptr;
}

const QList<ClearCaption> &clearCaptions() {
    static const QList<ClearCaption> table = makeClearCaptions();
    return table;
}

const QList<KeyboardRefusal> &keyboardRefusals() {
    static const QList<KeyboardRefusal> table = makeKeyboardRefusals();
    return table;
}

// Right clicks on these boxes are swallowed with a message, and their context menus never open.
const QList<Box> &rightButtonRefusals() {
    static const QList<Box> fields = {Box::Edit2,  Box::Edit5,  Box::Edit8,  Box::Edit14,
                                      Box::Edit15, Box::Edit16, Box::Edit17, Box::Edit18,
                                      Box::Edit19, Box::Edit20};
    return fields;
}

// These boxes show their whole current text as a tooltip when the mouse moves over them.
const QList<Box> &ownTextTooltipFields() {
    static const QList<Box> fields = {
        Box::Edit6,  Box::Edit7,  Box::Edit12, Box::Edit13,
        Box::Edit18, Box::Edit19, Box::Edit20, Box::Edit36, // page ①
        Box::Edit27, Box::Edit29,                           // page ②
        Box::Edit41, Box::Edit78,                           // page ③
    };
    return fields;
}

// Parented to the ledger window, which deletes it along with itself.
FieldBindings::FieldBindings(LedgerWindow &ledger, const Assistants &assistants)
    : QObject(&ledger)
    , m_ledger(ledger)
    , m_assistants(assistants) {
    setObjectName(u"FieldBindings"_s);
    installOnBoxes();
    // Mouse tracking lets MouseMove reach the filter without a pressed button, so the tooltip
    // keeps up with the text.
    for (Box field : ownTextTooltipFields())
        m_ledger.box(field)->setMouseTracking(true);
    // The window puts filters of its own on its boxes (digits only for the amount) as it
    // starts up; the refusals must see every key before them.
    connect(&m_ledger, &LedgerWindow::boxesPrepared, this, &FieldBindings::installOnBoxes);

    // Caption buttons are found by the name entryBox gives, and a caption with no button is
    // skipped. The effects are copied into the lambda, so each button keeps its own list.
    for (const ClearCaption &c : clearCaptions()) {
        auto *button = m_ledger.findChild<QToolButton *>(entryBox(c.captionOf).captionButton);
        if (!button)
            continue;
        const QList<BoxText> effects = c.effects;
        connect(button, &QToolButton::clicked, this,
                [this, effects] { runAction(&m_ledger, [&] { applyTexts(effects); }); });
    }
}

void FieldBindings::installOnBoxes() {
    // A box can appear in several tables; the set ensures one installation per box on each call.
    QSet<QLineEdit *> boxes;
    for (const FieldBinding &b : fieldBindings())
        boxes.insert(m_ledger.box(b.field));
    for (const KeyboardRefusal &r : keyboardRefusals())
        boxes.insert(m_ledger.box(r.field));
    for (Box field : rightButtonRefusals())
        boxes.insert(m_ledger.box(field));
    for (Box field : ownTextTooltipFields())
        boxes.insert(m_ledger.box(field));
    // Installing again puts this filter in front of the ones installed since.
    for (QLineEdit *box : std::as_const(boxes))
        box->installEventFilter(this);
}

void FieldBindings::applyTexts(const QList<BoxText> &texts) {
    for (const BoxText &t : texts)
        m_ledger.setBoxText(t.box, t.text);
}

// Shows the message first, then writes the resets, so the box ends with its reset text whatever it
// held before.
void FieldBindings::refuseKeyboard(const KeyboardRefusal &refusal) {
    Prompter::message(u"ｷｰﾎﾞｰﾄﾞ入力不可"_s, std::nullopt, &m_ledger);
    applyTexts(refusal.resets);
}

// Does nothing for a box without a binding, or when the helper it needs is null in Assistants.
void FieldBindings::open(Box field) {
    const FieldBinding *b = findFieldBinding(field);
    if (!b)
        return;
    switch (b->opens) {
    case O::Calendar: {
        CalendarWindow *cal = m_assistants.calendar;
        if (!cal)
            return;
        // The calendar is moved and shown before its target is set. Clicks are handled only after
        // this returns, so they see the new target.
        cal->move(m_ledger.dialogPos(b->dx, b->dy));
        cal->show();
        cal->raise();
        cal->setCalendarTarget(b->target);
        break;
    }
    case O::Picker: {
        ChoicePicker *p = m_assistants.picker;
        if (!p)
            return;
        // Example: Edit6 shows TabSheet4, places the window, and copies the ledger's Edit6 into
        // the picker's Edit1 with the cursor at the start.
        p->ShowPickerPage(b->page);
        p->move(m_ledger.dialogPos(b->dx, b->dy));
        if (b->preloadFrom) {
            QLineEdit *into = p->box(b->preloadInto);
            into->setText(m_ledger.boxText(*b->preloadFrom));
            into->setCursorPosition(0);
        }
        // A failed list load ends the opening here: the picker is not shown.
        if (b->listLoad == L::Sections)
            p->LoadSectionList();
        else if (b->listLoad == L::Supervisors)
            p->LoadSupervisorList();
        p->show();
        p->raise();
        break;
    }
    case O::Keypad:
        if (!m_assistants.keypad)
            return;
        if (b->recomputesTotal)
            m_ledger.setRecomputesTotal(*b->recomputesTotal);
        // The keypad is given the ledger's own box to edit, in the binding's mode.
        m_assistants.keypad->OpenKeypad(m_ledger.box(field), 1, b->mode);
        break;
    // Edit42 ends up here: clicking it only tells the user that the box needs no entry.
    case O::NoEntry:
        Prompter::message(u"ここは,入力不要です"_s, std::nullopt, &m_ledger);
        break;
    }
}

// Boxes are identified by object name through boxNamed. Objects that are not QLineEdit, and names
// it does not know, pass through. Only refused keys, input-method commits, right clicks and
// context menus are swallowed; every other event goes on to the box.
bool FieldBindings::eventFilter(QObject *watched, QEvent *event) {
    auto *box = qobject_cast<QLineEdit *>(watched);
    const std::optional<Box> field = box ? boxNamed(box->objectName()) : std::nullopt;
    if (!field)
        return false;
    const Box name = *field;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (const KeyboardRefusal *r = findKeyboardRefusal(name);
            r && isTypingKey(*static_cast<QKeyEvent *>(event))) {
            runAction(&m_ledger, [&] { refuseKeyboard(*r); });
            return true;
        }
        break;
    case QEvent::InputMethod:
        if (const KeyboardRefusal *r = findKeyboardRefusal(name);
            r && !static_cast<QInputMethodEvent *>(event)->commitString().isEmpty()) {
            runAction(&m_ledger, [&] { refuseKeyboard(*r); });
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton &&
            rightButtonRefusals().contains(name)) {
            Prompter::message(u"右ｸﾘｯｸ不可"_s, std::nullopt, &m_ledger);
            return true;
        }
        break;
    case QEvent::ContextMenu:
        // No context menu (and so no paste) where the right button is refused.
        if (rightButtonRefusals().contains(name))
            return true;
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Opens only when the release happens inside the box, so a press dragged out of the box
        // and released elsewhere opens nothing.
        if (mouse->button() == Qt::LeftButton &&
            box->rect().contains(mouse->position().toPoint()) && findFieldBinding(name))
            runAction(&m_ledger, [&] { open(name); });
        break;
    }
    case QEvent::MouseMove:
    case QEvent::ToolTip:
        // The tooltip is refreshed on each move and just before Qt shows it, so it matches the
        // text at that moment.
        if (ownTextTooltipFields().contains(name))
            box->setToolTip(box->text());
        break;
    default:
        break;
    }
    return false;
}

// The picker's seal list and the calendar widget are handed to the ledger window before the
// bindings are created. Either is skipped when its helper is null.
FieldBindings *bindFields(LedgerWindow &ledger, const Assistants &assistants) {
    if (assistants.picker)
        ledger.setSealList(assistants.picker->sealList());
    if (assistants.calendar)
        ledger.setCalendar(assistants.calendar->calendar());
    return new FieldBindings(ledger, assistants);
}
