// Column widths of the host's list filling.
#include "ColumnFit.h"

#include <gtest/gtest.h>

using refhost::ColumnFit;

// The widest column gives up all it can before the next one is touched, even if it ends up the
// narrower. Wanting 400 + 150 + 60 = 610 in 200 leaves 410 to save: the first drops by 340 to its
// least width of 60, the second by the remaining 70 to 80.
TEST(ColumnFit, ColumnsGetTheirContentsAndTheWidestGiveWayWhenThePaneIsShort) {
    struct Case {
        const char* what;
        QList<int> wanted;
        QList<int> least;
        int available;
        QList<int> expected;
    };
    const Case cases[] = {
        {"all fit", {300, 100, 60}, {60, 60, 40}, 600, {300, 100, 60}},
        {"heading wider than the texts", {20, 100}, {60, 60}, 600, {60, 100}},
        {"the widest gives way alone", {400, 100, 60}, {60, 60, 40}, 400, {240, 100, 60}},
        {"then the next widest", {400, 150, 60}, {60, 60, 40}, 200, {60, 80, 60}},
        {"of equal ones the first", {300, 300, 60}, {60, 60, 40}, 460, {100, 300, 60}},
        {"never below the headings: the pane scrolls", {300, 300}, {100, 100}, 150, {100, 100}},
        {"exact fit", {200, 100}, {50, 50}, 300, {200, 100}},
        {"no columns", {}, {}, 300, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnFit::widths(c.wanted, c.least, c.available), c.expected) << c.what;
}
