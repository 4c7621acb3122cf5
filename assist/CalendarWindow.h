#pragma once

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "EntryBoxes.h"

#include <optional>

class LedgerWindow;
class QCalendarWidget;

// One box of the LedgerWindow set to a fixed text.
struct BoxText {
    Box box;
    QString text;
};

// Which boxes a click on a day writes (the CalendarTarget of the field that opened the
// calendar, numbered as the office has always numbered them).
enum class CalendarTarget {
    None = 0,
    ReceptionDate = 1,  // 受付日 and its month
    InspectionDate = 2, // 検査日, and the pass date, year and month with it
    PassDate = 3,       // 合格日, its year and month
    PeriodStart = 4,    // 工期自, and the changed period's start
    PeriodEnd = 5,      // 工期至
    ChangedPeriodEnd = 6,
    CheckDate = 7,    // 立入点検日
    DispatchDate = 8, // 発送日
};

// What the calendar writes for one target: each click on a day writes the date into the
// target's boxes in their own text forms; "CLS" empties them.
struct CalendarTargetDef {
    enum class Form {
        MonthDay, // "mm/dd"
        Month,    // month number without leading zero
        Year,     // four digits
        Era,      // "H" + era year + "/mm/dd"
    };
    struct Write {
        Box box;
        Form form;
    };
    CalendarTarget target;
    std::optional<Box> needsFilled; // a click writes only while this box is not empty
    QList<Write> writes;
    QList<BoxText> clears;
};

// The eight targets, keyed by CalendarTarget.
const QList<CalendarTargetDef> &calendarTargets();

// The calendar (Form5, "Calendar"): fills the date boxes of the LedgerWindow. Each click on
// a day writes it into the boxes of the current target; the window stays open so that a
// wrong day can be corrected with another click. Created once, hidden, re-aimed by the
// field openers.
class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalendarWindow(LedgerWindow &ledger, QWidget *parent = nullptr);

    // CalendarTarget::None writes and empties nothing.
    void setCalendarTarget(CalendarTarget target) { m_target = target; }
    CalendarTarget calendarTarget() const { return m_target; }

    QCalendarWidget *calendar() const { return m_calendar; } // MonthCalendar1

    void dayClicked(const QDate &date); // a click on a day of the calendar
    void clsClicked();                  // "CLS"

    static QString dateText(const QDate &date, CalendarTargetDef::Form form);

private:
    const CalendarTargetDef *currentTarget() const;

    QPointer<LedgerWindow> m_ledger;
    QCalendarWidget *m_calendar = nullptr;
    CalendarTarget m_target = CalendarTarget::None;
};
