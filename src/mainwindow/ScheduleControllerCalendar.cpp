// The month calendar: its build, the change of year or month, the choice of a
// day and the way back to today.
#include "mainwindow/ScheduleController.h"

#include "data/ScheduleEncoding.h"
#include "host/HostServices.h"
#include "mainwindow/MainWindow.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/TabControl.h"
#include "widgets/TransparentLabel.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
const QColor weekRowColour(237, 208, 10);
const QColor todayColour(200, 157, 47);
constexpr int calendarColumns = 7;
} // namespace

void ScheduleController::buildGrid(AdvancedGrid* grid, int gridMode, int year, int month) {
    host_.trace("008_1001_003");
    readServerTime();
    if (!grid)
        return;
    switch (gridMode) {
    case CalendarMode:
        buildCalendar(grid, year, month);
        break;
    case DateViewMode:
        buildDateView(grid);
        break;
    case WeekViewMode:
        buildWeekView(grid);
        break;
    case MonthViewMode:
        buildMonthView(grid);
        break;
    default:
        break;
    }
}

void ScheduleController::buildCalendar(AdvancedGrid* grid, int year, int month) {
    grid->setPaintingSuspended(true);
    grid->clearAllTexts();
    // Colours go back to the grid's own, so no highlight of another month stays.
    grid->setRangeBackground(1, 0, grid->rowCount() - 1, grid->columnCount() - 1, grid->gridBackground());
    grid->setRangeAlignment(0, 0, grid->rowCount() - 1, grid->columnCount() - 1, Qt::AlignCenter);
    const char* heads[] = {"日", "一", "二", "三", "四", "五", "六"};
    for (int c = 0; c < calendarColumns; ++c)
        grid->setCellText(0, c, QString::fromUtf8(heads[c]));

    int c = CalendarDate::weekdayOf(year, month, 1) - 1;
    const int days = CalendarDate::daysInMonth(year, month);
    int r = 1;
    for (int d = 1; d <= days; ++d) {
        if (c > 6) {
            c = 0;
            ++r;
        }
        grid->setCellText(r, c, QString::number(d));
        if (d == serverTime_.day() && year == serverTime_.year() && month == serverTime_.month()) {
            highlightCell_ = {r, c};
            // Raises dayChosen while the build is still running.
            grid->selectCell(r, c);
            grid->setRangeBackground(r, 0, r, grid->columnCount() - 1, weekRowColour);
            grid->setCellBackground(r, c, todayColour);
        }
        ++c;
    }
    lastWeekRow_ = r;
    monthCaption_ = (window_ ? window_->controls().yearBox->text() : QString()) + QStringLiteral("年") +
                    QString::number(month) + QStringLiteral("月");
    if (window_)
        window_->controls().monthLabel->setText(monthCaption_);
    grid->setPaintingSuspended(false);
}

void ScheduleController::yearOrMonthChanged() {
    HostServices& host = host_;
    // The operation's own trace is the one before its first step.
    host.trace("008_1001_006");
    if (!window_)
        return;
    showCurrentPage();
    host.trace("008_1001_006");
    const int year = ScheduleEncoding::readNumber(window_->controls().yearBox->text());
    const int month = window_->controls().monthBox->currentIndex() + 1;
    buildGrid(window_->controls().calendarGrid, CalendarMode, year, month);
    host.trace("008_1001_006");
    fillFollowedList();
    host.trace("008_1001_006");
    if (weekStepping_ == 0)
        window_->selectCalendarCell(highlightCell_.row, highlightCell_.column);
}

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
    if (r == -1 || grid->cellText(r, c).isEmpty())
        return;
    if (highlightCell_.row != 0) {
        paintCalendarRow(highlightCell_.row, grid->gridBackground());
        paintTodayInRow(highlightCell_.row);
    }
    highlightCell_ = {r, c};
    paintCalendarRow(r, weekRowColour);
    paintTodayInRow(r);
}

void ScheduleController::paintCalendarRow(int row, const QColor& colour) {
    AdvancedGrid* grid = window_->controls().calendarGrid;
    grid->setRangeBackground(row, 0, row, grid->columnCount() - 1, colour);
}

void ScheduleController::paintTodayInRow(int row) {
    AdvancedGrid* grid = window_->controls().calendarGrid;
    const QString today = serverTime_.dateKey();
    for (int k = 0; k < calendarColumns; ++k)
        if (monthCaption_ + grid->cellText(row, k) + QStringLiteral("日") == today)
            grid->setCellBackground(row, k, todayColour);
}

void ScheduleController::goToToday() {
    host_.trace("008_1001_015");
    if (!window_)
        return;
    showServerMonth();
}
