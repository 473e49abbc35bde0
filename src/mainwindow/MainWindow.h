// The schedule window: a parentless modal dialog holding every control under its
// design name. Its handlers make their trace call and pass each event to the
// schedule controller or to the first list pager; the layout after a size change
// or a splitter move is computed by MainWindowLayout.
#pragma once

#include "mainwindow/MainWindowLayout.h"

#include <QDialog>
#include <QHash>
#include <functional>

class AdvancedGrid;
class HostServices;
struct ModuleContext;
class ByteLimitedLineEdit;
class FramedGroupBox;
class ImageToolBar;
class ListPager;
class PictureButton;
class ScheduleController;
class ReportListView;
class StatusBar;
class TabControl;
class TransparentLabel;
class VerticalSplitter;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

class MainWindow : public QDialog {
    Q_OBJECT
public:
    explicit MainWindow(ScheduleController& controller);
    ~MainWindow() override;

    // The created event: skin, configured heights, title, then the controller's set-up.
    void created();
    // The window was closed while it was being created (no right to use it).
    bool closedAtCreation() const { return closedAtCreation_; }
    // Closes at once, past the close guard.
    void closeNow();

    // Changes made from code that raise the control's event as the user's change
    // does, also when the value stays the same.
    void setYearText(const QString& text);
    void selectMonth(int index);
    void setCurrentPage(int page);
    // A cell of the header row is refused without an event.
    bool selectCalendarCell(int row, int column);

    AdvancedGrid* calendarGrid() const { return calendarGrid_; }
    AdvancedGrid* dateGrid() const { return dateGrid_; }
    AdvancedGrid* weekGrid() const { return weekGrid_; }
    AdvancedGrid* monthGrid() const { return monthGrid_; }
    ReportListView* queryList() const { return queryList_; }
    ReportListView* followedList() const { return followedList_; }
    TransparentLabel* monthLabel() const { return monthLabel_; }
    QLineEdit* yearBox() const { return yearBox_; }
    ByteLimitedLineEdit* searchBox() const { return searchBox_; }
    QComboBox* monthBox() const { return monthBox_; }
    TabControl* tabControl() const { return tabControl_; }
    StatusBar* statusBar() const { return statusBar_; }
    ImageToolBar* toolBar() const { return toolBar_; }
    QCheckBox* fuzzyBox() const { return fuzzyBox_; }
    PictureButton* filterButton() const { return filterButton_; }
    PictureButton* searchButton() const { return searchButton_; }
    PictureButton* firstButton() const { return firstButton_; }
    PictureButton* previousButton() const { return previousButton_; }
    PictureButton* nextButton() const { return nextButton_; }
    PictureButton* lastButton() const { return lastButton_; }
    QComboBox* jumpBox() const { return jumpBox_; }
    QLabel* pageLabel() const { return pageLabel_; }
    QLabel* rowLabel() const { return rowLabel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Names the control and gives it its design geometry.
    void placed(QWidget* control, const QString& name);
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
    std::function<void()> routed(const char* traceId, void (ScheduleController::*operation)());
    std::function<void()> routedPaintingOnce(const char* traceId, void (ScheduleController::*operation)());
    std::function<void()> routedToPager(const char* traceId, void (ListPager::*operation)());

    void applySkin();
    void applyConfiguredHeights();
    void applyTitle();

    MainWindowLayout::Boxes currentBoxes() const;
    void applyBoxes(const MainWindowLayout::Boxes& boxes);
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
    ModuleContext& context_;
    bool closedAtCreation_ = false;
    bool creating_ = false;
    int toolBarWidth_ = 0; // with captions, as configured at creation
    QHash<QString, QWidget*> laidOut_;

    QLabel* banner_ = nullptr;
    QLabel* smallLabel_ = nullptr;
    ImageToolBar* toolBar_ = nullptr;
    FramedGroupBox* searchGroup_ = nullptr;
    TransparentLabel* searchCaption_ = nullptr;
    ByteLimitedLineEdit* searchBox_ = nullptr;
    QCheckBox* fuzzyBox_ = nullptr;
    PictureButton* searchButton_ = nullptr;
    PictureButton* filterButton_ = nullptr;
    FramedGroupBox* calendarGroup_ = nullptr;
    TransparentLabel* monthLabel_ = nullptr;
    AdvancedGrid* calendarGrid_ = nullptr;
    QLineEdit* yearBox_ = nullptr;
    QComboBox* monthBox_ = nullptr;
    PictureButton* todayButton_ = nullptr;
    FramedGroupBox* followedGroup_ = nullptr;
    ReportListView* followedList_ = nullptr;
    VerticalSplitter* splitter_ = nullptr;
    TabControl* tabControl_ = nullptr;
    AdvancedGrid* dateGrid_ = nullptr;
    AdvancedGrid* weekGrid_ = nullptr;
    AdvancedGrid* monthGrid_ = nullptr;
    ReportListView* queryList_ = nullptr;
    QFrame* pagerBar_ = nullptr;
    PictureButton* firstButton_ = nullptr;
    PictureButton* previousButton_ = nullptr;
    PictureButton* nextButton_ = nullptr;
    PictureButton* lastButton_ = nullptr;
    QComboBox* jumpBox_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* rowLabel_ = nullptr;
    QList<QLabel*> pageColourLabels_;
    StatusBar* statusBar_ = nullptr;
};
