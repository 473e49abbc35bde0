// The date, week and month views, the followed entries of the month, and
// opening an entry or jumping to a day from them.
#include "mainwindow/ScheduleController.h"

#include "data/EntryColumns.h"
#include "data/ScheduleEncoding.h"
#include "data/ScheduleStatements.h"
#include "host/HostServices.h"
#include "host/MessageIds.h"
#include "host/ModuleContext.h"
#include "host/ModuleValues.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleDialogs.h"
#include "mainwindow/ViewGridBuilder.h"
#include "mainwindow/internal/DayEntryOrder.h"
#include "mainwindow/internal/GridPaintSuspension.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ImageToolBar.h"
#include "widgets/ReportListView.h"
#include "widgets/TabControl.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
const QColor todayDateColour(225, 225, 255);
const QColor todayCountColour(255, 255, 200);
constexpr int editButton = 1;
constexpr int deleteButton = 2;

QString countText(std::uint64_t n) {
    return QStringLiteral("共计") + QString::number(n) + QStringLiteral("条");
}

} // namespace

void ScheduleController::fitViewGrids() {
    host_.trace("008_1001_005");
    if (!window_)
        return;
    ViewGridBuilder::fitViewGrids(window_->controls());
}

void ScheduleController::enableEntryButtons(bool enabled) {
    ImageToolBar* bar = window_->controls().toolBar;
    for (int button : {editButton, deleteButton}) {
        if (enabled)
            bar->removeButtonState(button, ImageToolBar::DisabledState);
        else if (!bar->hasButtonState(button, ImageToolBar::DisabledState))
            bar->addButtonState(button, ImageToolBar::DisabledState);
    }
}

QString ScheduleController::shownDayKey(const QString& day) const {
    return window_->controls().yearBox->text() + QStringLiteral("年") +
           window_->controls().monthBox->currentData().toString() + QStringLiteral("月") + day +
           QStringLiteral("日");
}

void ScheduleController::showCurrentPage() {
    host_.trace("008_1001_007");
    if (!window_)
        return;
    const int page = window_->controls().tabControl->currentPage();
    AdvancedGrid* calendar = window_->controls().calendarGrid;
    const int r = calendar->selectedRow();
    const QString chosen = r == -1 ? QString() : calendar->cellText(r, calendar->selectedColumn());
    if (page > 0) {
        enableEntryButtons(false);
        if (page == 1)
            fillWeekView(ScheduleEncoding::readNumber(chosen));
        else if (page == 2)
            fillMonthView();
        return;
    }
    enableEntryButtons(true);
    if (!chosen.isEmpty() && r != -1) {
        host_.trace("008_1001_006");
        fillDateView(shownDayKey(chosen));
    }
}

void ScheduleController::fillDateView(const QString& dateText) {
    HostServices& host = host_;
    const ModuleContext& context = context_;
    host.trace("008_1001_008");
    if (!window_)
        return;
    const QString key = CalendarDate::fromText(dateText).dateKey();
    const ScheduleStatements statements(&host, context.connectionHandle);
    ResultSet rows =
        host.query(context.connectionHandle, statements.dayEntries(key, context.staffNumber).text);
    // A failed query empties the view: it never goes on showing another day's rows.
    if (rows.isValid())
        host.trace("008_1001_006");
    else
        queryFailed();

    AdvancedGrid* grid = window_->controls().dateGrid;
    GridPaintSuspension quiet(grid);
    // As if every row were deleted and added again, but the items are reused.
    const std::uint64_t n = rows.isValid() ? rows.rowCount() : 0;
    const int rowCount = n > 10 ? static_cast<int>(2 * n) : 20;
    grid->renewRows(rowCount);
    for (int r = 0; r < rowCount; ++r)
        grid->setRowHeight(r, 20);
    buildGrid(grid, DateViewMode);

    // Read whole, then shown in time order; a row that cannot be read leaves
    // its pair empty at the end.
    std::vector<DayEntry> entries;
    entries.reserve(n);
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
    DayEntryOrder::sort(entries);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const int r = static_cast<int>(2 * k);
        grid->setCellText(r, 1, entries[k].heading);
        grid->setCellText(r + 1, 1, entries[k].times);
        grid->setCellText(r + 1, 0, QString::number(entries[k].id));
    }
}

