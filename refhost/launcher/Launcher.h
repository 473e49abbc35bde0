// Runs one launcher command: opens the host connection and calls the module
// export for it, or sets the database up.
#pragma once

#include "LauncherOptions.h"

#include "HostCore.h"
#include "schedule/exports.h"

class Launcher {
public:
    // remind: an entry the user dealt with could not be switched off.
    static constexpr int unsavedEntryStatus = 4;

    explicit Launcher(const LauncherOptions& options);
    int run(); // the exit status

private:
    std::optional<refhost::ConnectionParams> connectionParams(const QString& database);
    int initDatabase();
    int moduleCommand();
    // After a failed connection: says how to create the database when the
    // server answers but the database is missing.
    void explainMissingDatabase();
    int printText(const char* exportName);
    // connection is replaced when it is lost between two checks.
    int remind(MYSQL*& connection, ScheduleOpenFn check);

    const LauncherOptions& options_;
};
