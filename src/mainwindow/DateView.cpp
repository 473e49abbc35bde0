/*
 * Fills a two-column grid with one day's entries, two rows for each: the heading on the even row,
 * the times and the entry's id on the odd row below. query fetches the rows, makeRoomFor sizes the
 * grid by their count, and show writes them in time order. chosen goes the other way, from the
 * selected cell back to an entry id.
 */
#include "mainwindow/internal/DateView.h"

#include "data/CalendarDate.h"
#include "data/EntryColumns.h"
#include "data/ScheduleEncoding.h"
#include "data/ScheduleStatements.h"
#include "host/HostServices.h"
#include "host/ModuleContext.h"
#include "mainwindow/internal/DayEntryOrder.h"
#include "widgets/AdvancedGrid.h"

#include <vector>

namespace {
std::uint64_t shownCount(const ResultSet& rows) {
    return rows.isValid() ? rows.rowCount() : 0;
}
} // namespace

DateView::DateView(AdvancedGrid& grid, HostServices& host, const ModuleContext& context)
    : grid_(grid), host_(host), context_(context) {}

ResultSet DateView::query(const QString& dateText) const {
    const QString key = CalendarDate::fromText(dateText).dateKey();
    const ScheduleStatements statements(&host_, context_.connectionHandle);
    return host_.query(context_.connectionHandle, statements.dayEntries(key, context_.staffNumber).text);
}

void DateView::makeRoomFor(const ResultSet& rows) {
    const std::uint64_t n = shownCount(rows);
    // Up to 10 entries fit the 20 rows the grid keeps at least; 11 entries give 22.
    const int rowCount = n > 10 ? static_cast<int>(2 * n) : 20;
    grid_.renewRows(rowCount);
    for (int r = 0; r < rowCount; ++r)
        grid_.setRowHeight(r, 20);
}

void DateView::show(ResultSet& rows) {
    // Read whole, then shown in time order; a row that cannot be read leaves
    // its pair empty at the end.
    const std::uint64_t n = shownCount(rows);
    std::vector<DayEntry> entries;
    entries.reserve(n);
    // The step to the next row also runs after a continue, so an unreadable row does not stop the
    // loop.
    for (std::uint64_t k = 0; k < n && rows.hasRow(); ++k, rows.next()) {
        QString title, day, start, end;
        std::int32_t id = 0;
        if (!(rows.text(EntryColumns::title, title) && rows.text(EntryColumns::date, day) &&
              rows.text(EntryColumns::start, start) && rows.text(EntryColumns::end, end) &&
              rows.int32(EntryColumns::id, id)))
            continue;
        QString heading = QStringLiteral("日程名称：") + title;
        if (title.isEmpty()) {
            QString content;
            rows.text(EntryColumns::content, content);
            heading = QStringLiteral("日程内容：") + content;
        }
        entries.push_back({.heading = heading,
                           .times = day + QStringLiteral("  ") + start + QStringLiteral("—") + end,
                           .start = start,
                           .id = id});
    }
    // Sorted before anything is written, since place k fixes the rows: entry 3 goes to rows 6 and
    // 7.
    DayEntryOrder::sort(entries);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const int r = static_cast<int>(2 * k);
        grid_.setCellText(r, 1, entries[k].heading);
        grid_.setCellText(r + 1, 1, entries[k].times);
        // entryIdOfPair parses the id back from this cell.
        grid_.setCellText(r + 1, 0, QString::number(entries[k].id));
    }
}

DateView::Choice DateView::chosen() const {
    const int r = grid_.selectedRow();
    const int c = grid_.selectedColumn();
    // Column 0 holds the ids, so a selection there counts as no entry column.
    if (r == -1 || c <= 0)
        return {};
    if (grid_.cellText(r, c).isEmpty())
        return {.inEntryColumn = true};
    return {.inEntryColumn = true, .hasText = true, .entryId = entryIdOfPair(r)};
}

// Only a cell that is wholly a number names an entry: "12abc" names none.
int DateView::entryIdOfPair(int row) const {
    std::int32_t id = 0;
    // Both rows of a pair lead to the odd one: rows 4 and 5 read the id in row 5.
    if (!ScheduleEncoding::parseInt32(grid_.cellText(row % 2 == 0 ? row + 1 : row, 0), id))
        return 0;
    return id;
}
