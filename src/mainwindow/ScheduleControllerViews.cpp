// The date, week and month views, the followed entries of the month, and
// opening an entry or jumping to a day from them: the views run their queries
// and show their rows, the operations here coordinate them.
#include "mainwindow/ScheduleController.h"

#include "data/ScheduleEncoding.h"
#include "host/HostServices.h"
#include "host/MessageIds.h"
#include "host/ModuleContext.h"
#include "host/ModuleValues.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleDialogs.h"
#include "mainwindow/ViewGridBuilder.h"
#include "mainwindow/internal/DayEntryOrder.h"
#include "mainwindow/internal/GridPaintSuspension.h"
#include "mainwindow/internal/OpenScheduleWindow.h"
#include "mainwindow/internal/ShownMonth.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ImageToolBar.h"
#include "widgets/ReportListView.h"
#include "widgets/TabControl.h"

namespace {
// These must equal what ToolBarCommands::buttonIndex gives for ChangeEntry and DeleteEntry. Both
// rows stand before the first separator, so NewEntry is 0 and these are 1 and 2; reordering the
// table or putting a separator ahead of them changes the numbers.
constexpr int editButton = 1;
constexpr int deleteButton = 2;
} // namespace

void ScheduleController::fitViewGrids() {
    host_.trace("008_1001_005");
    onWindow([](const OpenScheduleWindow& open) { ViewGridBuilder::fitViewGrids(open.controls()); });
}

// Enabling means taking DisabledState away. Adding it is guarded by a check, so repeated calls
// with false do not add the state again.
void ScheduleController::enableEntryButtons(const OpenScheduleWindow& open, bool enabled) {
    ImageToolBar* bar = open.controls().toolBar;
    for (int button : {editButton, deleteButton}) {
        if (enabled)
            bar->removeButtonState(button, ImageToolBar::DisabledState);
        else if (!bar->hasButtonState(button, ImageToolBar::DisabledState))
            bar->addButtonState(button, ImageToolBar::DisabledState);
    }
}

// Page 0 is the date view, 1 the week, 2 the month. The date and week views depend on the cell
// selected in the calendar, so the selection must be made before this runs. Without a selected
// row, chosen stays empty and cellText is not asked for row -1.
void ScheduleController::showCurrentPage() {
    host_.trace("008_1001_007");
    onWindow([this](OpenScheduleWindow& open) {
        const int page = open.controls().tabControl->currentPage();
        const AdvancedGrid& calendar = *open.controls().calendarGrid;
        const int r = calendar.selectedRow();
        const QString chosen = r == -1 ? QString() : calendar.cellText(r, calendar.selectedColumn());
        if (page > 0) {
            enableEntryButtons(open, false);
            if (page == 1)
                fillWeekView(ScheduleEncoding::readNumber(chosen));
            else if (page == 2)
                fillMonthView();
            return;
        }
        enableEntryButtons(open, true);
        // A blank calendar cell, such as one before the first of the month, leaves the date view
        // as it was.
        if (!chosen.isEmpty() && r != -1) {
            host_.trace("008_1001_006");
            fillDateView(open.shownMonth().dayKey(chosen));
        }
    });
}

void ScheduleController::fillDateView(const QString& dateText) {
    host_.trace("008_1001_008");
    onWindow([&](OpenScheduleWindow& open) {
        DateView& view = open.dateView();
        ResultSet rows = view.query(dateText);
        // A failed query empties the view: it never goes on showing another day's rows.
        if (rows.isValid())
            host_.trace("008_1001_006");
        else
            queryFailed();
        // Created only after the query, so the grid's painting is held back just for the rebuild
        // and not while the query or queryFailed runs.
        const GridPaintSuspension quiet(&view.grid());
        view.makeRoomFor(rows);
        buildGrid(&view.grid(), DateViewMode);
        view.show(rows);
    });
}

