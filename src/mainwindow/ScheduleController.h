// The single object behind the main window: every event of the window runs one
// of its operations. It lives from module start-up to unload and refers to the
// controls of whichever main window is open.
#pragma once

#include "data/CalendarDate.h"
#include "host/HostServices.h"
#include "mainwindow/CloseGuard.h"
#include "mainwindow/UnreachableNotice.h"
#include "mainwindow/ViewGridBuilder.h"
#include "paging/ListPager.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MainWindow;
class OpenScheduleWindow;
struct WindowConfiguration;
class ScheduleDialogs;
struct ModuleContext;
struct ModuleValues;
class QTreeWidget;
class AdvancedGrid;
class QColor;

class ScheduleController {
    // Its table names the tool-bar commands below.
    friend class ToolBarCommands;

public:
    enum GridMode { CalendarMode = 1, DateViewMode = 2, WeekViewMode = 3, MonthViewMode = 4 };

    // The module's list pagers: setUp binds a fresh one to the query list.
    using Pagers = std::vector<std::unique_ptr<ListPager>>;

    // Tool-bar position of 打印, from the tool bar's table.
    static const int printButtonIndex;
    // Tab page of the query list, after the date, week and month views.
    static constexpr int queryListPage = 3;

    ScheduleController(HostServices& host, ModuleContext& context, ModuleValues& values, Pagers& pagers,
                       ScheduleDialogs& dialogs);
    ~ScheduleController();

    HostServices& host() const { return host_; }
    ModuleContext& context() const { return context_; }
    // The pager of the query list, none before the first setUp.
    ListPager* firstPager() const;

    // The window being created hands over its controls; the window being
    // destroyed takes them back and empties permissionText. Between the two the
    // controller reaches the window and its views; an operation arriving without
    // a window does nothing beyond its trace calls.
    void attach(MainWindow* window);
    void detach(const MainWindow* window);
    MainWindow* window() const;

    // What the window's creation reads from the host: the heights of the
    // configuration (none, after the handle error's box over parent, without a
    // connection) and the title.
    std::optional<WindowConfiguration> readConfiguration(QWidget* parent) const;
    QString windowTitle() const;

    // A second opening while the window is open: the open window comes to the
    // front and, given a start date that reads as a day, shows that day.
    void bringToFront(const QString& startDate);

    // Operations, in the order of the controller's table.
    void setUp();
    void buildGrid(AdvancedGrid* grid, int gridMode, int year = 0, int month = 0);
    void fitViewGrids();
    void yearOrMonthChanged();
    void showCurrentPage();
    void fillDateView(const QString& dateText);
    void fillWeekView(int day);
    void fillMonthView();
    void fillFollowedList();
    void dayChosen();
    void openFromMonthView();
    void openFromWeekView();
    void goToToday();
    void openFromDateView();
    void openListEntry(QTreeWidget* listView);
    void toolBarCommand(int buttonIndex);
    void search();
    // 查询 clicked: the search, for whom has the right of it.
    void searchClicked();
    void searchKeyPressed(int keyCode);
    // A page button or the jump box: the first pager moves; when the host could
    // not answer, the user is told once and the page shown stays with its buttons.
    void movePage(void (ListPager::*move)());
    void filter();
    void deleteEntry();
    void refreshPagerBar();
    // Removes every row of the query list (after a store or a delete).
    void emptyQueryList();
    // The tool bar's 打印.
    void printCommand();
    // Runs operation with the window kept from closing.
    void keepWindowOpenDuring(const std::function<void()>& operation);
    // A query or statement of this action failed (error read from the connection
    // right after it): told once per action, see UnreachableNotice.
    void reportFailure(const HostServices::CallError& error, MessageId messageId,
                       const QString& what = QString());

    // Module-wide values of the main window, kept from one opening to the next.
    const CalendarDate& serverTime() const { return serverTime_; }
    const QString& filterScheme() const { return filterScheme_; }
    int lastWeekRow() const { return calendar_.lastWeekRow; }
    int weekStepping() const { return weekStepping_; }
    CalendarDate::Cell highlightCell() const { return calendar_.highlightCell; }
    const QString& monthCaption() const { return calendar_.monthCaption; }
    // The calendar's values as a freshly started module has them; the server
    // time and the filter scheme are read again by every opening.
    void startAfresh();

    // Shared by every operation that must not be interrupted by a close.
    CloseGuard closeGuard;

private:
    void readServerTime();
    // A view's query failed: the user hears why, once per action.
    void queryFailed();
    // Runs operation on the open window; without one, nothing happens.
    template <typename Operation> void onWindow(Operation&& operation) {
        if (open_)
            operation(*open_);
    }
    void paintCalendarRow(AdvancedGrid& calendar, int row, const QColor& colour);
    void paintTodayInRow(AdvancedGrid& calendar, int row);
    void goToDay(OpenScheduleWindow& open, const CalendarDate& day);
    // The entry dialog on the entry id, from a view or a list; the host's
    // message instead when the id could not be read.
    void openEntry(int id);
    void enableEntryButtons(const OpenScheduleWindow& open, bool enabled);

    // The tool-bar commands other than 打印; ToolBarCommands names them.
    void newEntryCommand();
    void changeEntryCommand();
    void deleteEntryCommand();
    void weekBackCommand();
    void weekForwardCommand();
    void todayCommand();
    void helpCommand();
    void aboutCommand();
    void exitCommand();
    // One week back (-1) or forward (1) from the calendar's cursor.
    void stepWeek(OpenScheduleWindow& open, int direction);
    // The date page on the month of serverTime.
    void showServerMonth(OpenScheduleWindow& open);
    // False, after the host's no-permission message, without the right of that code.
    bool hasRight(PermissionCode code);

    HostServices& host_;
    ModuleContext& context_;
    ModuleValues& values_;
    Pagers& pagers_;
    ScheduleDialogs& dialogs_;
    std::unique_ptr<OpenScheduleWindow> open_;
    UnreachableNotice unreachable_{host_};

    CalendarDate serverTime_;
    QString filterScheme_;
    int weekStepping_ = 0;
    ViewGridBuilder::CalendarValues calendar_;
};
