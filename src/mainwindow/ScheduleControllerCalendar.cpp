// The month calendar: its build, the change of year or month, the choice of a
// day and the way back to today.
#include "mainwindow/ScheduleController.h"

#include "data/ScheduleEncoding.h"
#include "host/HostServices.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ViewGridBuilder.h"
#include "mainwindow/internal/OpenScheduleWindow.h"
#include "mainwindow/internal/ShownMonth.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/TabControl.h"
#include "widgets/TransparentLabel.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
constexpr int calendarColumns = 7;
} // namespace

// The server time is read again before each build, even when grid is null, so the calendar is
// built with the current day. Only CalendarMode uses year and month; the other modes can leave
// them at 0.
void ScheduleController::buildGrid(AdvancedGrid* grid, int gridMode, int year, int month) {
    host_.trace("008_1001_003");
    readServerTime();
    if (!grid)
        return;
    switch (gridMode) {
    case CalendarMode:
        ViewGridBuilder::buildCalendar(grid, year, month, serverTime_, calendar_, window());
        break;
    case DateViewMode:
        ViewGridBuilder::buildDateView(grid);
        break;
    case WeekViewMode:
        ViewGridBuilder::buildWeekView(grid);
        break;
    case MonthViewMode:
        ViewGridBuilder::buildMonthView(grid);
        break;
    default:
        break;
    }
}

// The cell is selected last because its row and column refer to the calendar just rebuilt. While
// weekStepping_ is not 0 the selection is left out here, so the old highlight cell is not chosen
// again in the middle of a week step.
void ScheduleController::yearOrMonthChanged() {
    HostServices& host = host_;
    // The operation's own trace is the one before its first step.
    host.trace("008_1001_006");
    onWindow([&](OpenScheduleWindow& open) {
        showCurrentPage();
        host.trace("008_1001_006");
        const ShownMonth shown = open.shownMonth();
        buildGrid(open.controls().calendarGrid, CalendarMode, shown.year(), shown.month());
        host.trace("008_1001_006");
        fillFollowedList();
        host.trace("008_1001_006");
        if (weekStepping_ == 0)
            open.window().selectCalendarCell(calendar_.highlightCell.row, calendar_.highlightCell.column);
    });
}

// The page is refreshed before the selection is looked at. A click on a cell without a day
// therefore still refreshes the page, but leaves the highlighted week as it was.
void ScheduleController::dayChosen() {
    HostServices& host = host_;
    host.trace("008_1001_012");
    onWindow([&](OpenScheduleWindow& open) {
        showCurrentPage();
        host.trace("008_1001_011");
        AdvancedGrid& grid = *open.controls().calendarGrid;
        const int r = grid.selectedRow();
        const int c = grid.selectedColumn();
        if (r == -1 || grid.cellText(r, c).isEmpty())
            return;
        // Resetting the old row to the grid background also wipes today's colour if today lies in
        // that week, so today is painted again afterwards. The new row below needs the same order.
        if (calendar_.highlightCell.row != 0) {
            paintCalendarRow(grid, calendar_.highlightCell.row, grid.gridBackground());
            paintTodayInRow(grid, calendar_.highlightCell.row);
        }
        calendar_.highlightCell = {r, c};
        paintCalendarRow(grid, r, ViewGridBuilder::weekRowColour);
        paintTodayInRow(grid, r);
    });
}

void ScheduleController::paintCalendarRow(AdvancedGrid& calendar, int row, const QColor& colour) {
    // The last column is inclusive: with 7 columns the range runs from 0 to 6.
    calendar.setRangeBackground(row, 0, row, calendar.columnCount() - 1, colour);
}

// A cell is today when the month caption, the cell's text and 日 joined together equal the server
// date's key exactly. In another month the caption differs, so no cell is coloured, and both sides
// must write their digits alike.
void ScheduleController::paintTodayInRow(AdvancedGrid& calendar, int row) {
    const QString today = serverTime_.dateKey();
    for (int k = 0; k < calendarColumns; ++k)
        if (calendar_.monthCaption + calendar.cellText(row, k) + QStringLiteral("日") == today)
            calendar.setCellBackground(row, k, ViewGridBuilder::todayColour);
}

void ScheduleController::goToToday() {
    host_.trace("008_1001_015");
    onWindow([this](OpenScheduleWindow& open) { showServerMonth(open); });
}
