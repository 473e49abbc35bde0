// The main window's controls, in the order the window makes them: plain
// pointers to children the window owns, valid while it lives. The controller
// fills and reads them; tests drive them.
#pragma once

// Forward declarations are enough here because the struct holds only pointers; code that calls
// into a control has to include that control's own header.
class AdvancedGrid;
class ByteLimitedLineEdit;
class FramedGroupBox;
class ImageToolBar;
class PictureButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class ReportListView;
class StatusBar;
class TabControl;
class TransparentLabel;
class VerticalSplitter;

// Each pointer starts null, so a control that has not been made yet can be told from one that has.
// Copying the struct copies pointers, not controls. MainWindow hands it out as a const reference,
// which keeps the pointers fixed but still lets callers change the controls.
struct MainWindowControls {
    QLabel* banner = nullptr;
    QLabel* smallLabel = nullptr;
    ImageToolBar* toolBar = nullptr;
    FramedGroupBox* searchGroup = nullptr;
    TransparentLabel* searchCaption = nullptr;
    ByteLimitedLineEdit* searchBox = nullptr;
    QCheckBox* fuzzyBox = nullptr;
    PictureButton* searchButton = nullptr;
    PictureButton* filterButton = nullptr;
    FramedGroupBox* calendarGroup = nullptr;
    TransparentLabel* monthLabel = nullptr;
    AdvancedGrid* calendarGrid = nullptr;
    QLineEdit* yearBox = nullptr;
    QComboBox* monthBox = nullptr;
    PictureButton* todayButton = nullptr;
    FramedGroupBox* followedGroup = nullptr;
    ReportListView* followedList = nullptr;
    VerticalSplitter* splitter = nullptr;
    TabControl* tabControl = nullptr;
    // The layout gives these three grids one and the same rectangle inside the tab control.
    AdvancedGrid* dateGrid = nullptr;
    AdvancedGrid* weekGrid = nullptr;
    AdvancedGrid* monthGrid = nullptr;
    ReportListView* queryList = nullptr;
    QFrame* pagerBar = nullptr;
    // From here to rowLabel nothing has a box in designBoxes; the layout moves the pager bar as a
    // whole.
    PictureButton* firstButton = nullptr;
    PictureButton* previousButton = nullptr;
    PictureButton* nextButton = nullptr;
    PictureButton* lastButton = nullptr;
    QComboBox* jumpBox = nullptr;
    QLabel* pageLabel = nullptr;
    QLabel* rowLabel = nullptr;
    StatusBar* statusBar = nullptr;
};
