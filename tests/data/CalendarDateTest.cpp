/*
 * Checks CalendarDate's text parsing, date keys, month lengths, weekdays and calendar cells
 * against fixed values. The table loops use EXPECT checks that print the failing input, so one bad
 * row is named and the others still run. The tests share no state and can run in any order.
 */
#include "data/CalendarDate.h"

#include <gtest/gtest.h>

using Cell = CalendarDate::Cell;

TEST(CalendarDate, ReadsServerTimeAndDateKeyForms) {
    struct Case {
        const char* text;
        // Parts missing from the text must compare equal to those left out here, so "8:05" reads
        // as second 0.
        CalendarDate expected;
    };
    const Case cases[] = {
        {"2006-12-28 10:30:05", {2006, 12, 28, 10, 30, 5}},
        {"2006-12-28", {2006, 12, 28}},
        {"2006/1/5 8:05", {2006, 1, 5, 8, 5}},
        {"2007-03-15T23:59:59", {2007, 3, 15, 23, 59, 59}},
        {"2006年12月28日", {2006, 12, 28}},
        {" 2006年1月5日", {2006, 1, 5}},
        {"2008年2月29日", {2008, 2, 29}},
    };
    for (const Case& c : cases) {
        const CalendarDate read = CalendarDate::fromText(QString::fromUtf8(c.text));
        EXPECT_EQ(read, c.expected) << c.text;
        EXPECT_TRUE(read.isReadable()) << c.text;
    }
}

TEST(CalendarDate, UnreadableTextGivesTheZeroDate) {
    // Unreadable text yields this date, not an error, so callers tell the two apart with
    // isReadable.
    const CalendarDate zero(1899, 12, 30);
    // Right form is not enough: 2007 has no 29 February, hour 24 is out of range, and a missing
    // year or trailing character spoils the whole text.
    for (const char* text : {"", "abc", "2007年2月29日", "2006-13-01", "2006-12-32", "2006-12-28 24:00",
                             "12月28日", "2006年12月28日x"}) {
        const CalendarDate read = CalendarDate::fromText(QString::fromUtf8(text));
        EXPECT_EQ(read, zero) << text;
        EXPECT_FALSE(read.isReadable()) << text;
    }
}

TEST(CalendarDate, DateKeyHasNoLeadingZeros) {
    EXPECT_EQ(CalendarDate(2007, 1, 5).dateKey(), QStringLiteral("2007年1月5日"));
    EXPECT_EQ(CalendarDate::fromText("2006-12-08 09:00:00").dateKey(), QStringLiteral("2006年12月8日"));
}

TEST(CalendarDate, GregorianDayCounts) {
    struct Case {
        int year, month, days;
    };
    // Century years are leap only when divisible by 400, hence 29 days for 2000 and year 0 but 28
    // for 1900 and 2100. Month 13 must answer 0.
    const Case cases[] = {{1900, 2, 28},  {2000, 2, 29}, {2008, 2, 29}, {2009, 2, 28}, {2006, 12, 31},
                          {2006, 11, 30}, {2007, 4, 30}, {0, 2, 29},    {2100, 2, 28}, {2006, 13, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CalendarDate::daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(CalendarDate, WeekdaysCountFromSunday) {
    struct Case {
        int year, month, day, weekday;
    };
    const Case cases[] = {
        {2006, 12, 28, 5}, // Thursday
        {2006, 12, 1, 6},  // Friday
        {2007, 1, 1, 2},   // Monday
        {2009, 2, 1, 1},   // Sunday
        {2008, 3, 1, 7},   // Saturday
        {1900, 1, 1, 2},   // Monday
        {1970, 1, 1, 5},   // Thursday
        {1, 1, 1, 2},      // Monday, proleptic
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalendarDate::weekdayOf(c.year, c.month, c.day), c.weekday)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(CalendarDate, CellOfADate) {
    struct Case {
        int year, month, day;
        Cell cell;
    };
    // A cell is a row from 1 and a column from 0 for Sunday, one less than weekdayOf gives. March
    // 2008 starts in column 6, so the 31st is at 6 + 30 = 36: row 36 / 7 + 1 = 6, column 36 % 7 =
    // 1.
    const Case cases[] = {
        {2008, 2, 1, {1, 5}},   {2008, 2, 29, {5, 5}}, {2009, 2, 1, {1, 0}},   {2009, 2, 28, {4, 6}},
        {2008, 3, 1, {1, 6}},   {2008, 3, 31, {6, 1}}, {2006, 12, 28, {5, 4}}, {2006, 12, 13, {3, 3}},
        {2006, 11, 15, {3, 3}}, {2007, 3, 15, {3, 4}}, {2006, 12, 31, {6, 0}}, {2007, 1, 31, {5, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalendarDate::cellOf(c.year, c.month, c.day), c.cell)
            << c.year << "-" << c.month << "-" << c.day;
}
