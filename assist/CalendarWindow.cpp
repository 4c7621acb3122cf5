/*
 * Turns a click on a day, or on CLS, into writes to the LedgerWindow's date boxes. The current
 * CalendarTarget, set by whoever opens the window, selects one row of a fixed table. That row
 * lists the boxes a day is written into, each with its own text form, and the texts CLS writes
 * back. With no target set, or once the ledger window is gone, clicks change nothing. The table is
 * built on first use and shared by every lookup.
 */
#include "CalendarWindow.h"
#include "WindowColours.h"

#include "Formats.h"
#include "LedgerWindow.h"
#include "Prompter.h"

#include <QCalendarWidget>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window's layout in pixels: the month calendar over two buttons on one line.
constexpr QSize CalendarWindowSize(148, 189);
// The calendar fills the top 160 pixels. Both buttons share one row below it at y 163: 4 to 74 and
// 78 to 144, leaving 4 pixels at each side of the 148-pixel window.
constexpr QRect MonthRect(0, 0, 148, 160);
constexpr QRect CloseButtonRect(4, 163, 70, 24);
constexpr QRect ClearButtonRect(78, 163, 66, 24);
using F = CalendarTargetDef::Form;
using T = CalendarTarget;

// Each entry gives the target, a box that must be non-empty before a click writes, the writes in
// order, and what CLS writes. Month and year boxes are reset to "0" rather than emptied.
QList<CalendarTargetDef> makeTargets() {
    return {
        // Reception date and its hidden month.
        {T::ReceptionDate,
         std::nullopt,
         {{Box::Edit2, F::MonthDay}, {Box::Edit24, F::Month}},
         {{Box::Edit2, u""_s}, {Box::Edit24, u"0"_s}}},
        // Inspection date: the pass date, pass year and pass month follow it.
        {T::InspectionDate,
         std::nullopt,
         {{Box::Edit4, F::MonthDay},
          {Box::Edit5, F::MonthDay},
          {Box::Edit22, F::Year},
          {Box::Edit23, F::Month}},
         {{Box::Edit4, u""_s}, {Box::Edit5, u""_s}, {Box::Edit22, u"0"_s}, {Box::Edit23, u"0"_s}}},
        // Pass date: only once an inspection date is there.
        {T::PassDate,
         Box::Edit4,
         {{Box::Edit5, F::MonthDay}, {Box::Edit22, F::Year}, {Box::Edit23, F::Month}},
         {{Box::Edit5, u""_s}, {Box::Edit22, u"0"_s}, {Box::Edit23, u"0"_s}}},
        // Period start: the changed term starts with the initial one.
        {T::PeriodStart,
         std::nullopt,
         {{Box::Edit9, F::Era}, {Box::Edit42, F::Era}},
         {{Box::Edit9, u""_s}, {Box::Edit42, u""_s}}},
        // Initial period end: emptying it empties the changed end too.
        {T::PeriodEnd,
         std::nullopt,
         {{Box::Edit10, F::Era}},
         {{Box::Edit10, u""_s}, {Box::Edit11, u""_s}}},
        // Changed period end.
        {T::ChangedPeriodEnd, std::nullopt, {{Box::Edit11, F::Era}}, {{Box::Edit11, u""_s}}},
        // On-site check date.
        {T::CheckDate, std::nullopt, {{Box::Edit26, F::MonthDay}}, {{Box::Edit26, u""_s}}},
        // Dispatch date.
        {T::DispatchDate, std::nullopt, {{Box::Edit75, F::MonthDay}}, {{Box::Edit75, u""_s}}},
    };
}

} // namespace

// Built on the first call and kept for the program's life, so the pointers currentTarget returns
// into it stay valid.
const QList<CalendarTargetDef> &calendarTargets() {
    static const QList<CalendarTargetDef> table = makeTargets();
    return table;
}

CalendarWindow::CalendarWindow(LedgerWindow &ledger, QWidget *parent)
    : QWidget(parent)
    , m_ledger(&ledger) {
    setObjectName(u"Form5"_s);
    setWindowTitle(u"Calendar"_s);
    // A tool window that floats above other windows, so it stays over the ledger while the user
    // goes on working there.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setFixedSize(CalendarWindowSize);
    WindowColours::fillGround(this, WindowColours::Navy);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(u"MonthCalendar1"_s);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_calendar->setGridVisible(false);
    // Days before Formats::firstEraDay() cannot be selected, so they never emit clicked.
    m_calendar->setMinimumDate(Formats::firstEraDay());
    QFont small = m_calendar->font();
    small.setPointSize(7);
    m_calendar->setFont(small);
    m_calendar->setGeometry(MonthRect);
    // Clicks go through runAction like the other handlers, so a failure while writing is handled
    // there rather than thrown out of the calendar widget's signal.
    connect(m_calendar, &QCalendarWidget::clicked, this,
            [this](const QDate &date) { runAction(this, [&] { dayClicked(date); }); });

    auto *close = new QToolButton(this);
    close->setObjectName(u"SpeedButton1"_s);
    close->setText(u"閉じる"_s);
    close->setGeometry(CloseButtonRect);
    // Closing only hides, so the window and its current target remain for the next opening.
    connect(close, &QToolButton::clicked, this, [this] { hide(); });

    auto *cls = new QToolButton(this);
    cls->setObjectName(u"SpeedButton2"_s);
    cls->setText(u"CLS"_s);
    cls->setToolTip(u"消去します"_s);
    cls->setGeometry(ClearButtonRect);
    QFont bold = cls->font();
    bold.setBold(true);
    cls->setFont(bold);
    cls->setStyleSheet(u"QToolButton { color: red; }"_s);
    connect(cls, &QToolButton::clicked, this,
            [this] { runAction(this, [this] { clsClicked(); }); });
}

// Maps one Write's form to its text. The switch covers every Form, so the empty return is reached
// only for a value outside the enum.
QString CalendarWindow::dateText(const QDate &date, CalendarTargetDef::Form form) {
    switch (form) {
    case F::MonthDay:
        return Formats::monthDay(date);
    case F::Month:
        return Formats::monthNumber(date);
    case F::Year:
        return Formats::fourDigitYear(date);
    case F::Era:
        return Formats::eraDate(date);
    }
    return QString();
}

// Linear search of the table. CalendarTarget::None has no entry, so it yields null and both click
// handlers then do nothing.
const CalendarTargetDef *CalendarWindow::currentTarget() const {
    for (const CalendarTargetDef &t : calendarTargets()) {
        if (t.target == m_target)
            return &t;
    }
    return nullptr;
}

// Example: with target InspectionDate, one click writes the day to Edit4, Edit5, Edit22 and
// Edit23, in that order. A second click on another day overwrites all four.
void CalendarWindow::dayClicked(const QDate &date) {
    const CalendarTargetDef *t = currentTarget();
    if (!t || !m_ledger)
        return;
    // Only PassDate sets needsFilled (Edit4). With no inspection date the user is told so, and no
    // box is written.
    if (t->needsFilled && m_ledger->boxText(*t->needsFilled).isEmpty()) {
        Prompter::message(u"先に、検査日を入力して下さい"_s, std::nullopt, this);
        return;
    }
    for (const CalendarTargetDef::Write &w : t->writes)
        m_ledger->setBoxText(w.box, dateText(date, w.form));
}

// Writes each clear text of the current target: date boxes become empty, and month and year boxes
// get "0".
void CalendarWindow::clsClicked() {
    const CalendarTargetDef *t = currentTarget();
    if (!t || !m_ledger)
        return;
    for (const BoxText &c : t->clears)
        m_ledger->setBoxText(c.box, c.text);
}
