/*
 * Builds the date, week, month and followed-list views and the query list over the controls of one
 * main window, whose grids and list must exist by then because the constructor dereferences their
 * pointers.
 */
#include "mainwindow/internal/OpenScheduleWindow.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/internal/ShownMonth.h"

OpenScheduleWindow::OpenScheduleWindow(MainWindow& window, HostServices& host, const ModuleContext& context)
    : window_(window), dateView_(*window.controls().dateGrid, host, context),
      weekView_(*window.controls().weekGrid, host, context),
      monthView_(*window.controls().monthGrid, host, context),
      followedList_(*window.controls().followedList, host, context), queryList_(window.controls()) {}

const MainWindowControls& OpenScheduleWindow::controls() const {
    return window_.controls();
}

ShownMonth OpenScheduleWindow::shownMonth() const {
    return {*window_.controls().yearBox, *window_.controls().monthBox};
}
