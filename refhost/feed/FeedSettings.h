// How the feed server runs: the database it reads, the zone of its times, and
// the bounds that keep one client from taking what the others need.
#pragma once

#include "HostCore.h"

#include <QString>

struct FeedSettings {
    refhost::ConnectionParams database; // its name is the second half of each UID
    QString timeZone;                   // empty = floating local times
    int workers = 4;                    // threads, each with its own database connection
    int idleTimeoutSeconds = 30;        // a connection that sends or takes nothing this long is closed
    int connectionLimit = 1000;         // connections in all
    int perClientLimit = 50;            // connections from one address
};
