// Tells the user once per operation that the database cannot be reached. One
// user action runs many nested queries (今天 rebuilds the calendar, the views
// and the followed list); the first failure of the action shows the host's
// message, the rest of the same action stay quiet. The action is over when
// control is back in the event loop.
#pragma once

#include <QObject>
#include <cstdint>

class HostServices;

class UnreachableNotice {
public:
    explicit UnreachableNotice(HostServices& host) : host_(host) {}

    void report(std::intptr_t connectionHandle);
    bool shownInThisAction() const { return shown_; }

private:
    HostServices& host_;
    bool shown_ = false;
    QObject turn_; // receiver of the end-of-action reset
};
