/*
 * Computes control rectangles in a hash keyed by control name, deriving one box from others placed
 * just before it, so the order of the statements is part of the arithmetic. sizeChanged lays out
 * the window from the client width and the status bar's top; splitterMoved starts from that result
 * and redoes what depends on the splitter's left edge, and both finish with fitTabContents. The
 * minimum-size and giving-way calculations only read the boxes and rely on sizeChanged's margins,
 * so a margin changed there must change in them too.
 */
#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/MainWindowNames.h"

#include <QStringList>

#include <algorithm>

namespace {

// The boxes are keyed by the controls' names.
QString key(const char* name) {
    return QString::fromUtf8(name);
}

// One past the last column, where a neighbour begins; QRect::right() would be one less, because it
// names the last column inside.
int rightOf(const QRect& r) {
    return r.x() + r.width();
}
int bottomOf(const QRect& r) {
    return r.y() + r.height();
}

// Moves without resizing, as setLeft below does; QRect's own setLeft would keep the right edge and
// change the width instead.
void place(QRect& r, int left, int top) {
    r.moveTo(left, top);
}
void setLeft(QRect& r, int left) {
    r.moveLeft(left);
}

// The year box, the month box and the today button share one row at the
// bottom of the calendar group; both layouts place the first two the same way.
void placeYearAndMonth(MainWindowLayout::Boxes& b) {
    const QRect& today = b[key(MainWindowNames::todayButton)];
    QRect& month = b[key(MainWindowNames::monthBox)];
    place(month, today.x() - 5 - month.width(), today.y());
    QRect& year = b[key(MainWindowNames::yearBox)];
    place(year, 5, today.y());
    // Leaves 23 between the two boxes: with the month box at 90 the year box is 62 wide and ends
    // at 67.
    year.setWidth(month.x() - 28);
}

} // namespace

// Of these figures sizeChanged keeps the banner's and tool bar's heights, the calendar group's
// size and the sizes of the buttons, captions and pager bar, and computes the other boxes from
// them.
MainWindowLayout::Boxes MainWindowLayout::designBoxes() {
    return {
        {key(MainWindowNames::banner), {16, 8, 48, 40}},
        {key(MainWindowNames::smallPicture), {418, 8, 16, 45}},
        {key(MainWindowNames::toolBar), {8, 60, 800, 55}},
        {key(MainWindowNames::searchGroup), {8, 105, 793, 46}},
        {key(MainWindowNames::searchCaption), {7, 16, 60, 20}},
        {key(MainWindowNames::searchBox), {72, 16, 408, 20}},
        {key(MainWindowNames::fuzzyBox), {491, 16, 70, 20}},
        {key(MainWindowNames::searchButton), {576, 16, 80, 20}},
        {key(MainWindowNames::filterButton), {701, 16, 80, 20}},
        {key(MainWindowNames::calendarGroup), {1, 158, 224, 207}},
        {key(MainWindowNames::monthLabel), {4, 3, 209, 24}},
        {key(MainWindowNames::calendarGrid), {8, 28, 217, 144}},
        {key(MainWindowNames::yearBox), {8, 180, 66, 20}},
        {key(MainWindowNames::monthBox), {96, 180, 67, 20}},
        {key(MainWindowNames::todayButton), {166, 180, 55, 20}},
        {key(MainWindowNames::followedGroup), {1, 374, 244, 175}},
        {key(MainWindowNames::followedList), {8, 16, 211, 150}},
        {key(MainWindowNames::splitter), {232, 168, 5, 419}},
        {key(MainWindowNames::tabControl), {272, 224, 376, 320}},
        {key(MainWindowNames::dateGrid), {0, 22, 559, 367}},
        {key(MainWindowNames::weekGrid), {0, 22, 560, 367}},
        {key(MainWindowNames::monthGrid), {0, 22, 559, 367}},
        {key(MainWindowNames::queryList), {0, 22, 558, 309}},
        {key(MainWindowNames::pagerBar), {4, 8, 539, 24}},
        {key(MainWindowNames::statusBar), {0, 580, 800, 20}},
    };
}

