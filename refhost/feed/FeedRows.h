// Reads a staff member's entries for the feed, and the version of them that the
// triggers on zg_rc keep in host_feed_version.
#pragma once

#include "FeedEntry.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

typedef struct st_mysql MYSQL;

class FeedRows {
public:
    struct Version {
        qint64 number = 0;
        QDateTime changed; // UTC, to the second
    };

    // In id order; nullopt when the query failed (the server's error is on stderr).
    static std::optional<QList<FeedEntry>> read(MYSQL* connection, const QString& staff);
    // The count of writes to the staff member's rows and when the last one was.
    // Rows unchanged since the triggers came have no version yet: it is
    // recorded now, so the time stays the same from then on.
    static std::optional<Version> version(MYSQL* connection, const QString& staff);
    // Creates the feed's tables and triggers in a database set up before them.
    static bool ensureSchema(MYSQL* connection, QString* error);
};
