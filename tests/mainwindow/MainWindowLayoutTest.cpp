/*
 * Checks the main window's layout arithmetic on a table of named rectangles, without creating any
 * widget. Each layout test starts from the design boxes, sets the banner, tool bar or status bar
 * as the case needs, and lets the layout functions change the table in place. sizeChanged comes
 * first, because a splitter move and the banner fit both work on boxes it has already placed.
 * Boxes inside a group or the tab control are relative to that container, so their coordinates
 * can't be compared directly with those of the outer boxes.
 */
#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/MainWindowNames.h"

#include <gtest/gtest.h>

namespace {

using Boxes = MainWindowLayout::Boxes;

// The window as created: banner 60 high (the configured default), status bar
// at the bottom of a client area of the given size.
Boxes created(int width, int height) {
    Boxes b = MainWindowLayout::designBoxes();
    b[MainWindowNames::banner].setHeight(60);
    // sizeChanged is given only a width, so the client height reaches the layout through this box:
    // a height of 600 puts the status bar at 580.
    b[MainWindowNames::statusBar] = QRect(0, height - 20, width, 20);
    return b;
}

// One expected box. The rectangle's four numbers are x, y, width and height, not two corners.
struct Expected {
    const char* name;
    QRect rect;
};

// Compares only the boxes listed and carries on after a mismatch, so one run reports every wrong
// box by name.
void expectBoxes(const Boxes& b, std::initializer_list<Expected> expected) {
    for (const Expected& e : expected)
        EXPECT_EQ(b.value(QString::fromUtf8(e.name)), e.rect) << e.name;
}

} // namespace

TEST(MainWindowLayout, SizeChangeAtDesignSize) {
    Boxes b = created(800, 600);
    const auto result = MainWindowLayout::sizeChanged(b, 800);
    // The search row is filled from the right of its 784 wide group: 784 - 8 - 80 puts the filter
    // button at 696, then gaps of 5 put the search button at 611 and the fuzzy box at 536, and the
    // search box gets the remaining 536 - 5 - 72 = 459. Downwards, the tool bar ends at 115, the
    // search group starts at 120 and ends at 166, and the calendar group starts at 171. The tab
    // control gets 800 - 237 - 8 = 555, and its grids 10 less.
    expectBoxes(b, {
                       {MainWindowNames::banner, {0, 0, 800, 60}},
                       {MainWindowNames::smallPicture, {0, 0, 800, 60}},
                       {MainWindowNames::toolBar, {8, 60, 800, 55}},
                       {MainWindowNames::searchGroup, {8, 120, 784, 46}},
                       {MainWindowNames::filterButton, {696, 16, 80, 20}},
                       {MainWindowNames::searchButton, {611, 16, 80, 20}},
                       {MainWindowNames::fuzzyBox, {536, 16, 70, 20}},
                       {MainWindowNames::searchBox, {72, 16, 459, 20}},
                       {MainWindowNames::calendarGroup, {8, 171, 224, 207}},
                       {MainWindowNames::followedGroup, {8, 383, 224, 190}},
                       {MainWindowNames::monthLabel, {5, 7, 214, 24}},
                       {MainWindowNames::todayButton, {162, 180, 55, 20}},
                       {MainWindowNames::calendarGrid, {5, 31, 214, 144}},
                       {MainWindowNames::monthBox, {90, 180, 67, 20}},
                       {MainWindowNames::yearBox, {5, 180, 62, 20}},
                       {MainWindowNames::followedList, {5, 20, 214, 163}},
                       {MainWindowNames::splitter, {232, 177, 5, 395}},
                       {MainWindowNames::tabControl, {237, 177, 555, 395}},
                       {MainWindowNames::dateGrid, {5, 28, 545, 362}},
                       {MainWindowNames::weekGrid, {5, 28, 545, 362}},
                       {MainWindowNames::monthGrid, {5, 28, 545, 362}},
                       {MainWindowNames::pagerBar, {11, 369, 539, 24}},
                       {MainWindowNames::queryList, {5, 28, 545, 341}},
                       {MainWindowNames::statusBar, {0, 580, 800, 20}},
                   });
    EXPECT_TRUE(result.followedVisible);
    EXPECT_EQ(result.paneWidth, 266);
}

