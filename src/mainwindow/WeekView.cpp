/*
 * Shows, for one week of the calendar, how many rows each day's query returns. fill finds the
 * calendar row containing the given day and writes date key and count into column 1; chosenDay
 * later cuts the date out of that same text, so both must agree on its format.
 */
#include "mainwindow/internal/WeekView.h"

#include "data/ScheduleStatements.h"
#include "host/HostServices.h"
#include "host/ModuleContext.h"
#include "mainwindow/internal/GridPaintSuspension.h"
#include "mainwindow/internal/ShownMonth.h"
#include "mainwindow/internal/ViewCountText.h"
#include "widgets/AdvancedGrid.h"

WeekView::WeekView(AdvancedGrid& grid, HostServices& host, const ModuleContext& context)
    : grid_(grid), host_(host), context_(context) {}

void WeekView::clear() {
    grid_.clearTexts(0, 1, grid_.rowCount() - 1, 1);
}

bool WeekView::fill(const AdvancedGrid& calendar, const ShownMonth& shown, int day) {
    GridPaintSuspension quiet(&grid_);
    clear();

    const QString wanted = QString::number(day);
    int row = -1;
    for (int i = 0; i < 7 && row < 0; ++i)
        for (int j = 0; j < 7; ++j)
            if (calendar.cellText(i, j) == wanted) {
                row = i;
                break;
            }
    // An unknown day is no failure: the view stays cleared and the caller reports nothing.
    if (row < 0)
        return true;

    const ScheduleStatements statements(&host_, context_.connectionHandle);
    // k is both the calendar's column and this grid's row, since both run from Sunday to Saturday.
    // Blank cells outside the month are skipped and their rows stay empty.
    for (int k = 0; k < 7; ++k) {
        const QString d = calendar.cellText(row, k);
        if (d.isEmpty())
            continue;
        const QString key = shown.dayKey(d);
        const ResultSet rows = host_.query(context_.connectionHandle,
                                           statements.dayCountForWeek(key, context_.staffNumber).text);
        if (!rows.isValid()) {
            clear();
            return false;
        }
        if (rows.rowCount() > 0)
            grid_.setCellText(k, 1, key + ViewCountText::of(rows.rowCount()));
    }
    return true;
}

std::optional<QString> WeekView::chosenDay() const {
    const int r = grid_.selectedRow();
    const int c = grid_.selectedColumn();
    if (r == -1 || c <= 0)
        return std::nullopt;
    const QString text = grid_.cellText(r, c);
    if (text.isEmpty())
        return std::nullopt;
    // Cutting at 共 removes the count that ViewCountText appended: 5月3日共计2条 gives 5月3日.
    QString last = text.split(QStringLiteral("\r\n")).last();
    last.remove(QLatin1Char(' '));
    last.remove(QChar(0x3000));
    return last.section(QStringLiteral("共"), 0, 0);
}