// A day that is not in the calendar leaves the week view empty without an error: fill returns
// false only when a query failed.
void ScheduleController::fillWeekView(int day) {
    host_.trace("008_1001_009");
    onWindow([&](OpenScheduleWindow& open) {
        if (!open.weekView().fill(*open.controls().calendarGrid, open.shownMonth(), day))
            queryFailed();
    });
}

void ScheduleController::fillMonthView() {
    host_.trace("008_1001_010");
    onWindow([this](OpenScheduleWindow& open) {
        if (!open.monthView().fill(*open.controls().calendarGrid, open.shownMonth(), serverTime_))
            queryFailed();
    });
}

void ScheduleController::fillFollowedList() {
    host_.trace("008_1001_011");
    onWindow([this](OpenScheduleWindow& open) {
        const ShownMonth shown = open.shownMonth();
        FollowedListView& view = open.followedList();
        ResultSet rows = view.query(shown.year(), shown.month());
        if (!rows.isValid()) {
            // The old rows go before the failure is reported, so another month's entries are not
            // left in the list meanwhile.
            view.clear();
            queryFailed();
            return;
        }
        host_.trace("008_1001_011");
        view.show(rows);
    });
}

// There are three outcomes: a choice outside the entry column gets a message, an empty cell in
// that column does nothing, and a cell with text passes its id to openEntry, which still rejects
// ids that are not positive.
void ScheduleController::openFromDateView() {
    host_.trace("008_1001_016");
    onWindow([this](OpenScheduleWindow& open) {
        const DateView::Choice choice = open.dateView().chosen();
        if (!choice.inEntryColumn) {
            host_.messageBox(context_.connectionHandle, MessageId::noEntryChosenToOpen, QString());
            return;
        }
        if (choice.hasText)
            openEntry(choice.entryId);
    });
}

void ScheduleController::openListEntry(QTreeWidget* listView) {
    host_.trace("008_1001_017");
    // The cast gives null for a null pointer and for a tree widget of another class; both are
    // ignored silently, as is a list without a selection.
    auto* list = qobject_cast<ReportListView*>(listView);
    if (!list)
        return;
    const int i = list->selectedIndex();
    if (i < 0)
        return;
    openEntry(list->itemValue(i));
}

// Shared by the date view and the lists. Zero is also openEntryDialog's default for entryId, so
// the check keeps Edit from being opened without a real entry.
void ScheduleController::openEntry(int id) {
    if (id <= 0) {
        host_.messageBox(context_.connectionHandle, MessageId::entryNotRead, QString());
        return;
    }
    dialogs_.openEntryDialog(EntryMode::Edit, id);
}

void ScheduleController::openFromMonthView() {
    host_.trace("008_1001_013");
    onWindow([this](OpenScheduleWindow& open) {
        // The month view's text is completed with the year from the year box before it is parsed;
        // the week view's text needs no such step, because WeekView writes the year into each
        // line.
        if (const std::optional<QString> day = open.monthView().chosenDay())
            goToDay(open, CalendarDate::fromText(open.shownMonth().yearText() + QStringLiteral("年") + *day));
    });
}

void ScheduleController::openFromWeekView() {
    host_.trace("008_1001_014");
    onWindow([this](OpenScheduleWindow& open) {
        if (const std::optional<QString> day = open.weekView().chosenDay())
            goToDay(open, CalendarDate::fromText(*day));
    });
}

void ScheduleController::goToDay(OpenScheduleWindow& open, const CalendarDate& day) {
    // The selection raises dayChosen and the page change showCurrentPage, which
    // show the day in the date view. A text that reads as no date goes nowhere:
    // the zero date's cell would show an unrelated day.
    if (!day.isReadable())
        return;
    const CalendarDate::Cell cell = day.cell();
    // The cell is selected before the page changes because showCurrentPage reads the selected
    // cell; the other way round, it would first load the previously selected day.
    open.window().selectCalendarCell(cell.row, cell.column);
    open.window().setCurrentPage(0);
    enableEntryButtons(open, true);
}
