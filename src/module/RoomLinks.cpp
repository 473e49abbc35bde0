#include "module/RoomLinks.h"

#include "entry/EntryEditor.h"
#include "entry/PasswordPrompt.h"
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
