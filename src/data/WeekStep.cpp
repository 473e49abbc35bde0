#include "data/WeekStep.h"

namespace {
constexpr int weekRows = 6;
constexpr int weekdays = 7;

bool isWeekCell(CalendarDate::Cell cell) {
    return cell.row >= 1 && cell.row <= weekRows && cell.column >= 0 && cell.column < weekdays;
}
} // namespace

int WeekStep::dayIn(std::int64_t year, int month, CalendarDate::Cell cell) {
    if (!isWeekCell(cell))
        return 0;
    // Inverse of the cell rule: row = (d + w - 2) / 7 + 1, column = (d + w - 2) mod 7.
    const int firstColumn = CalendarDate::weekdayOf(year, month, 1) - 1;
    const int day = (cell.row - 1) * weekdays + cell.column - firstColumn + 1;
    return day >= 1 && day <= CalendarDate::daysInMonth(year, month) ? day : 0;
}

int WeekStep::lastWeekRow(std::int64_t year, int month) {
    return CalendarDate::cellOf(year, month, CalendarDate::daysInMonth(year, month)).row;
}

WeekStep WeekStep::from(std::int64_t year, int month, CalendarDate::Cell cursor, Direction direction) {
    WeekStep step;
    step.year = year;
    step.month = month;
    if (!isWeekCell(cursor) || month < 1 || month > 12)
        return step;
    step.moves = true;
    const int r = cursor.row;
    const int c = cursor.column;

    if (direction == Back) {
        if (r > 1 && dayIn(year, month, {.row = r - 1, .column = c}) != 0) {
            step.cell = {r - 1, c};
            return step;
        }
        // The week before lies in the previous month: its last week holding
        // this weekday, the row above when the last week stops short of it.
        step.monthChange = -1;
        step.yearChanges = month == 1;
        step.year = month == 1 ? year - 1 : year;
        step.month = month == 1 ? 12 : month - 1;
        const int last = lastWeekRow(step.year, step.month);
        step.cell = dayIn(step.year, step.month, {.row = last, .column = c}) != 0
                        ? CalendarDate::Cell{.row = last, .column = c}
                        : CalendarDate::Cell{.row = last - 1, .column = c};
        return step;
    }

    if (r != lastWeekRow(year, month) && dayIn(year, month, {.row = r + 1, .column = c}) != 0) {
        step.cell = {r + 1, c};
        return step;
    }
    // The week after lies in the next month: its first week, or the second
    // when the month begins after this weekday.
    step.monthChange = 1;
    step.yearChanges = month == 12;
    step.year = month == 12 ? year + 1 : year;
    step.month = month == 12 ? 1 : month + 1;
    step.cell = dayIn(step.year, step.month, {.row = 1, .column = c}) != 0
                    ? CalendarDate::Cell{.row = 1, .column = c}
                    : CalendarDate::Cell{.row = 2, .column = c};
    return step;
}
