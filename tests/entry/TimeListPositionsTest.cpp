#include "entry/internal/TimeListPositions.h"

#include <gtest/gtest.h>

namespace {

using Positions = TimeListPositions::Positions;

TEST(TimeListPositions, StoredTimes) {
    const Positions before{8, 15};
    const struct {
        const char* stored;
        Positions expected;
    } cases[] = {
        {"09:30", {9, 30}},     {"00:00", {0, 0}},     {"23:59", {23, 59}},
        {"9:5", {9, 5}},        {"9.7:30.9", {9, 30}}, // fractions cut off
        {"9", {8, 15}},                                // no ":": both lists stay
        {"", {8, 15}},          {"25:70", {8, 15}},    // neither list holds these
        {"-1:00", {8, 0}},                             // only the hour is out of the list
        {"12:60", {12, 15}},    {"ab:cd", {0, 0}},     // no number reads as 0, which the lists hold
        {"10:20:30", {10, 20}},                        // the parts after the second are not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(TimeListPositions::forStoredTime(QString::fromUtf8(c.stored), before), c.expected);
    }
}

TEST(TimeListPositions, StoredKinds) {
    EXPECT_EQ(TimeListPositions::forStoredKind(QStringLiteral("1"), 0), 1);
    EXPECT_EQ(TimeListPositions::forStoredKind(QStringLiteral("0"), 1), 0);
    EXPECT_EQ(TimeListPositions::forStoredKind(QStringLiteral("1.9"), 0), 1);
    EXPECT_EQ(TimeListPositions::forStoredKind(QString(), 1), 0); // reads as 0
    EXPECT_EQ(TimeListPositions::forStoredKind(QStringLiteral("7"), 1), 1);
    EXPECT_EQ(TimeListPositions::forStoredKind(QStringLiteral("-1"), 0), 0);
    EXPECT_EQ(TimeListPositions::forStoredKind(QStringLiteral("2"), 1), 1);
}

} // namespace
