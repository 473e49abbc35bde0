/*
 * Checks the order of a day's entries by giving each a one-letter heading and reading the sorted
 * headings as one string.
 */
#include "mainwindow/internal/DayEntryOrder.h"

#include <gtest/gtest.h>

TEST(DayEntryOrder, ByStartMinuteThenIdUnreadableStartsLast) {
    std::vector<DayEntry> entries = {
        {QStringLiteral("a"), {}, QStringLiteral("15:00"), 3},
        {QStringLiteral("b"), {}, QStringLiteral("8:05"), 9},
        {QStringLiteral("c"), {}, QStringLiteral("08:05"), 4},
        {QStringLiteral("d"), {}, QStringLiteral("半夜"), 1},
        {QStringLiteral("e"), {}, QStringLiteral("09:00"), 7},
        {QStringLiteral("f"), {}, QStringLiteral("09:00"), 2},
        {QStringLiteral("g"), {}, QString(), 5},
    };
    // The starts 半夜 and empty go last, again by id: d with 1 before g with 5, although d has the
    // lowest id of all.
    DayEntryOrder::sort(entries);
    QString order;
    for (const DayEntry& e : entries)
        order += e.heading;
    // "8:05" and "08:05" are the same minute, so the ids decide.
    EXPECT_EQ(order, QStringLiteral("cbfeadg"));
}
