// The tool-bar commands: each button runs the operation of its row of
// ToolBarCommands; the week steps and today only move the calendar's controls,
// whose events show the day.
#include "mainwindow/ScheduleController.h"

#include "data/ScheduleEncoding.h"
#include "data/WeekStep.h"
#include "host/HostServices.h"
#include "host/ModuleContext.h"
#include "host/ModuleValues.h"
#include "mainwindow/CloseGuardScope.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleDialogs.h"
#include "mainwindow/ToolBarCommands.h"
#include "mainwindow/WindowPaintSuspension.h"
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
    if (!window_)
        return;
    // A separator, or any index beyond the buttons, does nothing.
    if (const ToolBarCommands::Command* command = ToolBarCommands::atButton(buttonIndex))
        (this->*command->run)();
}

void ScheduleController::newEntryCommand() {
    {
        const CloseGuardScope guarded(closeGuard, window_);
        values_.entryMode = EntryMode::New;
    }
    // The dialog guards its own storing.
    dialogs_.openEntryDialog();
    host_.trace(commandTrace);
}

void ScheduleController::changeEntryCommand() {
    const CloseGuardScope guarded(closeGuard, window_);
    openFromDateView();
    host_.trace(commandTrace);
}

void ScheduleController::deleteEntryCommand() {
    const CloseGuardScope guarded(closeGuard, window_);
    deleteEntry();
    host_.trace(commandTrace);
}

void ScheduleController::weekBackCommand() {
    stepWeek(WeekStep::Back);
}

void ScheduleController::weekForwardCommand() {
    stepWeek(WeekStep::Forward);
}

void ScheduleController::stepWeek(int direction) {
    const WindowPaintSuspension once(window_);
    const CloseGuardScope guarded(closeGuard, window_);
    weekStepping_ = 1;
    AdvancedGrid* calendar = window_->controls().calendarGrid;
    const WeekStep step = WeekStep::from(ScheduleEncoding::readNumber(window_->controls().yearBox->text()),
                                         window_->controls().monthBox->currentIndex() + 1,
                                         {calendar->selectedRow(), calendar->selectedColumn()},
                                         static_cast<WeekStep::Direction>(direction));
    if (step.moves) {
        if (step.yearChanges) {
            // The year first, then the month: both raise the change of month.
            window_->setYearText(QString::number(step.year));
            window_->selectMonth(step.month - 1);
            host_.trace(commandTrace);
        } else if (step.monthChange != 0) {
            window_->selectMonth(step.month - 1);
            yearOrMonthChanged();
            host_.trace(commandTrace);
        }
        // Raises dayChosen, which shows the day.
        window_->selectCalendarCell(step.cell.row, step.cell.column);
        host_.trace(commandTrace);
    }
    weekStepping_ = 0;
    window_->controls().monthLabel->setText(calendar_.monthCaption);
}

void ScheduleController::todayCommand() {
    const WindowPaintSuspension once(window_);
    const CloseGuardScope guarded(closeGuard, window_);
    showServerMonth();
    host_.trace(commandTrace);
}

void ScheduleController::showServerMonth() {
    // The server date as last read; the events rebuild the calendar and show today.
    window_->setCurrentPage(0);
    window_->selectMonth(serverTime_.month() - 1);
    window_->setYearText(QString::number(serverTime_.year()));
}

void ScheduleController::helpCommand() {
    const CloseGuardScope guarded(closeGuard, window_);
    host_.help(context_.connectionHandle, context_.staffNumber, context_.menuNumber,
               ModuleCode::moduleNumber);
    host_.trace(commandTrace);
}

void ScheduleController::aboutCommand() {
    const CloseGuardScope guarded(closeGuard, window_);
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
    window_->closeNow();
}
