// The month view: each day of the calendar's month over its count of entries,
// today's pair in its colours when the server's month is shown; a double click
// names the day to go to.
#pragma once

#include <QString>
#include <optional>

class AdvancedGrid;
class CalendarDate;
class HostServices;
class ShownMonth;
struct ModuleContext;

class MonthView {
public:
    MonthView(AdvancedGrid& grid, HostServices& host, const ModuleContext& context);

    AdvancedGrid& grid() const { return grid_; }
    // False when a count could not be read, the view then empty.
    bool fill(const AdvancedGrid& calendar, const ShownMonth& shown, const CalendarDate& now);
    // The chosen day as "M月D日"; none when no filled cell is chosen.
    std::optional<QString> chosenDay() const;

private:
    void clear();
    void paintToday(const ShownMonth& shown, const CalendarDate& now);

    AdvancedGrid& grid_;
    HostServices& host_;
    const ModuleContext& context_;
};