void ScheduleController::fillWeekView(int day) {
    HostServices& host = host_;
    const ModuleContext& context = context_;
    host.trace("008_1001_009");
    if (!window_)
        return;
    AdvancedGrid* week = window_->controls().weekGrid;
    AdvancedGrid* calendar = window_->controls().calendarGrid;
    GridPaintSuspension quiet(week);
    week->clearTexts(0, 1, week->rowCount() - 1, 1);

    const QString wanted = QString::number(day);
    int row = -1;
    for (int i = 0; i < 7 && row < 0; ++i)
        for (int j = 0; j < 7; ++j)
            if (calendar->cellText(i, j) == wanted) {
                row = i;
                break;
            }
    if (row < 0)
        return;

    const ScheduleStatements statements(&host, context.connectionHandle);
    for (int k = 0; k < 7; ++k) {
        const QString d = calendar->cellText(row, k);
        if (d.isEmpty())
            continue;
        const QString key = shownDayKey(d);
        const ResultSet rows =
            host.query(context.connectionHandle, statements.dayCountForWeek(key, context.staffNumber).text);
        if (!rows.isValid()) {
            week->clearTexts(0, 1, week->rowCount() - 1, 1);
            queryFailed();
            return;
        }
        if (rows.rowCount() > 0)
            week->setCellText(k, 1, key + countText(rows.rowCount()));
    }
}

void ScheduleController::fillMonthView() {
    HostServices& host = host_;
    const ModuleContext& context = context_;
    host.trace("008_1001_010");
    if (!window_)
        return;
    AdvancedGrid* month = window_->controls().monthGrid;
    AdvancedGrid* calendar = window_->controls().calendarGrid;
    GridPaintSuspension quiet(month);
    month->clearTexts(1, 0, month->rowCount() - 1, month->columnCount() - 1);

    const CalendarDate::Cell today = serverTime_.cell();
    const int todayRow = today.row * 2 - 1;
    const bool currentMonthShown =
        serverTime_.year() == ScheduleEncoding::readNumber(window_->controls().yearBox->text()) &&
        serverTime_.month() == window_->controls().monthBox->currentIndex() + 1;
    month->setCellBackground(todayRow, today.column,
                             currentMonthShown ? todayDateColour : ViewGridBuilder::dateRowColour);
    month->setCellBackground(todayRow + 1, today.column,
                             currentMonthShown ? todayCountColour : month->gridBackground());

    const QString monthValue = window_->controls().monthBox->currentData().toString();
    const ScheduleStatements statements(&host, context.connectionHandle);
    for (int c = 0; c < 7; ++c) {
        int r = 1;
        for (int j = 1; j <= 6; ++j, r += 2) {
            const QString d = calendar->cellText(j, c);
            if (d.isEmpty())
                continue;
            month->setCellText(r, c, monthValue + QStringLiteral("月") + d + QStringLiteral("日"));
            const ResultSet rows =
                host.query(context.connectionHandle,
                           statements.dayCountForMonth(context.staffNumber, shownDayKey(d)).text);
            if (!rows.isValid()) {
                month->clearTexts(1, 0, month->rowCount() - 1, month->columnCount() - 1);
                queryFailed();
                return;
            }
            if (rows.rowCount() > 0)
                month->setCellText(r + 1, c, countText(rows.rowCount()));
        }
    }
}

