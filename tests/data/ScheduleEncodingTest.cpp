/*
 * Checks the text forms in which schedule values are kept: dates, times, flags, kinds and numbers.
 * The tables pair an input with its expected text or value, and the date keys are also read back
 * into dates. Further cases feed malformed text to the readers and pin down what each one returns
 * or leaves untouched.
 */
#include "data/ScheduleEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(ScheduleEncoding, DateKeysHaveNoLeadingZeros) {
    struct Case {
        QDate date;
        const char* key;
    } cases[] = {
        {QDate(2007, 1, 5), "2007年1月5日"},
        {QDate(2006, 12, 8), "2006年12月8日"},
        {QDate(2006, 12, 28), "2006年12月28日"},
        {QDate(2010, 10, 10), "2010年10月10日"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScheduleEncoding::dateKey(c.date), QString::fromUtf8(c.key));
        // Reading the key back must give the same date, so "2006年12月28日" has to yield day 28 and
        // not stop at 2.
        EXPECT_EQ(ScheduleEncoding::readDateKey(QString::fromUtf8(c.key)), c.date) << c.key;
    }
    EXPECT_EQ(ScheduleEncoding::monthKey(2007, 1), QString::fromUtf8("2007年1月"));
}

TEST(ScheduleEncoding, UnreadableDateKeysGiveNoDate) {
    // The refused texts include well-formed keys for days that do not exist, such as month 13 and
    // 30 February, besides texts with a missing or non-numeric part.
    for (const char* text :
         {"", "2007-01-05", "2007年1月", "年1月5日", "2007年13月5日", "2007年2月30日", "x年y月z日"})
        EXPECT_FALSE(ScheduleEncoding::readDateKey(QString::fromUtf8(text)).isValid()) << text;
}

// The lookups paste these into "like '%…%'": a pattern must never match a
// neighbouring month or day.
TEST(ScheduleEncoding, PatternsDoNotMatchNeighbours) {
    struct Case {
        QString pattern;
        const char* key;
        bool matches;
    } cases[] = {
        {ScheduleEncoding::monthKey(2007, 1), "2007年1月5日", true},
        {ScheduleEncoding::monthKey(2007, 1), "2007年11月5日", false},
        {ScheduleEncoding::monthKey(2007, 1), "2007年12月5日", false},
        {ScheduleEncoding::monthKey(2007, 1), "2017年1月5日", false},
        {ScheduleEncoding::dateKey(2007, 1, 1), "2007年1月1日", true},
        {ScheduleEncoding::dateKey(2007, 1, 1), "2007年1月11日", false},
        {ScheduleEncoding::dateKey(2007, 1, 1), "2007年1月21日", false},
        {ScheduleEncoding::dateKey(2006, 12, 8), "2006年12月18日", false},
        {ScheduleEncoding::dateKey(2006, 12, 8), "2006年12月28日", false},
    };
    // A substring test stands in for like '%…%', as these patterns hold neither "%" nor "_". The
    // closing 月 or 日 and the missing zero padding keep keys apart: "2007年1月" is not inside
    // "2007年11月5日", where a second 1 follows instead of 月.
    for (const Case& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.key).contains(c.pattern), c.matches) << c.key;
}

TEST(ScheduleEncoding, TimesAreWrittenWithTwoDigits) {
    EXPECT_EQ(ScheduleEncoding::timeText(8, 5), QStringLiteral("08:05"));
    EXPECT_EQ(ScheduleEncoding::timeText(8, 0), QStringLiteral("08:00"));
    EXPECT_EQ(ScheduleEncoding::timeText(23, 59), QStringLiteral("23:59"));
    EXPECT_EQ(ScheduleEncoding::timeText(0, 0), QStringLiteral("00:00"));
}

