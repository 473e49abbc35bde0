// The print command of the tool bar.
#include "mainwindow/ScheduleController.h"

void ScheduleController::printCommand() {
    // What the tab control shows is printed here once the print command exists.
}
