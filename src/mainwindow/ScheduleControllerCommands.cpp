// Delete: the window already routes its event here; the command itself is built
// with the delete work and replaces the body below.
#include "mainwindow/ScheduleController.h"

#include "host/HostServices.h"

void ScheduleController::deleteEntry() {
    host_.trace("008_1001_022");
    // The chosen entry is deleted here once the delete command exists.
}
