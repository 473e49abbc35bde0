// How the entry dialog brings the main window up to date after a store. The
// composition root implements it over the schedule controller, so this room
// never includes the main window's.
#pragma once

class ScheduleViews {
public:
    virtual ~ScheduleViews() = default;

    // The controller's showCurrentPage and fillFollowedList.
    virtual void showCurrentPage() = 0;
    virtual void fillFollowedList() = 0;
    // Removes every row of the search result list.
    virtual void emptyQueryList() = 0;
};