TEST(ScheduleEncoding, ReadingATimeSplitsAtTheColon) {
    struct Case {
        const char* text;
        bool read;
        int hour;
        int minute;
    } cases[] = {{"08:30", true, 8, 30},    {"8:5", true, 8, 5},   {"23:59:59", true, 23, 59},
                 {"8.9:30.7", true, 8, 30}, {"ab:cd", true, 0, 0}, {":", true, 0, 0},
                 {"0830", false, 7, 7},     {"", false, 7, 7},     {"08-30", false, 7, 7},
                 {" 09 : 15", true, 9, 15}};
    for (const Case& c : cases) {
        // Both outputs start at 7, a value no successful case yields, so the rows without a colon
        // show that a failed read leaves them alone. With a colon the read succeeds even when a
        // part holds no number: "ab:cd" gives 0 and 0. Fractions are cut, so "8.9:30.7" gives 8
        // and 30.
        int hour = 7;
        int minute = 7;
        EXPECT_EQ(ScheduleEncoding::readTime(QString::fromUtf8(c.text), hour, minute), c.read) << c.text;
        EXPECT_EQ(hour, c.hour) << c.text;
        EXPECT_EQ(minute, c.minute) << c.text;
    }
}

TEST(ScheduleEncoding, OnlyZhenIsTrueAndOnlyOneIsPersonal) {
    EXPECT_EQ(ScheduleEncoding::booleanText(true), QStringLiteral("真"));
    EXPECT_EQ(ScheduleEncoding::booleanText(false), QStringLiteral("假"));
    EXPECT_TRUE(ScheduleEncoding::isTrue(QStringLiteral("真")));
    // The comparison is exact: a blank on either side of 真 is enough to make it false.
    for (const char* text : {"假", "1", "", " 真", "真 ", "true"})
        EXPECT_FALSE(ScheduleEncoding::isTrue(QString::fromUtf8(text))) << text;

    EXPECT_EQ(ScheduleEncoding::kindText(0), QStringLiteral("0"));
    EXPECT_EQ(ScheduleEncoding::kindText(1), QStringLiteral("1"));
    EXPECT_TRUE(ScheduleEncoding::isPersonalKind(QStringLiteral("1")));
    for (const char* text : {"0", "7", "", "01"})
        EXPECT_FALSE(ScheduleEncoding::isPersonalKind(QString::fromUtf8(text))) << text;
}

// Each text goes through both readers. parseInt32 wants the whole text to be a number, apart from
// blanks around it, while readNumber takes the leading digits and falls back to 0. "12abc" is
// therefore refused by the first and read as 12 by the second. One above the largest 32-bit value
// is refused by the first and held at 2147483647 by the second.
TEST(ScheduleEncoding, NumbersAreDecimalAndTruncatedTowardZero) {
    struct Case {
        const char* text;
        bool strictOk;
        std::int32_t value;
        int lenient;
    } cases[] = {
        {"42", true, 42, 42},
        {" 42 ", true, 42, 42},
        {"08", true, 8, 8},
        {"3.9", true, 3, 3},
        {"-3.9", true, -3, -3},
        {"12abc", false, 0, 12},
        {"abc", false, 0, 0},
        {"", false, 0, 0},
        {"0x10", false, 0, 0},
        {"2147483647", true, 2147483647, 2147483647},
        {"2147483648", false, 0, 2147483647},
        {"1e3", false, 0, 1},
        // Only ASCII digits are digits: full-width, Arabic-Indic and Devanagari
        // ones end the number as any other character does.
        {"１２", false, 0, 0},
        {"12３", false, 0, 12},
        {"٣", false, 0, 0},
        {"3.५", false, 0, 3},
        {"-٤2", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::int32_t value = 0;
        EXPECT_EQ(ScheduleEncoding::parseInt32(QString::fromUtf8(c.text), value), c.strictOk) << c.text;
        // The output is compared just for accepted texts; the table makes no promise about it
        // after a refusal.
        if (c.strictOk) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        EXPECT_EQ(ScheduleEncoding::readNumber(QString::fromUtf8(c.text)), c.lenient) << c.text;
    }
}

} // namespace
