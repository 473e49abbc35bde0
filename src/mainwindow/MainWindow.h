// The schedule window: a parentless modal dialog holding every control under its
// design name. Its handlers make their trace call and pass each event to the
// schedule controller or to the first list pager; the layout after a size change
// or a splitter move is computed by MainWindowLayout.
#pragma once

#include "data/TraceId.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/MainWindowLayout.h"
#include "widgets/CreatedDialog.h"

#include <QHash>
#include <functional>

class HostServices;
struct WindowConfiguration;
class ListPager;
class ScheduleController;
class QLabel;

class MainWindow : public CreatedDialog {
    Q_OBJECT
public:
    explicit MainWindow(ScheduleController& controller);
    ~MainWindow() override;

    // The created event: skin, configured heights, title, then the controller's set-up.
    void created();
    // Closes at once, past the close guard.
    void closeNow();

    // Changes made from code that raise the control's event as the user's change
    // does, also when the value stays the same.
    void setYearText(const QString& text);
    void selectMonth(int index);
    void setCurrentPage(int page);
    // A cell of the header row is refused without an event.
    bool selectCalendarCell(int row, int column);

    const MainWindowControls& controls() const { return controls_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Names the control and gives it its design geometry.
    void placed(QWidget* control, const char* controlName);
    void createControls();
    void createSearchBar();
    void createCalendarGroup();
    void createFollowedGroup();
    void createTabControl();
    void createPagerBar(QWidget* tab);
    void setKeyboardOrder();
    void nameForScreenReaders();
    void createToolBar();
    void connectEvents();
    // An event's handler: its trace call, then the operation it runs.
    std::function<void()> routed(TraceId traceId, void (ScheduleController::*operation)());
    std::function<void()> routedPaintingOnce(TraceId traceId, void (ScheduleController::*operation)());
    std::function<void()> routedToPager(TraceId traceId, void (ListPager::*operation)());

    void applySkin();
    void applyConfiguredHeights(const WindowConfiguration& configured);
    void applyTitle();

    MainWindowLayout::Boxes currentBoxes() const;
    void applyBoxes(const MainWindowLayout::Boxes& boxes);
    // The heights that give way in a window too short for the followed list.
    MainWindowLayout::HeightsGivingWay
    heightsKeepingTheFollowedList(const MainWindowLayout::Boxes& boxes) const;
    void fitCalendarRows();
    // The pager bar's texts after 位置： one after another, without the gaps of fixed boxes.
    void tightenPagerTexts();
    void splitterMoved(int position);

    // Handlers of the events the controls raise.
    void yearChanged();
    void monthChosen();
    void calendarCellChosen();
    void pageChanged();
    void searchClicked();
    ListPager* firstPager() const;

    ScheduleController& controller_;
    HostServices& host_;
    int toolBarWidth_ = 0;   // with captions, as configured at creation
    int bannerHeight_ = -1;  // as configured (-1 before); a short window shows less of it
    int toolBarHeight_ = 0;  // as configured; a short window may lower it to its buttons
    int calendarHeight_ = 0; // the calendar group as created; a short window lowers its rows
    QHash<QString, QWidget*> laidOut_;

    MainWindowControls controls_;
    QList<QLabel*> pageColourLabels_;
};
