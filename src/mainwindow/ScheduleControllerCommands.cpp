// Tool-bar commands, search, filter and delete: the window already routes their
// events here; the commands themselves are built with the tool-bar, search and
// delete work and replace the bodies below.
#include "mainwindow/ScheduleController.h"

#include "host/HostServices.h"

void ScheduleController::toolBarCommand(int /*buttonIndex*/) {
    host_.trace("008_1001_018");
    // The command of the clicked button's text runs here once the tool-bar commands exist.
}

void ScheduleController::search() {
    host_.trace("008_1001_019");
    // The search fills the query list here once search and filter exist.
}

void ScheduleController::searchKeyPressed(int /*keyCode*/) {
    host_.trace("008_1001_020");
    // Enter starts the search here once search and filter exist.
}

void ScheduleController::filter() {
    host_.trace("008_1001_021");
    // The host's scheme choice runs here once search and filter exist.
}

void ScheduleController::deleteEntry() {
    host_.trace("008_1001_022");
    // The chosen entry is deleted here once the delete command exists.
}
