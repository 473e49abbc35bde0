// The main window while it exists, with its views: made when the window hands
// over its controls and gone when the window is destroyed, so the controller
// reaches a window only through it.
#pragma once

#include "mainwindow/internal/DateView.h"
#include "mainwindow/internal/FollowedListView.h"
#include "mainwindow/internal/MonthView.h"
#include "mainwindow/internal/QueryListView.h"
#include "mainwindow/internal/WeekView.h"

class HostServices;
class MainWindow;
class ShownMonth;
struct MainWindowControls;
struct ModuleContext;

class OpenScheduleWindow {
public:
    OpenScheduleWindow(MainWindow& window, HostServices& host, const ModuleContext& context);

    MainWindow& window() const { return window_; }
    const MainWindowControls& controls() const;
    // The month the calendar's boxes show now.
    ShownMonth shownMonth() const;

    DateView& dateView() { return dateView_; }
    WeekView& weekView() { return weekView_; }
    MonthView& monthView() { return monthView_; }
    FollowedListView& followedList() { return followedList_; }
    QueryListView& queryList() { return queryList_; }

private:
    MainWindow& window_;
    DateView dateView_;
    WeekView weekView_;
    MonthView monthView_;
    FollowedListView followedList_;
    QueryListView queryList_;
};
