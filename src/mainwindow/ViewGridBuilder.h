// Builds the window's grids: the month calendar, and the frames of the date,
// week and month views that the controller's queries then fill; and fits the
// views' rows and columns to the room their tab page gives them.
#pragma once

#include "data/CalendarDate.h"

#include <QColor>
#include <QPointer>
#include <QString>

class AdvancedGrid;
class MainWindow;
struct MainWindowControls;

class ViewGridBuilder {
public:
    // What the calendar's build leaves for the window's later steps; the
    // controller keeps it from one build to the next.
    struct CalendarValues {
        CalendarDate::Cell highlightCell{0, 0};
        int lastWeekRow = 0;
        QString monthCaption;
    };

    static const QColor weekRowColour;
    static const QColor todayColour;
    static const QColor dateRowColour;

    // The month's days under the weekday heads. Today's cell (of now) is
    // selected while the build is still running, which raises the grid's cell
    // event inside it (values.highlightCell is set before that); the window
    // may be gone when it returns.
    static void buildCalendar(AdvancedGrid* grid, int year, int month, const CalendarDate& now,
                              CalendarValues& values, const QPointer<MainWindow>& window);
    static void buildDateView(AdvancedGrid* grid);
    static void buildWeekView(AdvancedGrid* grid);
    static void buildMonthView(AdvancedGrid* grid);
    static void fitViewGrids(const MainWindowControls& controls);
    // The weekday's name of a column, Sunday first.
    static QString weekdayName(int column);
};
