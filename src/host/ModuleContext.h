// The context values one loaded module keeps for the host and the database.
#pragma once

#include <QString>
#include <cstdint>

struct ModuleContext {
    QString staffNumber;
    std::intptr_t connectionHandle = 0;
    QString menuNumber;
    QString startDate;      // empty = open on the server's current date
    QString permissionText; // emptied when the main window is destroyed
};
