#pragma once

#include <QDate>

// The office's year runs from April to March and is named by the calendar year in which
// it begins.
namespace FiscalCalendar {

// April to March: the order of the month columns and month rows of every form.
inline constexpr int Months[12] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};

// The month of the k-th item of a list in fiscal order (0 → 4, 8 → 12, 9 → 1, 11 → 3).
inline constexpr int monthAt(int k) {
    return Months[k];
}

} // namespace FiscalCalendar

// The fiscal year of a day: its calendar year from April on, the year before in January to
// March (15 March 2012 → 2011, 1 April 2012 → 2012).
inline int fiscalYearOf(const QDate &day) {
    return day.month() >= 4 ? day.year() : day.year() - 1;
}
