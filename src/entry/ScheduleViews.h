// How the entry dialog brings the main window up to date after a store. The
// composition root implements it over the schedule controller, so this room
// never includes the main window's.
#pragma once

#include "host/HostServices.h"

#include <QDate>
#include <functional>

class ScheduleViews {
public:
    virtual ~ScheduleViews() = default;

    // The controller's showCurrentPage and fillFollowedList.
    virtual void showCurrentPage() = 0;
    virtual void fillFollowedList() = 0;
    // Removes every row of the search result list.
    virtual void emptyQueryList() = 0;

    // The date part of the server time the controller read last: the date of a
    // new entry.
    virtual QDate serverDate() = 0;
    // Runs a store with the main window kept from closing (its CloseGuard).
    virtual void keepWindowOpenDuring(const std::function<void()>& operation) = 0;
    // A query or statement failed: told the way the main window tells its own,
    // the unreachable notice when the server is gone.
    virtual void reportFailure(const HostServices::CallError& error, MessageId messageId,
                               const QString& what) = 0;
};
