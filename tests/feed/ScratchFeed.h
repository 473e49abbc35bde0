// A database server of its own for a feed test that stops, kills or pauses it:
// a demo database on it and a subscription token of 1001's.
#pragma once

#include "ScratchServer.h"

#include <QString>
#include <QStringList>
#include <sys/types.h>

class ScratchFeed {
public:
    explicit ScratchFeed(const QString& database);

    bool ok() const { return !token_.isEmpty(); }
    ScratchServer& server() { return server_; }
    // --socket and --database for the launcher.
    QStringList options() const { return options_; }
    // /feed/<token>.ics
    QString path() const { return QStringLiteral("/feed/") + token_ + QStringLiteral(".ics"); }
    // The server's process, for SIGSTOP and SIGCONT; 0 when unknown.
    pid_t databasePid() const;

private:
    ScratchServer server_;
    QStringList options_;
    QString token_;
};
