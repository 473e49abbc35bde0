// Reads a staff member's entries for the feed, and a tag of their content that
// changes whenever anything the feed shows of them changes.
#pragma once

#include "FeedEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

typedef struct st_mysql MYSQL;

class FeedRows {
public:
    struct Rows {
        QList<FeedEntry> entries; // in id order
        QByteArray tag;           // hex digest of the rows as read, and of salt
    };

    // nullopt when the query failed (the server's error is on stderr). salt
    // goes into the tag: whatever else shapes the calendar (zone, database).
    static std::optional<Rows> read(MYSQL* connection, const QString& staff, const QByteArray& salt);
};
