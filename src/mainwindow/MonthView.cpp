/*
 * Shows a month as pairs of grid rows, a date row with a count row beneath it, for the six week
 * rows of the calendar grid. fill takes the day numbers from that calendar, runs one query for
 * each day found and writes the row count under the date; chosenDay goes back from the selected
 * cell to the date text.
 */
#include "mainwindow/internal/MonthView.h"

#include "data/CalendarDate.h"
#include "data/ScheduleStatements.h"
#include "host/HostServices.h"
#include "host/ModuleContext.h"
#include "mainwindow/ViewGridBuilder.h"
#include "mainwindow/internal/GridPaintSuspension.h"
#include "mainwindow/internal/ShownMonth.h"
#include "mainwindow/internal/ViewCountText.h"
#include "widgets/AdvancedGrid.h"

namespace {
const QColor todayDateColour(225, 225, 255);
const QColor todayCountColour(255, 255, 200);
} // namespace

MonthView::MonthView(AdvancedGrid& grid, HostServices& host, const ModuleContext& context)
    : grid_(grid), host_(host), context_(context) {}

void MonthView::clear() {
    // Starts at row 1, so row 0 keeps its texts.
    grid_.clearTexts(1, 0, grid_.rowCount() - 1, grid_.columnCount() - 1);
}

void MonthView::paintToday(const ShownMonth& shown, const CalendarDate& now) {
    const CalendarDate::Cell today = now.cell();
    // Calendar row 3 becomes date row 5 and count row 6, the same pairing as in fill.
    const int todayRow = today.row * 2 - 1;
    const bool currentMonthShown = now.year() == shown.year() && now.month() == shown.month();
    // With another month shown the same two cells get their ordinary colours back, otherwise the
    // highlight would stay on a day that is not today.
    grid_.setCellBackground(todayRow, today.column,
                            currentMonthShown ? todayDateColour : ViewGridBuilder::dateRowColour);
    grid_.setCellBackground(todayRow + 1, today.column,
                            currentMonthShown ? todayCountColour : grid_.gridBackground());
}

bool MonthView::fill(const AdvancedGrid& calendar, const ShownMonth& shown, const CalendarDate& now) {
    GridPaintSuspension quiet(&grid_);
    clear();
    paintToday(shown, now);

    const ScheduleStatements statements(&host_, context_.connectionHandle);
    for (int c = 0; c < 7; ++c) {
        int r = 1;
        for (int j = 1; j <= 6; ++j, r += 2) {
            const QString d = calendar.cellText(j, c);
            if (d.isEmpty())
                continue;
            grid_.setCellText(r, c, shown.monthValue() + QStringLiteral("月") + d + QStringLiteral("日"));
            const ResultSet rows =
                host_.query(context_.connectionHandle,
                            statements.dayCountForMonth(context_.staffNumber, shown.dayKey(d)).text);
            // A failed query empties the view again, so that a half-filled month is not taken for
            // days without entries.
            if (!rows.isValid()) {
                clear();
                return false;
            }
            // A day without rows keeps an empty count cell, which chosenDay then reports as no
            // choice; its date cell can still be chosen.
            if (rows.rowCount() > 0)
                grid_.setCellText(r + 1, c, ViewCountText::of(rows.rowCount()));
        }
    }
    return true;
}

std::optional<QString> MonthView::chosenDay() const {
    const int r = grid_.selectedRow();
    const int c = grid_.selectedColumn();
    if (r == -1 || c < 0)
        return std::nullopt;
    const QString text = grid_.cellText(r, c);
    if (text.isEmpty())
        return std::nullopt;
    // Even rows hold counts, so a selection in row 6 takes its date from row 5.
    return r % 2 == 0 ? grid_.cellText(r - 1, c) : text;
}
