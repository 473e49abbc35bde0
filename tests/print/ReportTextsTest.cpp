/*
 * Checks how ReportTexts measures, lays out and cuts text, and how it turns numbers into text and
 * back. Widths are counted in code page 936 bytes, not in characters, and fitText compares that
 * count with the capacity it derives from the given width. Number cases concentrate on ties,
 * signs, grouping and values that are not finite.
 */
#include "print/ReportTexts.h"

#include <gtest/gtest.h>

TEST(ReportTexts, TextWidthCountsCodePage936Bytes) {
    EXPECT_EQ(ReportTexts::textWidth(QString()), 0);
    EXPECT_EQ(ReportTexts::textWidth(QStringLiteral("ab12")), 4);
    EXPECT_EQ(ReportTexts::textWidth(QStringLiteral("日程a")), 5);
    EXPECT_EQ(ReportTexts::textWidth(QStringLiteral("乗\\")), 3); // trail byte 0x5C, then a backslash
}

// The capacity is the width divided by 17. In the uneven case 170 gives 10 bytes, the three
// letters leave 7 for two gaps, and each gap gets 3, so the line ends one byte short of the
// capacity.
TEST(ReportTexts, FitTextSpreadsPartsFromEdgeToEdge) {
    // T = 1700: capacity 100 bytes; parts of 8, 8 and 10 bytes leave 74 for two gaps.
    const auto fitted = ReportTexts::fitText(
        {QStringLiteral("左边的字"), QStringLiteral("中间abcd"), QStringLiteral("right12345")}, 1700);
    EXPECT_FALSE(fitted.cut);
    EXPECT_EQ(fitted.text, QStringLiteral("左边的字") + QString(37, ' ') + QStringLiteral("中间abcd") +
                               QString(37, ' ') + QStringLiteral("right12345"));
    EXPECT_EQ(ReportTexts::textWidth(fitted.text), 100);
    // A gap that does not divide evenly is truncated.
    EXPECT_EQ(ReportTexts::fitText({"a", "b", "c"}, 170).text,
              QStringLiteral("a") + QString(3, ' ') + "b" + QString(3, ' ') + "c");
    // One part stays as it is.
    EXPECT_EQ(ReportTexts::fitText({QStringLiteral("只有一段")}, 1700).text, QStringLiteral("只有一段"));
    // No parts at all give an empty text rather than padding.
    EXPECT_EQ(ReportTexts::fitText({}, 1700).text, QString());
}

// Parts are joined without gaps once their total width reaches the capacity. A two-byte character
// that would cross the limit is dropped whole, so the result may be a byte shorter than the room:
// 153 / 17 = 9 bytes, but four characters fill only 8.
TEST(ReportTexts, FitTextCutsAtTheCapacityNeverInsideACharacter) {
    struct Case {
        QStringList parts;
        int width;
        QString expected;
    };
    const Case cases[] = {
        // Joined width equal to the capacity: already cut (and warned about).
        {{QStringLiteral("abcde"), QStringLiteral("fghij")}, 170, QStringLiteral("abcdefghij")},
        {{QStringLiteral("abcde"), QStringLiteral("fghijk")}, 170, QStringLiteral("abcdefghij")},
        // 9 bytes of room: four Chinese characters, the fifth would be split.
        {{QStringLiteral("一二三"), QStringLiteral("四五")}, 153, QStringLiteral("一二三四")},
        {{QStringLiteral("a一二")}, 68, QStringLiteral("a一")}, // capacity 4
        {{QStringLiteral("   ")}, 0, QString()},
        // Capacity rounds to the nearest integer: 25 / 17 = 1.47 -> 1, 26 / 17 = 1.53 -> 2.
        {{QStringLiteral("xyz")}, 25, QStringLiteral("x")},
        {{QStringLiteral("xyz")}, 26, QStringLiteral("xy")},
    };
    for (const Case& c : cases) {
        const auto fitted = ReportTexts::fitText(c.parts, c.width);
        EXPECT_TRUE(fitted.cut) << c.parts.join('|').toStdString();
        EXPECT_EQ(fitted.text, c.expected) << c.parts.join('|').toStdString();
    }
    // A single part is cut too when it is longer than the line, even if it is nothing but spaces.
    const auto spaces = ReportTexts::fitText({QString(10000, ' ')}, 1700);
    EXPECT_EQ(spaces.text.size(), 100);
}

// Negative decimals round to tens, hundreds or thousands: 1235 with -1 is 123.5 tens, a tie that
// goes up to 1240. A result that rounds to zero carries no minus sign, and grouping is applied
// after rounding, so 9999999 with -3 gains a digit and a second comma.
TEST(ReportTexts, FormatNumberRoundsTiesAwayFromZeroAndGroups) {
    struct Case {
        double value;
        int decimals;
        bool thousands;
        const char* expected;
    };
    const Case cases[] = {
        {6, 2, false, "6.00"},
        {2.5, 0, false, "3"},
        {-2.5, 0, false, "-3"},
        {2.675, 2, false, "2.68"}, // decided on the decimal digits, not the binary value
        {-2.675, 2, false, "-2.68"},
        {1.005, 2, false, "1.01"},
        {0.125, 3, false, "0.125"},
        {1234.5, 1, false, "1234.5"},
        {1234.5, -1, false, "1230"},
        {1235, -1, false, "1240"},
        {-1235, -1, false, "-1240"},
        {1250, -2, false, "1300"},
        {1499, -3, false, "1000"},
        {1500, -3, false, "2000"},
        {499, -3, false, "0"},
        {-499, -3, false, "0"},
        {-0.004, 2, false, "0.00"},
        {999.995, 2, false, "1000.00"},
        {1234567.891, 2, true, "1,234,567.89"},
        {-1234567.891, 0, true, "-1,234,568"},
        {999, 0, true, "999"},
        {1000, 3, true, "1,000.000"},
        {9999999, -3, true, "10,000,000"},
        {0, -2, true, "0"},
        {1e21, 0, false, "1000000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportTexts::formatNumber(c.value, c.decimals, c.thousands),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.decimals;
    // Infinity and NaN print as zero, still with the requested number of decimals.
    EXPECT_EQ(ReportTexts::formatNumber(std::numeric_limits<double>::infinity(), 2, false),
              QStringLiteral("0.00"));
    EXPECT_EQ(ReportTexts::formatNumber(std::nan(""), 1, false), QStringLiteral("0.0"));
}

// Surrounding spaces are ignored, but commas count only between full groups of three digits, so
// "1,23" is refused whole instead of being read as 123 or 1. The literal "1e400" exceeds the range
// of a double and also gives 0.
TEST(ReportTexts, ReadNumberTakesDecimalsAndGroupedNumbersElseZero) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {{"12", 12},  {" -3.5 ", -3.5}, {"1,234.50", 1234.5}, {"-12,345", -12345},
                          {"1,23", 0}, {"12,34,567", 0}, {"abc", 0},           {"", 0},
                          {"5元", 0},  {"inf", 0},       {"nan", 0},           {"1e400", 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ReportTexts::readNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}
