// The week view: one row per day of the calendar's week that holds a day,
// with that day's count of entries; a double click names the day to go to.
#pragma once

#include <QString>
#include <optional>

class AdvancedGrid;
class HostServices;
class ShownMonth;
struct ModuleContext;

class WeekView {
public:
    WeekView(AdvancedGrid& grid, HostServices& host, const ModuleContext& context);

    AdvancedGrid& grid() const { return grid_; }
    // The week of the calendar that holds day; false when a count could not be
    // read, the view then empty.
    bool fill(const AdvancedGrid& calendar, const ShownMonth& shown, int day);
    // The date text of the chosen row; none when no filled cell is chosen.
    std::optional<QString> chosenDay() const;

private:
    void clear();

    AdvancedGrid& grid_;
    HostServices& host_;
    const ModuleContext& context_;
};
