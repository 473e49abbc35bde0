// Reads a staff member's entries for the feed, and a digest of what the feed
// shows of them, taken from the rows themselves: zg_rc is the module's table,
// so the feed keeps nothing in it and hangs nothing on it.
#pragma once

#include "FeedEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

typedef struct st_mysql MYSQL;

class FeedRows {
public:
    struct Digest {
        qint64 rows = 0;
        QByteArray sha256; // hex; empty when there are no rows
    };

    // In id order; nullopt when the query failed (the server's error is on stderr).
    static std::optional<QList<FeedEntry>> read(MYSQL* connection, const QString& staff);
    // SHA-256 over every row's SHA-256 of the columns read() returns, in id
    // order, made by the server in one statement: any change to what the
    // calendar shows changes it, and nothing else does. index: one of
    // staffIndex(), which the rows are read through; empty lets the server choose.
    static std::optional<Digest> digest(MYSQL* connection, const QString& staff,
                                        const QString& index = QString());
    // An index of zg_rc that starts with the staff number (idx_staff_id when
    // there), or empty: a host may keep zg_rc without the schema's indexes.
    static QString staffIndex(MYSQL* connection);
    // The staff member in personnel_file: whether there is one, and the name
    // the calendar goes by (the staff number when the name is empty or none is
    // known); nullopt when the query failed.
    struct Person {
        bool known = false;
        QString name;
    };
    static std::optional<Person> person(MYSQL* connection, const QString& staff);
    // Creates the feed's tables in a database set up before them.
    static bool ensureSchema(MYSQL* connection, QString* error);
};