TEST(MainWindowLayout, HiddenToolBarMovesTheSearchBarUp) {
    Boxes b = created(800, 600);
    b[MainWindowNames::toolBar].setHeight(0);
    // The height of 0 does not survive the layout: the search group comes back 46 high. It starts
    // at 60 + 0 + 5 = 65, and the calendar group follows at 65 + 46 + 5 = 116.
    b[MainWindowNames::searchGroup].setHeight(0);
    MainWindowLayout::sizeChanged(b, 800);
    expectBoxes(b, {{MainWindowNames::searchGroup, {8, 65, 784, 46}},
                    {MainWindowNames::calendarGroup, {8, 116, 224, 207}}});
}

TEST(MainWindowLayout, NarrowWindowKeepsThePagerBarAtLeftFive) {
    Boxes b = created(300, 600);
    MainWindowLayout::sizeChanged(b, 300);
    EXPECT_EQ(b[MainWindowNames::tabControl].width(), 55);
    // Right alignment would give 55 - 5 - 539 = -489, so x is held at 5. The bar keeps its full
    // width and runs past the tab control, while the query list shrinks to 55 - 10 = 45.
    EXPECT_EQ(b[MainWindowNames::pagerBar], QRect(5, 369, 539, 24));
    EXPECT_EQ(b[MainWindowNames::queryList], QRect(5, 28, 45, 341));
}

TEST(MainWindowLayout, SplitterPositions) {
    struct Case {
        int requested, clientWidth, left;
    };
    // The left edge never goes below 200. At 1000 wide, 399 is kept but 400 falls back to 395, so
    // a larger request can end further left. Narrow windows lower the upper limit: a request for
    // 600 gives 203 in a width of 520, and in 510 the floor of 200 wins.
    const Case cases[] = {{150, 1000, 200}, {300, 1000, 300}, {450, 1000, 395}, {250, 500, 200},
                          {200, 1000, 200}, {201, 1000, 201}, {399, 1000, 399}, {400, 1000, 395},
                          {600, 510, 200},  {600, 520, 203}};
    for (const Case& c : cases)
        EXPECT_EQ(MainWindowLayout::splitterPosition(c.requested, c.clientWidth), c.left)
            << c.requested << " in " << c.clientWidth;
}

TEST(MainWindowLayout, SplitterMoveLaysOutBothSides) {
    Boxes b = created(1000, 600);
    MainWindowLayout::sizeChanged(b, 1000);
    // Works on the boxes the size change has just laid out; the splitter keeps its y of 177 and
    // height of 395 from there.
    MainWindowLayout::splitterMoved(b, 300, 1000);
    // With the splitter at 300 the left groups are 300 - 8 = 292 wide and the tab control gets
    // 1000 - 305 - 8 = 687, which puts the pager bar at 687 - 5 - 539 = 143. The calendar grid is
    // 146 high here against 144 after a size change, so the row below it sits at 31 + 146 + 5 =
    // 182 and not at 180.
    expectBoxes(b, {
                       {MainWindowNames::splitter, {300, 177, 5, 395}},
                       {MainWindowNames::calendarGroup, {8, 171, 292, 207}},
                       {MainWindowNames::followedGroup, {8, 383, 292, 190}},
                       {MainWindowNames::monthLabel, {5, 7, 282, 24}},
                       {MainWindowNames::calendarGrid, {5, 31, 282, 146}},
                       // 5 from the right and below the grid, unlike the size change
                       {MainWindowNames::todayButton, {232, 182, 55, 20}},
                       {MainWindowNames::monthBox, {160, 182, 67, 20}},
                       {MainWindowNames::yearBox, {5, 182, 132, 20}},
                       {MainWindowNames::followedList, {5, 20, 282, 160}},
                       {MainWindowNames::tabControl, {305, 177, 687, 395}},
                       {MainWindowNames::monthGrid, {5, 28, 677, 362}},
                       {MainWindowNames::pagerBar, {143, 369, 539, 24}},
                   });
}

