#include "data/WeekStep.h"

#include <chrono>
#include <gtest/gtest.h>

using Cell = CalendarDate::Cell;

namespace {

WeekStep stepFrom(int year, int month, int day, WeekStep::Direction direction) {
    return WeekStep::from(year, month, CalendarDate::cellOf(year, month, day), direction);
}

} // namespace

// Expected dates and cells computed with Python: datetime.date + timedelta(days=±7),
// cells from calendar.Calendar(firstweekday=6).monthdayscalendar (weeks from 1).
TEST(WeekStep, LandsSevenDaysAwayAcrossMonthsAndYears) {
    using enum WeekStep::Direction;
    struct Case {
        int year, month, day;
        WeekStep::Direction direction;
        int toYear, toMonth, toDay;
        Cell toCell;
    };
    const Case cases[] = {
        {2024, 3, 31, Forward, 2024, 4, 7, {2, 0}},  // last week of March; April has no first Sunday
        {2024, 3, 28, Forward, 2024, 4, 4, {1, 4}},  // last week of March into April's first week
        {2024, 12, 31, Forward, 2025, 1, 7, {2, 2}}, // year end
        {2025, 12, 27, Forward, 2026, 1, 3, {1, 6}}, // from the week above December's last row
        {2025, 1, 1, Back, 2024, 12, 25, {4, 3}},    // first week of January
        {2026, 1, 3, Back, 2025, 12, 27, {4, 6}},    // December's last row stops short of Saturday
        {2024, 1, 1, Back, 2023, 12, 25, {5, 1}},    // December 2023's sixth row holds only Sunday
        {2024, 1, 7, Back, 2023, 12, 31, {6, 0}},    // second row back into a six-row month
        {2009, 2, 22, Forward, 2009, 3, 1, {1, 0}},  // four-row February
        {2009, 3, 1, Back, 2009, 2, 22, {4, 0}},     {2024, 2, 29, Forward, 2024, 3, 7, {2, 4}}, // leap day
        {2024, 3, 7, Back, 2024, 2, 29, {5, 4}},    // second row, but the row above is empty there
        {1900, 2, 28, Forward, 1900, 3, 7, {2, 3}}, // no leap day in 1900
        {2008, 3, 31, Forward, 2008, 4, 7, {2, 1}}, // from a sixth row
        {2008, 3, 1, Back, 2008, 2, 23, {4, 6}},     {2006, 12, 28, Forward, 2007, 1, 4, {1, 4}},
        {2006, 12, 13, Back, 2006, 12, 6, {2, 3}}, // within the month
        {2000, 2, 29, Back, 2000, 2, 22, {4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " "
                                        << (c.direction == Forward ? "forward" : "back"));
        const WeekStep step = stepFrom(c.year, c.month, c.day, c.direction);
        ASSERT_TRUE(step.moves);
        EXPECT_EQ(step.year, c.toYear);
        EXPECT_EQ(step.month, c.toMonth);
        EXPECT_EQ(step.cell, c.toCell);
        EXPECT_EQ(WeekStep::dayIn(step.year, step.month, step.cell), c.toDay);
        EXPECT_EQ(step.monthChange, c.toMonth == c.month ? 0 : c.direction);
        EXPECT_EQ(step.yearChanges, c.toYear != c.year);
    }
}

// Every day of 2024 and 2025, both ways, against the standard library's calendar.
TEST(WeekStep, SweepOfTwoYearsMatchesTheDateLibrary) {
    using namespace std::chrono;
    int checked = 0;
    for (sys_days d = sys_days{2024y / January / 1}; d <= sys_days{2025y / December / 31}; d += days{1}) {
        const year_month_day from{d};
        const int y = static_cast<int>(from.year());
        const int m = static_cast<int>(static_cast<unsigned>(from.month()));
        const int day = static_cast<int>(static_cast<unsigned>(from.day()));
        for (WeekStep::Direction direction : {WeekStep::Back, WeekStep::Forward}) {
            const year_month_day to{d + days{7 * direction}};
            const WeekStep step = stepFrom(y, m, day, direction);
            ASSERT_TRUE(step.moves);
            const bool same = step.year == static_cast<int>(to.year()) &&
                              step.month == static_cast<int>(static_cast<unsigned>(to.month())) &&
                              WeekStep::dayIn(step.year, step.month, step.cell) ==
                                  static_cast<int>(static_cast<unsigned>(to.day()));
            EXPECT_TRUE(same) << y << "-" << m << "-" << day << " direction " << direction;
            // Same weekday column, Sunday first.
            EXPECT_EQ(step.cell.column, static_cast<int>(weekday{d}.c_encoding()));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2 * 731);
}

// The calendar's cursor can also rest on an empty cell (a month change keeps the
// grid position); the step then follows the layout, not a date.
TEST(WeekStep, FromEmptyCellsAndNoCell) {
    // January 2007: the 1st a Monday, row 5 holds 28 to 31, so (5, 4) is empty.
    const WeekStep forward = WeekStep::from(2007, 1, {5, 4}, WeekStep::Forward);
    EXPECT_EQ(forward.month, 2);
    EXPECT_EQ(forward.cell, (Cell{1, 4})); // 1 February 2007, a Thursday
    const WeekStep back = WeekStep::from(2007, 1, {5, 4}, WeekStep::Back);
    EXPECT_EQ(back.month, 1);
    EXPECT_EQ(back.cell, (Cell{4, 4})); // 25 January
    // Row 6 of a five-row month: the week before is row 5 when it holds the weekday.
    EXPECT_EQ(WeekStep::from(2007, 1, {6, 1}, WeekStep::Back).cell, (Cell{5, 1}));
    EXPECT_EQ(WeekStep::from(2007, 1, {6, 1}, WeekStep::Forward).month, 2);

    for (const Cell cursor : {Cell{-1, -1}, Cell{0, 3}, Cell{7, 0}, Cell{3, 7}, Cell{3, -1}}) {
        const WeekStep step = WeekStep::from(2007, 1, cursor, WeekStep::Forward);
        EXPECT_FALSE(step.moves) << cursor.row << "," << cursor.column;
        EXPECT_EQ(step.month, 1);
        EXPECT_EQ(step.monthChange, 0);
    }
}

TEST(WeekStep, DayInIsTheInverseOfTheCellRule) {
    for (int year : {1900, 2006, 2008, 2009, 2024}) {
        for (int month = 1; month <= 12; ++month) {
            int days = 0;
            for (int r = 1; r <= 6; ++r)
                for (int c = 0; c < 7; ++c)
                    if (const int d = WeekStep::dayIn(year, month, {r, c}); d != 0) {
                        EXPECT_EQ(CalendarDate::cellOf(year, month, d), (Cell{r, c}));
                        ++days;
                    }
            EXPECT_EQ(days, CalendarDate::daysInMonth(year, month)) << year << "-" << month;
        }
    }
    EXPECT_EQ(WeekStep::lastWeekRow(2009, 2), 4);
    EXPECT_EQ(WeekStep::lastWeekRow(2008, 3), 6);
    EXPECT_EQ(WeekStep::lastWeekRow(2008, 2), 5);
}
