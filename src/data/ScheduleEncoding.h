// Text forms of the values kept in zg_rc: day keys, times, booleans and kinds.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

class ScheduleEncoding {
public:
    // 2007年1月5日: decimal, no leading zeros.
    static QString dateKey(const QDate& date);
    static QString dateKey(int year, int month, int day);
    // 2007年1月: the year stands right before the month, so January never
    // matches November or December in a "like" pattern.
    static QString monthKey(int year, int month);
    // Reads year, month and day around 年, 月 and 日; an invalid date when the
    // text does not hold them.
    static QDate readDateKey(const QString& key);

    // "08:05"; hour and minute are written with two digits.
    static QString timeText(int hour, int minute);
    // Splits at ":"; only with more than one part are hour and minute set
    // (each read as a number, fraction cut off). Answers whether they were set.
    static bool readTime(const QString& text, int& hour, int& minute);

    static QString booleanText(bool value);  // "真" / "假"
    static bool isTrue(const QString& text); // only "真" is true

    // The kind list position: "0" = work, "1" = personal.
    static QString kindText(int position);
    static bool isPersonalKind(const QString& text);

    // A number read the host's way: leading decimal number, fraction cut off
    // toward zero, 0 when the text starts with none.
    static int readNumber(const QString& text);
    // Strict form for result fields: the whole text (blanks aside) must be a
    // decimal number that fits 32 bits after the fraction is cut off.
    static bool parseInt32(const QString& text, std::int32_t& value);
};