// Feeds the computed minimum back into the layout and checks that everything still fits at exactly
// that size.
TEST(MainWindowLayout, MinimumSizeKeepsEveryControlUsable) {
    struct Case {
        const char* what;
        int bannerHeight;
        int toolBarHeight;
        int toolBarWidth;
    };
    const Case cases[] = {
        {"design", 60, 55, 780}, {"wide tool bar", 60, 55, 900}, {"no tool bar", 0, 0, 780}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes b = MainWindowLayout::designBoxes();
        b[MainWindowNames::banner] = QRect(0, 0, 800, c.bannerHeight);
        b[MainWindowNames::toolBar].setHeight(c.toolBarHeight);
        const QSize least = MainWindowLayout::minimumClientSize(b, c.toolBarWidth);
        b[MainWindowNames::statusBar] = QRect(0, least.height() - 20, least.width(), 20);
        const auto result = MainWindowLayout::sizeChanged(b, least.width());
        EXPECT_TRUE(result.followedVisible);
        // Equality, not "at least": the minimum height must leave the followed list its smallest
        // height and nothing to spare.
        EXPECT_EQ(b.value(MainWindowNames::followedList).height(),
                  MainWindowLayout::MinimumFollowedListHeight);
        EXPECT_GE(b.value(MainWindowNames::searchBox).width(), MainWindowLayout::MinimumSearchWidth);
        const QRect tab = b.value(MainWindowNames::tabControl);
        const QRect pager = b.value(MainWindowNames::pagerBar);
        EXPECT_GE(pager.x(), 5);
        EXPECT_LE(pager.x() + pager.width(), tab.width() - 5);
        if (c.toolBarHeight > 0) {
            // The tool bar starts at x 8, so a bar 900 wide needs a client width of at least 908.
            EXPECT_GE(least.width() - 8, c.toolBarWidth);
        }
        EXPECT_GE(least.width(), 800); // the banner
        // The status bar's bottom is the client area's bottom, below everything else.
        EXPECT_LE(b.value(MainWindowNames::followedGroup).bottom(),
                  b.value(MainWindowNames::statusBar).top());
    }
}

// A window shorter than its design height (1024 x 600 less a frame, 200 % on
// 1400 x 900): the banner gives way so the followed list keeps its header and
// rows; it comes back whole when there is room.
TEST(MainWindowLayout, AShortWindowShrinksTheBannerBeforeTheFollowedList) {
    // The banner gives up height pixel for pixel once the window is too short: 537 still leaves it
    // 60, 500 is 37 less and leaves 23, and 438 would need 99, more than it has, so it stops at 0.
    struct Case {
        int height;
        int banner; // after the fit
    };
    for (const Case& c : {Case{600, 60}, Case{575, 60}, Case{537, 60}, Case{500, 23}, Case{438, 0}}) {
        SCOPED_TRACE(c.height);
        Boxes b = created(700, c.height);
        MainWindowLayout::sizeChanged(b, 700);
        // Reads the boxes as laid out, so the size change has to run before it. The height it
        // returns is then written into the banner box and laid out again, and the checks below
        // look at that second pass.
        const int banner = MainWindowLayout::bannerHeightKeepingTheFollowedList(b);
        EXPECT_EQ(banner, c.banner);
        b[MainWindowNames::banner].setHeight(banner);
        MainWindowLayout::sizeChanged(b, 700);
        const int list = b.value(MainWindowNames::followedList).height();
        // With the banner at 0 there is nothing left to give, so the list's minimum height is not
        // required in that case.
        if (c.banner > 0) {
            EXPECT_GE(list, MainWindowLayout::MinimumFollowedListHeight);
        }
        // The layout below the banner moved up by what the banner gave.
        EXPECT_EQ(b.value(MainWindowNames::toolBar).y(), banner);
    }
}
