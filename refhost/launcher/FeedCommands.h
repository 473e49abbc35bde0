// The launcher's feed commands: serve the feeds, issue or revoke a staff
// member's subscription token, and write one calendar out.
#pragma once

#include "LauncherOptions.h"

#include "HostCore.h"

#include <QHostAddress>
#include <optional>

class FeedCommands {
public:
    FeedCommands(const LauncherOptions& options, const refhost::ConnectionParams& database);
    int run(); // the exit status

private:
    int serve();
    int token();
    int exportCalendar();
    // ADDRESS of --listen: a literal address, "localhost", or every address
    // only as 0, 0.0.0.0 or [::] (with a line on stderr).
    static std::optional<QHostAddress> listenAddress(const QString& host);
    // Whether the feed can read its tables (said on stderr when not); a server
    // that does not answer at all is no reason not to start.
    bool databaseReadable();
    // Whether --staff is in personnel_file (said on stderr when not).
    bool staffKnown(MYSQL* connection);

    const LauncherOptions& options_;
    refhost::ConnectionParams database_;
};
