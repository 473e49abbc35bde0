// Where the week commands take the calendar's cursor: stepping from a cell of
// the month shown by one week back or forward, into the month before or after
// when the week lies there. Pure arithmetic over the calendar layout, so the
// commands only move the controls.
#pragma once

#include "data/CalendarDate.h"

#include <cstdint>

class WeekStep {
public:
    enum Direction { Back = -1, Forward = 1 };

    // The step from the cursor cell of the calendar of year/month. A cursor on
    // no week cell (row outside 1..6, column outside 0..6) gives no step.
    static WeekStep from(std::int64_t year, int month, CalendarDate::Cell cursor, Direction direction);

    // The day a calendar cell holds, 0 for an empty cell or one outside the weeks.
    static int dayIn(std::int64_t year, int month, CalendarDate::Cell cell);
    // The row of the month's last week.
    static int lastWeekRow(std::int64_t year, int month);

    // False when the cursor was on no week cell: nothing moves.
    bool moves = false;
    // -1 into the month before, +1 into the month after, 0 in the same month.
    int monthChange = 0;
    // The month shown after the step, and whether its year differs.
    std::int64_t year = 0;
    int month = 0;
    bool yearChanges = false;
    // The cell the cursor goes to.
    CalendarDate::Cell cell;
};
