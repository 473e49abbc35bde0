// The followed entries of the shown month: title, reminder and kind of each.
// It runs the month's query and shows its rows; the controller reports a
// failure between the two.
#pragma once

#include "data/ResultSet.h"

class HostServices;
class ReportListView;
struct ModuleContext;

class FollowedListView {
public:
    FollowedListView(ReportListView& list, HostServices& host, const ModuleContext& context);

    ResultSet query(int year, int month) const;
    void show(ResultSet& rows);
    void clear();

private:
    ReportListView& list_;
    HostServices& host_;
    const ModuleContext& context_;
};
