// The month calendar: its build, the change of year or month, the choice of a
// day and the way back to today.
#include "mainwindow/ScheduleController.h"

#include "data/ScheduleEncoding.h"
#include "host/HostServices.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ViewGridBuilder.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/TabControl.h"
#include "widgets/TransparentLabel.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
// Bounds the search for today's cell to columns 0 to 6.
constexpr int calendarColumns = 7;
} // namespace

// The server time is read again even when the grid is null. Year and month matter to CalendarMode
// alone, which also gets calendar_, the values that dayChosen and yearOrMonthChanged work with
// afterwards.
void ScheduleController::buildGrid(AdvancedGrid* grid, int gridMode, int year, int month) {
    host_.trace("008_1001_003");
    readServerTime();
    if (!grid)
        return;
    switch (gridMode) {
    case CalendarMode:
        ViewGridBuilder::buildCalendar(grid, year, month, serverTime_, calendar_, window_);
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

void ScheduleController::yearOrMonthChanged() {
    HostServices& host = host_;
    // The operation's own trace is the one before its first step.
    host.trace("008_1001_006");
    if (!window_)
        return;
    // The page is shown before the calendar is rebuilt; the selection at the end shows it again
    // through dayChosen.
    showCurrentPage();
    host.trace("008_1001_006");
    const int year = ScheduleEncoding::readNumber(window_->controls().yearBox->text());
    const int month = window_->controls().monthBox->currentIndex() + 1;
    buildGrid(window_->controls().calendarGrid, CalendarMode, year, month);
    host.trace("008_1001_006");
    fillFollowedList();
    host.trace("008_1001_006");
    // stepWeek sets weekStepping_ while it moves the boxes and then selects its own target cell.
    // Without this test the highlighted cell would be selected first and its day shown in between.
    if (weekStepping_ == 0)
        window_->selectCalendarCell(calendar_.highlightCell.row, calendar_.highlightCell.column);
}

// Moves the week highlight to the row of the selected cell; yearOrMonthChanged, setUp and stepWeek
// reach it by selecting a cell.
void ScheduleController::dayChosen() {
    HostServices& host = host_;
    host.trace("008_1001_012");
    if (!window_)
        return;
    showCurrentPage();
    host.trace("008_1001_011");
    AdvancedGrid* grid = window_->controls().calendarGrid;
    const int r = grid->selectedRow();
    const int c = grid->selectedColumn();
    // No selection or a blank cell leaves the previous highlight as it was.
    if (r == -1 || grid->cellText(r, c).isEmpty())
        return;
    // Going from row 2 to row 4 turns row 2 back to the grid's background, then colours row 4.
    // Painting a row covers today's colour, so paintTodayInRow follows each time.
    if (calendar_.highlightCell.row != 0) {
        paintCalendarRow(calendar_.highlightCell.row, grid->gridBackground());
        paintTodayInRow(calendar_.highlightCell.row);
    }
    calendar_.highlightCell = {r, c};
    paintCalendarRow(r, ViewGridBuilder::weekRowColour);
    paintTodayInRow(r);
}

void ScheduleController::paintCalendarRow(int row, const QColor& colour) {
    AdvancedGrid* grid = window_->controls().calendarGrid;
    grid->setRangeBackground(row, 0, row, grid->columnCount() - 1, colour);
}

// Today is found by comparing text: with the caption 2024年10月 and a cell of 15, the text compared
// is 2024年10月15日. Caption and cells must therefore be written exactly as dateKey writes them,
// leading zeros included.
void ScheduleController::paintTodayInRow(int row) {
    AdvancedGrid* grid = window_->controls().calendarGrid;
    const QString today = serverTime_.dateKey();
    for (int k = 0; k < calendarColumns; ++k)
        if (calendar_.monthCaption + grid->cellText(row, k) + QStringLiteral("日") == today)
            grid->setCellBackground(row, k, ViewGridBuilder::todayColour);
}

// Uses the server time as last read; a new reading comes when the calendar is rebuilt.
void ScheduleController::goToToday() {
    host_.trace("008_1001_015");
    if (!window_)
        return;
    showServerMonth();
}
