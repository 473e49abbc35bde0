// The launcher's feed commands: serve the feeds, issue or revoke a staff
// member's subscription token, and write one calendar out.
#pragma once

#include "LauncherOptions.h"

#include "HostCore.h"

class FeedCommands {
public:
    FeedCommands(const LauncherOptions& options, const refhost::ConnectionParams& database);
    int run(); // the exit status

private:
    int serve();
    int token();
    int exportCalendar();

    const LauncherOptions& options_;
    refhost::ConnectionParams database_;
};