// The names looked up here must already be in the boxes: operator[] inserts a missing key, and
// that could move the rectangles behind references still held.
MainWindowLayout::SizeChangeResult MainWindowLayout::sizeChanged(Boxes& b, int cw) {
    const int sb = b[key(MainWindowNames::statusBar)].y();

    QRect& banner = b[key(MainWindowNames::banner)];
    place(banner, 0, 0);
    banner.setWidth(BannerWidth);

    QRect& small = b[key(MainWindowNames::smallPicture)];
    small = QRect(0, 0, cw, banner.height());

    QRect& toolBar = b[key(MainWindowNames::toolBar)];
    place(toolBar, 8, banner.height());
    toolBar.setWidth(cw);

    QRect& search = b[key(MainWindowNames::searchGroup)];
    search = QRect(8, bottomOf(toolBar) + 5, cw - 16, 46);

    QRect& filter = b[key(MainWindowNames::filterButton)];
    setLeft(filter, search.width() - filter.width() - 8);
    QRect& find = b[key(MainWindowNames::searchButton)];
    setLeft(find, filter.x() - 5 - filter.width());
    QRect& fuzzy = b[key(MainWindowNames::fuzzyBox)];
    setLeft(fuzzy, find.x() - 5 - fuzzy.width());
    QRect& searchText = b[key(MainWindowNames::searchBox)];
    setLeft(searchText, rightOf(b[key(MainWindowNames::searchCaption)]) + 5);
    searchText.setWidth(fuzzy.x() - 5 - searchText.x());

    QRect& calendar = b[key(MainWindowNames::calendarGroup)];
    place(calendar, 8, bottomOf(search) + 5);

    QRect& followed = b[key(MainWindowNames::followedGroup)];
    // The height runs down to 7 above the status bar. With the design boxes the calendar group
    // ends at 358, so this group starts at 363 and is 580 - 7 - 358 - 5 = 210 high.
    followed = QRect(calendar.x(), bottomOf(calendar) + 5, calendar.width(), sb - 7 - bottomOf(calendar) - 5);

    QRect& caption = b[key(MainWindowNames::monthLabel)];
    place(caption, 5, 7);
    caption.setWidth(calendar.width() - 10);
    // The today button goes before the grid, which takes the height left between the month label
    // and the button, and before the year and month boxes, which line up with it. In a group 207
    // high the button lands at 180 and the grid gets 180 - 31 - 5 = 144.
    QRect& today = b[key(MainWindowNames::todayButton)];
    place(today, calendar.width() - 7 - today.width(), calendar.height() - today.height() - 7);
    QRect& grid = b[key(MainWindowNames::calendarGrid)];
    grid = QRect(5, bottomOf(caption), caption.width(), today.y() - bottomOf(caption) - 5);
    placeYearAndMonth(b);

    b[key(MainWindowNames::followedList)] = QRect(5, 20, followed.width() - 10, followed.height() - 20 - 7);

    QRect& splitter = b[key(MainWindowNames::splitter)];
    splitter = QRect(rightOf(calendar), calendar.y() + 6, 5, 0);
    // Set once the top is known, so that the bottom edge stays 8 above the status bar at any
    // banner or tool bar height; the tab control below does the same.
    splitter.setHeight(sb - 8 - splitter.y());

    QRect& tab = b[key(MainWindowNames::tabControl)];
    tab = QRect(rightOf(splitter), splitter.y(), cw - splitter.x() - splitter.width() - 8, 0);
    tab.setHeight(sb - tab.y() - 8);

    fitTabContents(b);

    SizeChangeResult result;
    result.followedVisible = followed.y() > bottomOf(search);
    QRect& statusBar = b[key(MainWindowNames::statusBar)];
    statusBar.setWidth(cw);
    result.paneWidth = statusBar.width() / 3;
    return result;
}

