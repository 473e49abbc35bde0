// A calendar date with a time of day, read from the server-time text or from
// the stored "2006年12月28日" form. Day counts and weekdays follow the proleptic
// Gregorian calendar, so any year the year box can hold (0 included) has a month.
#pragma once

#include <QString>
#include <cstdint>

class CalendarDate {
public:
    // A grid position (row, column); row -1 means none.
    struct Cell {
        int row = -1;
        int column = -1;
        bool operator==(const Cell&) const = default;
    };

    CalendarDate() = default;
    CalendarDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // Reads "2006-12-28 10:30:00", "2006/12/28", "2006-12-28T10:30" and
    // "2006年12月28日" (blanks around the parts allowed). A text that is none of
    // these gives the zero date-time, 30 December 1899 00:00, marked unreadable.
    static CalendarDate fromText(const QString& text);
    // False only for the result of a text fromText could not read.
    bool isReadable() const { return readable_; }

    static bool isLeapYear(std::int64_t year);
    static int daysInMonth(std::int64_t year, int month);
    // 1 = Sunday ... 7 = Saturday.
    static int weekdayOf(std::int64_t year, int month, int day);
    // The calendar cell of day d of a month: row 1..6, column 0..6 (Sunday first).
    static Cell cellOf(std::int64_t year, int month, int day);

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    int hour() const { return hour_; }
    int minute() const { return minute_; }
    int second() const { return second_; }
    int weekday() const { return weekdayOf(year_, month_, day_); }
    Cell cell() const { return cellOf(year_, month_, day_); }
    // year "年" month "月" day "日", no leading zeros.
    QString dateKey() const;

    // Equal dates and times; readability does not count.
    bool operator==(const CalendarDate& other) const;

private:
    int year_ = 1899;
    int month_ = 12;
    int day_ = 30;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    bool readable_ = true;
};
