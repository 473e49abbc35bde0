// The main window's layout arithmetic over control rectangles keyed by control
// name (each rectangle relative to its parent), kept apart from the widgets so
// the figures can be checked on their own.
#pragma once

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>

class MainWindowLayout {
public:
    using Boxes = QHash<QString, QRect>;

    // The size-change layout gives the banner this width at any window width.
    static constexpr int BannerWidth = 800;

    // The design geometry of every control the two layouts move, as the window
    // creates it (client area 800 x 600, status bar 20 high at the bottom).
    static Boxes designBoxes();

    struct SizeChangeResult {
        bool followedVisible = true; // 分组框3 shown
        int paneWidth = 0;           // each status bar pane
    };
    // After a size change: clientWidth is the window's client width; 状态条1
    // must already sit at the bottom of the client area.
    static SizeChangeResult sizeChanged(Boxes& boxes, int clientWidth);

    // Where the splitter may go for a requested position.
    static int splitterPosition(int requested, int clientWidth);
    // After the splitter was moved to a requested position.
    static void splitterMoved(Boxes& boxes, int requested, int clientWidth);

    // The tab control's contents after it changed size.
    static void fitTabContents(Boxes& boxes);

    // The smallest client size at which the size-change layout keeps every
    // control usable, for the heights the configuration gave (the boxes as
    // created): the banner, the tool bar's buttons (toolBarWidth wide) and the
    // pager bar whole, the search box MinimumSearchWidth wide and the followed list
    // MinimumFollowedListHeight high.
    static constexpr int MinimumSearchWidth = 120;
    static constexpr int MinimumFollowedListHeight = 100;
    static QSize minimumClientSize(const Boxes& boxes, int toolBarWidth);

    // The banner's height in a window too short for the followed list (a small
    // screen, 200 %): the decoration gives way, down to nothing, before the list
    // drops below MinimumFollowedListHeight. The boxes as sizeChanged left them,
    // with the banner at its configured height.
    static int bannerHeightKeepingTheFollowedList(const Boxes& boxes);

    // What gives way, in this order, where the banner alone is not enough (200 %
    // on 1400 x 900): the banner down to nothing, the tool bar down to the height
    // of its buttons (toolBarFloor), the calendar group down to calendarGroupFloor
    // (rows as high as their text). The boxes as for the banner's rule, with the
    // three at their configured heights.
    struct HeightsGivingWay {
        int banner = 0;
        int toolBar = 0;
        int calendarGroup = 0;
    };
    static HeightsGivingWay heightsKeepingTheFollowedList(const Boxes& boxes, int toolBarFloor,
                                                          int calendarGroupFloor);

    // The calendar group's height at which the size-change layout gives its grid
    // gridHeight.
    static int calendarGroupHeightForGrid(const Boxes& boxes, int gridHeight);
};