void ScheduleController::fillFollowedList() {
    HostServices& host = host_;
    const ModuleContext& context = context_;
    host.trace("008_1001_011");
    if (!window_)
        return;
    const int year = ScheduleEncoding::readNumber(window_->controls().yearBox->text());
    const int month = window_->controls().monthBox->currentIndex() + 1;
    const ScheduleStatements statements(&host, context.connectionHandle);
    ResultSet rows = host.query(context.connectionHandle,
                                statements.followedEntries(context.staffNumber, year, month).text);
    if (!rows.isValid()) {
        window_->controls().followedList->clearItems();
        queryFailed();
        return;
    }
    host.trace("008_1001_011");

    ReportListView* list = window_->controls().followedList;
    list->setUpdatesEnabled(false);
    list->clearItems();
    for (; rows.hasRow(); rows.next()) {
        std::int32_t id = 0;
        QString title, remind, kind;
        if (!(rows.int32(EntryColumns::id, id) && rows.text(EntryColumns::title, title) &&
              rows.text(EntryColumns::remind, remind) && rows.text(EntryColumns::kind, kind)))
            continue;
        list->addItem({title.isEmpty() ? QStringLiteral("无标题") : title,
                       ScheduleEncoding::isTrue(remind) ? QStringLiteral("提醒") : QStringLiteral("不提醒"),
                       ScheduleEncoding::isPersonalKind(kind) ? QStringLiteral("个人事务")
                                                              : QStringLiteral("工作事务")},
                      id);
    }
    list->setUpdatesEnabled(true);
}

void ScheduleController::openFromDateView() {
    host_.trace("008_1001_016");
    if (!window_)
        return;
    AdvancedGrid* grid = window_->controls().dateGrid;
    const int r = grid->selectedRow();
    const int c = grid->selectedColumn();
    if (r == -1 || c <= 0) {
        host_.messageBox(context_.connectionHandle, MessageId::noEntryChosenToOpen, QString());
        return;
    }
    if (grid->cellText(r, c).isEmpty())
        return;
    openEntry(entryIdOfPair(r));
}

void ScheduleController::openListEntry(QTreeWidget* listView) {
    host_.trace("008_1001_017");
    auto* list = qobject_cast<ReportListView*>(listView);
    if (!list)
        return;
    const int i = list->selectedIndex();
    if (i < 0)
        return;
    openEntry(list->itemValue(i));
}

void ScheduleController::openEntry(int id) {
    if (id <= 0) {
        host_.messageBox(context_.connectionHandle, MessageId::entryNotRead, QString());
        return;
    }
    values_.entryMode = EntryMode::Edit;
    values_.editedEntryId = id;
    dialogs_.openEntryDialog();
}

void ScheduleController::openFromMonthView() {
    host_.trace("008_1001_013");
    if (!window_)
        return;
    AdvancedGrid* grid = window_->controls().monthGrid;
    const int r = grid->selectedRow();
    const int c = grid->selectedColumn();
    if (r == -1 || c < 0)
        return;
    const QString text = grid->cellText(r, c);
    if (text.isEmpty())
        return;
    const QString day = r % 2 == 0 ? grid->cellText(r - 1, c) : text;
    goToDay(CalendarDate::fromText(window_->controls().yearBox->text() + QStringLiteral("年") + day));
}

void ScheduleController::openFromWeekView() {
    host_.trace("008_1001_014");
    if (!window_)
        return;
    AdvancedGrid* grid = window_->controls().weekGrid;
    const int r = grid->selectedRow();
    const int c = grid->selectedColumn();
    if (r == -1 || c <= 0)
        return;
    const QString text = grid->cellText(r, c);
    if (text.isEmpty())
        return;
    QString last = text.split(QStringLiteral("\r\n")).last();
    last.remove(QLatin1Char(' '));
    last.remove(QChar(0x3000));
    goToDay(CalendarDate::fromText(last.section(QStringLiteral("共"), 0, 0)));
}

void ScheduleController::goToDay(const CalendarDate& day) {
    // The selection raises dayChosen and the page change showCurrentPage, which
    // show the day in the date view. A text that reads as no date goes nowhere:
    // the zero date's cell would show an unrelated day.
    if (!day.isReadable())
        return;
    const CalendarDate::Cell cell = day.cell();
    window_->selectCalendarCell(cell.row, cell.column);
    window_->setCurrentPage(0);
    enableEntryButtons(true);
}
