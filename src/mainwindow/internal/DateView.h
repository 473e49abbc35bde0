// The date view: the entries of one day in time order, two rows each (heading,
// then the times with the entry id in column 0). It runs the day's query and
// shows its rows; the controller rebuilds the frame between the two.
#pragma once

#include "data/ResultSet.h"

#include <QString>

class AdvancedGrid;
class HostServices;
struct ModuleContext;

class DateView {
public:
    // The chosen cell as the open and delete operations read it.
    struct Choice {
        // A row is chosen and the column is not the id column.
        bool inEntryColumn = false;
        bool hasText = false;
        // The entry id of the chosen pair; 0 when it names none.
        int entryId = 0;
    };

    DateView(AdvancedGrid& grid, HostServices& host, const ModuleContext& context);

    AdvancedGrid& grid() const { return grid_; }
    // The entries of the day the text names.
    ResultSet query(const QString& dateText) const;
    // As if every row were deleted and added again, but the items are reused;
    // a failed query leaves the empty frame.
    void makeRoomFor(const ResultSet& rows);
    void show(ResultSet& rows);
    Choice chosen() const;

private:
    // The id stands in column 0 of the second row of a pair.
    int entryIdOfPair(int row) const;

    AdvancedGrid& grid_;
    HostServices& host_;
    const ModuleContext& context_;
};
