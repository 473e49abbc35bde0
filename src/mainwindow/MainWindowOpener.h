// Opens the schedule window modally, without a parent, for the opening exports.
// A host process that is not a Qt application gets a QApplication made here at
// the first opening and kept until the module is unloaded; a Qt host's own
// application is used as it is.
#pragma once

class ScheduleController;

class MainWindowOpener {
public:
    // Returns when the window has been closed.
    static void open(ScheduleController& controller);
    // At unload: ends the application this module made, if it made one.
    static void releaseApplication();
};
