#include "module/RoomLinks.h"

#include "entry/EntryEditor.h"
#include "entry/PasswordPrompt.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"

void RoomLinks::openEntryDialog() {
    if (module_.entryEditor)
        module_.entryEditor->open();
}

bool RoomLinks::askViewPassword() {
    return module_.passwordPrompt ? module_.passwordPrompt->ask() : false;
}

void RoomLinks::openPrintSettings() {
    // The print settings dialog of the print room opens here on printSource once it exists.
}

void RoomLinks::showCurrentPage() {
    if (module_.controller)
        module_.controller->showCurrentPage();
}

void RoomLinks::fillFollowedList() {
    if (module_.controller)
        module_.controller->fillFollowedList();
}

void RoomLinks::emptyQueryList() {
    if (module_.controller)
        module_.controller->emptyQueryList();
}

QDate RoomLinks::serverDate() {
    if (!module_.controller)
        return {};
    const CalendarDate& now = module_.controller->serverTime;
    return QDate(now.year(), now.month(), now.day());
}

void RoomLinks::beginCloseGuard() {
    if (ScheduleController* c = module_.controller.get())
        c->closeGuard.begin(c->window());
}

void RoomLinks::endCloseGuard() {
    if (ScheduleController* c = module_.controller.get())
        c->closeGuard.end(c->window());
}