// Keeps the calendar side at least 200 wide and stops it at about two fifths of the window. At a
// client width of 800 the limit is 320: a request for 150 gives 200, 300 stays 300, and 400 gives
// 315.
int MainWindowLayout::splitterPosition(int p, int cw) {
    const double limit = 0.4 * cw;
    if (p <= 200)
        return 200;
    if (p < limit)
        return p;
    // In a narrow window 5 below the limit would be no more than 200, so the lower bound wins: at
    // 500 wide the limit is 200 and a request for 300 gives 200.
    if (limit <= 205)
        return 200;
    return static_cast<int>(limit - 5);
}

// Needs boxes that sizeChanged has laid out, since only widths and the insides of the groups
// change here; the tops and heights of the splitter, the two groups and the tab control are taken
// as they are.
void MainWindowLayout::splitterMoved(Boxes& b, int requested, int cw) {
    QRect& splitter = b[key(MainWindowNames::splitter)];
    setLeft(splitter, splitterPosition(requested, cw));

    QRect& calendar = b[key(MainWindowNames::calendarGroup)];
    calendar.setWidth(splitter.x() - calendar.x());
    QRect& followed = b[key(MainWindowNames::followedGroup)];
    followed.setWidth(calendar.width());

    QRect& caption = b[key(MainWindowNames::monthLabel)];
    place(caption, 5, 7);
    caption.setWidth(calendar.width() - 10);
    QRect& grid = b[key(MainWindowNames::calendarGrid)];
    // The 30 covers the today button's 20 with 5 above and 5 below it, so the button is placed
    // from the grid here, the reverse of sizeChanged. A group 207 high gets a grid of 146 here and
    // 144 there.
    grid = QRect(5, bottomOf(caption), caption.width(), calendar.height() - 30 - bottomOf(caption));
    QRect& today = b[key(MainWindowNames::todayButton)];
    place(today, calendar.width() - 5 - today.width(), bottomOf(grid) + 5);
    placeYearAndMonth(b);

    b[key(MainWindowNames::followedList)] = QRect(5, 20, followed.width() - 10, followed.height() - 30);

    QRect& tab = b[key(MainWindowNames::tabControl)];
    place(tab, rightOf(splitter), splitter.y());
    tab.setWidth(cw - splitter.x() - splitter.width() - 8);

    fitTabContents(b);
}

// Reads only the tab control's width and height, so the caller must have set both before.
void MainWindowLayout::fitTabContents(Boxes& b) {
    const QRect& tab = b[key(MainWindowNames::tabControl)];
    for (const char* name :
         {MainWindowNames::dateGrid, MainWindowNames::weekGrid, MainWindowNames::monthGrid})
        b[key(name)] = QRect(5, 28, tab.width() - 10, tab.height() - 33);

    QRect& pagerBar = b[key(MainWindowNames::pagerBar)];
    int left = tab.width() - 5 - pagerBar.width();
    // A tab control narrower than the pager bar plus its margins keeps the bar's left end in view
    // and lets the right end run out. At 555 wide the bar of 539 starts at 11; at 487 it would
    // start at -57 and is held at 5.
    if (left < 5)
        left = 5;
    place(pagerBar, left, tab.height() - 2 - pagerBar.height());

    // Comes after the pager bar is placed, because the list ends where the bar begins; the three
    // grids above have no bar to leave room for.
    b[key(MainWindowNames::queryList)] = QRect(5, 28, tab.width() - 10, pagerBar.y() - 28);
}

// Passing the present heights of the tool bar and calendar group as their floors leaves them
// nothing to give, so the banner alone shrinks.
int MainWindowLayout::bannerHeightKeepingTheFollowedList(const Boxes& b) {
    const int toolBar = b.value(key(MainWindowNames::toolBar)).height();
    const int calendar = b.value(key(MainWindowNames::calendarGroup)).height();
    return heightsKeepingTheFollowedList(b, toolBar, calendar).banner;
}

