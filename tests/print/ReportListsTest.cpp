/*
 * Pins the fixed choice lists, the colour scheme and the unit conversions of ReportLists by exact
 * values. The item lists are compared by position, so inserting or reordering an entry shows up
 * here.
 */
#include "print/ReportLists.h"

#include <gtest/gtest.h>

TEST(ReportLists, FixedListsInTheirOrder) {
    const QStringList papers = ReportLists::paperItems();
    ASSERT_EQ(papers.size(), 9);
    EXPECT_EQ(papers[0], QStringLiteral("默认纸"));
    EXPECT_EQ(papers[2], QStringLiteral("A4纸(210x297毫米)"));
    EXPECT_EQ(papers[8], QStringLiteral("三十二开(97x151毫米)"));
    const QStringList positions = ReportLists::pageNumberPositionItems();
    EXPECT_EQ(positions, (QStringList{"无页号", "上左", "上中", "上右", "下左", "下中", "下右"}));
}

// The flags are switched on from the lowest rank to the highest and never cleared, so each step
// proves that the new flag beats those already set. With customColumns and customRows both on, the
// row colours win: {2, 1, 2, 3}.
TEST(ReportLists, ColourSchemeFirstCheckedOptionWins) {
    using Choice = ReportLists::ColourChoice;
    Choice choice;
    choice.rowHeading = 1, choice.oddRow = 2, choice.evenRow = 3;
    choice.columnHeading = 4, choice.oddColumn = 5, choice.evenColumn = 6;
    EXPECT_EQ(ReportLists::colourScheme(choice), (ReportColours{0, 0, 0, 0}));
    choice.customColumns = true;
    EXPECT_EQ(ReportLists::colourScheme(choice), (ReportColours{3, 4, 5, 6}));
    choice.customRows = true;
    EXPECT_EQ(ReportLists::colourScheme(choice), (ReportColours{2, 1, 2, 3}));
    choice.builtInColours = true;
    EXPECT_EQ(ReportLists::colourScheme(choice),
              (ReportColours{1, ReportLists::rgb(222, 223, 206), ReportLists::rgb(239, 239, 222), 0}));
    choice.noColours = true;
    EXPECT_EQ(ReportLists::colourScheme(choice), (ReportColours{0, 0, 0, 0}));
    // Red sits in the low byte and blue in the high one.
    EXPECT_EQ(ReportLists::rgb(0x12, 0x34, 0x56), 0x563412);
}

TEST(ReportLists, UnitsTruncateTowardZero) {
    EXPECT_EQ(ReportLists::pointsToTenthMm(9), 29);    // 29.7
    EXPECT_EQ(ReportLists::pointsToTenthMm(10.5), 34); // 34.65
    // The product is exactly 99 here, so truncation must not lose a unit.
    EXPECT_EQ(ReportLists::pointsToTenthMm(30), 99);
    EXPECT_EQ(ReportLists::pixelsToTenthMm(81), 202); // 202.5
    EXPECT_EQ(ReportLists::pixelsToTenthMm(100), 250);
}
