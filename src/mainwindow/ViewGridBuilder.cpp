/*
 * Lays out the calendar and the three view grids, then fits the views to their tab page. The build
 * functions set texts, colours, alignment and starting sizes; fitViewGrids later replaces some of
 * those sizes with ones worked out from the available room. The weekday columns run from Sunday at
 * 0 to Saturday at 6 throughout, which lets a column number serve as a weekday.
 */
#include "mainwindow/ViewGridBuilder.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/internal/GridPaintSuspension.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/TabControl.h"
#include "widgets/TransparentLabel.h"

#include <QLineEdit>

const QColor ViewGridBuilder::weekRowColour(237, 208, 10);
const QColor ViewGridBuilder::todayColour(200, 157, 47);
const QColor ViewGridBuilder::dateRowColour(237, 237, 242);

namespace {
const QColor countRowColour(255, 255, 231);
constexpr int calendarColumns = 7;
constexpr int monthViewLastRow = 12;
} // namespace

// The column must be 0 to 6, as it indexes the array directly.
QString ViewGridBuilder::weekdayName(int column) {
    const char* names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    return QString::fromUtf8(names[column]);
}

void ViewGridBuilder::buildCalendar(AdvancedGrid* grid, int year, int month, const CalendarDate& now,
                                    CalendarValues& values, const QPointer<MainWindow>& window) {
    grid->setPaintingSuspended(true);
    grid->clearAllTexts();
    // Colours go back to the grid's own, so no highlight of another month stays.
    grid->setRangeBackground(1, 0, grid->rowCount() - 1, grid->columnCount() - 1, grid->gridBackground());
    grid->setRangeAlignment(0, 0, grid->rowCount() - 1, grid->columnCount() - 1, Qt::AlignCenter);
    const char* heads[] = {"日", "一", "二", "三", "四", "五", "六"};
    for (int c = 0; c < calendarColumns; ++c)
        grid->setCellText(0, c, QString::fromUtf8(heads[c]));

    // weekdayOf counts Sunday as 1, so subtracting 1 gives the column. A 31-day month starting on
    // Wednesday begins in column 3: days 1 to 4 fill row 1, day 5 opens row 2 at column 0, and day
    // 31 lands in row 5, which becomes lastWeekRow.
    int c = CalendarDate::weekdayOf(year, month, 1) - 1;
    const int days = CalendarDate::daysInMonth(year, month);
    int r = 1;
    for (int d = 1; d <= days; ++d) {
        if (c > 6) {
            c = 0;
            ++r;
        }
        grid->setCellText(r, c, QString::number(d));
        // Year and month are compared too, so the same day number in another month is not marked.
        // In such a month highlightCell keeps its earlier value.
        if (d == now.day() && year == now.year() && month == now.month()) {
            values.highlightCell = {r, c};
            // Raises dayChosen while the build is still running.
            grid->selectCell(r, c);
            grid->setRangeBackground(r, 0, r, grid->columnCount() - 1, weekRowColour);
            grid->setCellBackground(r, c, todayColour);
        }
        ++c;
    }
    values.lastWeekRow = r;
    values.monthCaption = (window ? window->controls().yearBox->text() : QString()) + QStringLiteral("年") +
                          QString::number(month) + QStringLiteral("月");
    if (window)
        window->controls().monthLabel->setText(values.monthCaption);
    grid->setPaintingSuspended(false);
}

// Merging and numbering follow the current row count, so the rows must be in place first. Each
// entry takes two rows: rows 0 and 1 share the number 1, rows 4 and 5 the number 3. With an odd
// count the last row is numbered but not merged.
void ViewGridBuilder::buildDateView(AdvancedGrid* grid) {
    GridPaintSuspension quiet(grid);
    grid->setColumnWidth(0, 22);
    grid->setColumnWidth(1, grid->columnRoom() - grid->columnWidth(0));
    const int last = grid->rowCount() - 1;
    grid->setRangeAlignment(0, 0, last, 0, Qt::AlignCenter);
    grid->setRangeAlignment(0, 1, last, 1, Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < grid->rowCount(); i += 2) {
        if (i + 1 < grid->rowCount())
            grid->mergeCells(i, 0, i + 1, 0);
        grid->setCellText(i, 0, QString::number(i / 2 + 1));
    }
}

void ViewGridBuilder::buildWeekView(AdvancedGrid* grid) {
    GridPaintSuspension quiet(grid);
    const int last = grid->rowCount() - 1;
    grid->setRangeAlignment(0, 0, last, 0, Qt::AlignCenter);
    grid->setRangeAlignment(0, 1, last, 1, Qt::AlignLeft | Qt::AlignVCenter);
    for (int r = 0; r < 7 && r < grid->rowCount(); ++r)
        grid->setCellText(r, 0, weekdayName(r));
    grid->setColumnWidth(0, 50);
    grid->setColumnWidth(1, 475);
    grid->setReadOnly(true);
}

void ViewGridBuilder::buildMonthView(AdvancedGrid* grid) {
    GridPaintSuspension quiet(grid);
    const int lastRow = grid->rowCount() - 1;
    const int lastColumn = grid->columnCount() - 1;
    // The whole body gets the count colour first, then the odd rows are overpainted as date rows;
    // reversing the two steps would lose the date colour.
    grid->setRangeBackground(1, 0, lastRow, lastColumn, countRowColour);
    for (int r = 1; r <= 11; r += 2)
        grid->setRangeBackground(r, 0, r, lastColumn, dateRowColour);
    for (int r = 2; r <= monthViewLastRow; r += 2)
        grid->setRowHeight(r, 60);
    grid->setRangeAlignment(0, 0, lastRow, lastColumn, Qt::AlignCenter);
    for (int c = 0; c < 7; ++c)
        grid->setCellText(0, c, weekdayName(c));
    grid->setReadOnly(true);
}

void ViewGridBuilder::fitViewGrids(const MainWindowControls& controls) {
    TabControl* tab = controls.tabControl;
    tab->setUpdatesEnabled(false);

    // The grids' sizes here are the room inside their frames, so columns that
    // add up to it need no horizontal scroll bar. The 43 of the date grid leaves
    // the vertical scroll bar its room already.
    AdvancedGrid* date = controls.dateGrid;
    date->setColumnWidth(1, date->maximumViewportSize().width() - 43);

    AdvancedGrid* week = controls.weekGrid;
    for (int r = 0; r < 7; ++r)
        week->setRowHeight(r, week->rowRoom() / 7);
    week->setColumnWidth(1, week->columnRoom() - week->columnWidth(0) - 6);

    // Rows before columns: whether the rows scroll decides the columns' room.
    AdvancedGrid* month = controls.monthGrid;
    const int h = month->rowHeight(0);
    // Below the head are six pairs of a date row and a count row, with date rows taken to be as
    // high as the head. With room for 440 and a head of 20, each pair gets 70 and its count row
    // 50. Row 12 stays at the 60 set by buildMonthView, so the rows may then exceed the room.
    const int b = (month->rowRoom() - h) / 6;
    // The count row of a sixth week keeps its own height.
    for (int r = 2; r <= 10; r += 2)
        month->setRowHeight(r, b - h);
    // The division rounds down, so up to 6 pixels stay unused and the columns never exceed the
    // room.
    for (int c = 0; c < 7; ++c)
        month->setColumnWidth(c, month->columnRoom() / 7);

    tab->setUpdatesEnabled(true);
    tab->update();
}