// Works because a pixel taken from any of the three moves the followed group's top up by one while
// its bottom stays tied to the status bar, so the list gains exactly that pixel. If all three
// reach their floors first, the list stays below its minimum.
MainWindowLayout::HeightsGivingWay
MainWindowLayout::heightsKeepingTheFollowedList(const Boxes& b, int toolBarFloor, int calendarGroupFloor) {
    HeightsGivingWay heights{.banner = b.value(key(MainWindowNames::banner)).height(),
                             .toolBar = b.value(key(MainWindowNames::toolBar)).height(),
                             .calendarGroup = b.value(key(MainWindowNames::calendarGroup)).height()};
    int lack = MinimumFollowedListHeight - b.value(key(MainWindowNames::followedList)).height();
    // A floor above the configured height (a configured tool bar lower than its
    // buttons) leaves the height as configured.
    auto giveWay = [&lack](int& height, int floor) {
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow, once the list is high enough. With a list of 30 the lack is 70: a banner of 40
        // gives 40, a tool bar of 55 with floor 40 gives 15, and the calendar group gives the last
        // 15 if its floor permits.
        const int given = std::clamp(height - floor, 0, std::max(0, lack));
        height -= given;
        lack -= given;
    };
    giveWay(heights.banner, 0);
    giveWay(heights.toolBar, toolBarFloor);
    giveWay(heights.calendarGroup, calendarGroupFloor);
    return heights;
}

// Turns sizeChanged's grid height round: with a label of 24 and a button of 20, a grid of 144
// needs 7 + 24 + 144 + 5 + 20 + 7 = 207, the design height.
int MainWindowLayout::calendarGroupHeightForGrid(const Boxes& b, int gridHeight) {
    // Size-change step 8: the month label at 7, the grid below it, 5, the today
    // button, 7.
    return 7 + b.value(key(MainWindowNames::monthLabel)).height() + gridHeight + 5 +
           b.value(key(MainWindowNames::todayButton)).height() + 7;
}

// With the design boxes the search bar needs 461 and the tabs 794, so the banner's 800 decides
// unless the tool bar is wider than 792. The height comes to 517, at which sizeChanged leaves the
// followed list exactly 100.
QSize MainWindowLayout::minimumClientSize(const Boxes& b, int toolBarWidth) {
    auto box = [&](const char* name) { return b.value(key(name)); };
    // Widths: the banner; the tool bar starts at 8; the search bar's buttons, box and
    // margins; the calendar group, splitter and a tab control that holds the
    // pager bar with its 5 on each side.
    const int toolBar = box(MainWindowNames::toolBar).height() > 0 ? 8 + toolBarWidth : 0;
    const int search = 16 + rightOf(box(MainWindowNames::searchCaption)) + 5 + MinimumSearchWidth + 5 +
                       box(MainWindowNames::fuzzyBox).width() + 5 +
                       box(MainWindowNames::searchButton).width() + 5 +
                       box(MainWindowNames::filterButton).width() + 8;
    const int tabs = 8 + box(MainWindowNames::calendarGroup).width() +
                     box(MainWindowNames::splitter).width() + 5 + box(MainWindowNames::pagerBar).width() + 5 +
                     8;
    // Heights: banner, tool bar, the search bar (always 46 after a size change),
    // the calendar group, the followed group around its list, the status bar.
    const int height = box(MainWindowNames::banner).height() + box(MainWindowNames::toolBar).height() + 5 +
                       46 + 5 + box(MainWindowNames::calendarGroup).height() + 5 + 20 +
                       MinimumFollowedListHeight + 7 + 7 + box(MainWindowNames::statusBar).height();
    // The banner is laid out 800 wide whatever the window's width.
    return {std::max({BannerWidth, toolBar, search, tabs}), height};
}
