/*
 * Reads date texts and does the calendar arithmetic for a month grid. fromText checks the day
 * against daysInMonth, which relies on isLeapYear. Weekdays come from one day count relative to 1
 * January 1970, and cellOf builds on weekdayOf, so a change to the count moves both.
 */
#include "data/CalendarDate.h"

#include "data/ScheduleEncoding.h"

#include <QRegularExpression>

namespace {

// Days since 1 January 1970 of a proleptic Gregorian date (Howard Hinnant's
// days-from-civil), valid for negative years too.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Years start in March here, which puts the leap day last.
    y -= m <= 2 ? 1 : 0;
    // Rounds down for negative years too: y = -1 gives era -1 and yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

CalendarDate::CalendarDate(int year, int month, int day, int hour, int minute, int second)
    : year_(year), month_(month), day_(day), hour_(hour), minute_(minute), second_(second) {}

CalendarDate CalendarDate::fromText(const QString& text) {
    static const QRegularExpression form(QStringLiteral(
        "^\\s*([+-]?\\d{1,6})\\s*[-/年]\\s*(\\d{1,2})\\s*[-/月]\\s*(\\d{1,2})\\s*日?"
        "(?:(?:\\s+|T)(\\d{1,2})\\s*:\\s*(\\d{1,2})(?:\\s*:\\s*(\\d{1,2}))?(?:\\.\\d*)?)?\\s*$"));
    // The default date, 30 December 1899, with only the flag changed.
    CalendarDate unreadable;
    unreadable.readable_ = false;
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return unreadable;
    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    // Groups without a match convert to 0, so a date alone means midnight.
    const int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return unreadable;
    return CalendarDate(year, month, day, hour, minute, second);
}

bool CalendarDate::isLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CalendarDate::daysInMonth(std::int64_t year, int month) {
    switch (month) {
    case 2:
        return isLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        // A month outside 1..12 has 0 days.
        return month >= 1 && month <= 12 ? 31 : 0;
    }
}

int CalendarDate::weekdayOf(std::int64_t year, int month, int day) {
    // 1 January 1970 was a Thursday (weekday 5).
    const std::int64_t days = daysFromCivil(year, month, day);
    // The second +7 and %7 keep days before 1970 in 0..6: -5 gives 6, a Saturday.
    const std::int64_t fromSunday = ((days + 4) % 7 + 7) % 7;
    return static_cast<int>(fromSunday) + 1;
}

CalendarDate::Cell CalendarDate::cellOf(std::int64_t year, int month, int day) {
    const int w = weekdayOf(year, month, 1);
    // For 28 December 2006, w is 6 (Friday): (28 + 6 - 2) / 7 + 1 is row 5, column 4.
    return {.row = (day + w - 2) / 7 + 1, .column = weekdayOf(year, month, day) - 1};
}

bool CalendarDate::operator==(const CalendarDate& o) const {
    return year_ == o.year_ && month_ == o.month_ && day_ == o.day_ && hour_ == o.hour_ &&
           minute_ == o.minute_ && second_ == o.second_;
}

QString CalendarDate::dateKey() const {
    return ScheduleEncoding::dateKey(year_, month_, day_);
}
