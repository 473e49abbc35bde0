// One VCALENDAR of a staff member's entries, made with libical: a VEVENT per
// entry, its texts escaped and its lines folded as iCalendar wants them.
#pragma once

#include "FeedEntry.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

struct FeedCalendarOptions {
    QString database; // the second half of every UID (<id>@<database>)
    QString name;     // the calendar's display name
    QString timeZone; // an IANA zone for the times; empty = floating local times
    QDateTime stamp;  // DTSTAMP of every event: when this version of the entries was first seen
};

class FeedCalendar {
public:
    struct Result {
        QByteArray text; // UTF-8, CR LF line ends
        int events = 0;
        int skipped = 0; // entries whose date or times did not read
    };

    static Result build(const QList<FeedEntry>& entries, const FeedCalendarOptions& options);
    // A zone name libical finds in the system's zone data (e.g. Asia/Shanghai).
    static bool knownTimeZone(const QString& name);
    // The text as iCalendar may carry it: CR LF and lone CR become LF, other
    // control characters but the tab are dropped.
    static QString cleanText(const QString& text);
    static QString protectedTitle() { return QStringLiteral("受保护的日程"); }
};
