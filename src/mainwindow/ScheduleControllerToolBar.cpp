// The tool-bar commands: each button runs the operation of its row of
// ToolBarCommands; the week steps and today only move the calendar's controls,
// whose events show the day.
#include "mainwindow/ScheduleController.h"

#include "data/WeekStep.h"
#include "host/HostServices.h"
#include "host/ModuleContext.h"
#include "host/ModuleValues.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleDialogs.h"
#include "mainwindow/internal/CloseGuardScope.h"
#include "mainwindow/internal/OpenScheduleWindow.h"
#include "mainwindow/internal/ShownMonth.h"
#include "mainwindow/internal/ToolBarCommands.h"
#include "mainwindow/internal/WindowPaintSuspension.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/TransparentLabel.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
constexpr TraceId commandTrace = "008_1001_018";
} // namespace

const int ScheduleController::printButtonIndex = ToolBarCommands::buttonIndex(ToolBarCommands::Id::Print);

void ScheduleController::toolBarCommand(int buttonIndex) {
    host_.trace(commandTrace);
    // A separator, or any index beyond the buttons, does nothing.
    onWindow([&](const OpenScheduleWindow&) {
        if (const ToolBarCommands::Command* command = ToolBarCommands::atButton(buttonIndex))
            (this->*command->run)();
    });
}

void ScheduleController::newEntryCommand() {
    // The dialog guards its own storing.
    dialogs_.openEntryDialog(EntryMode::New);
    host_.trace(commandTrace);
}

void ScheduleController::changeEntryCommand() {
    const CloseGuardScope guarded(closeGuard, window());
    openFromDateView();
    host_.trace(commandTrace);
}

void ScheduleController::deleteEntryCommand() {
    const CloseGuardScope guarded(closeGuard, window());
    deleteEntry();
    host_.trace(commandTrace);
}

void ScheduleController::weekBackCommand() {
    onWindow([this](OpenScheduleWindow& open) { stepWeek(open, WeekStep::Back); });
}

void ScheduleController::weekForwardCommand() {
    onWindow([this](OpenScheduleWindow& open) { stepWeek(open, WeekStep::Forward); });
}

void ScheduleController::stepWeek(OpenScheduleWindow& open, int direction) {
    MainWindow& window = open.window();
    const WindowPaintSuspension once(&window);
    const CloseGuardScope guarded(closeGuard, &window);
    weekStepping_ = 1;
    const AdvancedGrid* calendar = open.controls().calendarGrid;
    const ShownMonth shown = open.shownMonth();
    const WeekStep step =
        WeekStep::from(shown.year(), shown.month(), {calendar->selectedRow(), calendar->selectedColumn()},
                       static_cast<WeekStep::Direction>(direction));
    if (step.moves) {
        if (step.yearChanges) {
            // The year first, then the month: both raise the change of month.
            window.setYearText(QString::number(step.year));
            window.selectMonth(step.month - 1);
            host_.trace(commandTrace);
        } else if (step.monthChange != 0) {
            window.selectMonth(step.month - 1);
            yearOrMonthChanged();
            host_.trace(commandTrace);
        }
        // Raises dayChosen, which shows the day.
        window.selectCalendarCell(step.cell.row, step.cell.column);
        host_.trace(commandTrace);
    }
    weekStepping_ = 0;
    open.controls().monthLabel->setText(calendar_.monthCaption);
}

void ScheduleController::todayCommand() {
    onWindow([this](OpenScheduleWindow& open) {
        const WindowPaintSuspension once(&open.window());
        const CloseGuardScope guarded(closeGuard, &open.window());
        showServerMonth(open);
    });
    host_.trace(commandTrace);
}

void ScheduleController::showServerMonth(OpenScheduleWindow& open) {
    // The server date as last read; the events rebuild the calendar and show today.
    MainWindow& window = open.window();
    window.setCurrentPage(0);
    window.selectMonth(serverTime_.month() - 1);
    window.setYearText(QString::number(serverTime_.year()));
}

void ScheduleController::helpCommand() {
    const CloseGuardScope guarded(closeGuard, window());
    host_.help(context_.connectionHandle, context_.staffNumber, context_.menuNumber,
               ModuleCode::moduleNumber);
    host_.trace(commandTrace);
}

void ScheduleController::aboutCommand() {
    const CloseGuardScope guarded(closeGuard, window());
    // The host is asked for the main title first: the operands of one
    // expression could be evaluated in either order.
    const QString mainTitle = host_.mainTitle(context_.connectionHandle);
    const QString title =
        mainTitle + QStringLiteral(" - ") + host_.subTitle(context_.connectionHandle, context_.menuNumber);
    host_.about(context_.connectionHandle, title, QString::fromLatin1(HostServices::moduleVersion));
    host_.trace(commandTrace);
}

void ScheduleController::exitCommand() {
    // At once, without a question and past the close guard.
    onWindow([](const OpenScheduleWindow& open) { open.window().closeNow(); });
}
