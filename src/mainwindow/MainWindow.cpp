/*
 * Builds the main window, lays it out and turns the signals of its controls into calls on the
 * controller, which does the actual work. The constructor creates and connects the controls;
 * created must follow, as it applies the skin and the configured heights, attaches the window and
 * lets the controller set it up. For a resize or a splitter move, the geometries of the controls
 * registered by placed are copied into boxes, recomputed by MainWindowLayout and written back.
 * Handlers write a trace code to the host before they call the controller.
 */
#include "mainwindow/MainWindow.h"

#include "host/HostServices.h"
#include "mainwindow/MainWindowNames.h"
#include "mainwindow/ScheduleController.h"
#include "mainwindow/internal/CloseGuardScope.h"
#include "mainwindow/internal/ToolBarCommands.h"
#include "mainwindow/internal/WindowConfiguration.h"
#include "mainwindow/internal/WindowPaintSuspension.h"
#include "paging/ListPager.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/BackgroundFill.h"
#include "widgets/BgrColour.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/FramedGroupBox.h"
#include "widgets/ImageGroup.h"
#include "widgets/ImageToolBar.h"
#include "widgets/PictureButton.h"
#include "widgets/ReportListView.h"
#include "widgets/ScreenFit.h"
#include "widgets/SkinPictureCache.h"
#include "widgets/StatusBar.h"
#include "widgets/TabControl.h"
#include "widgets/TransparentLabel.h"
#include "widgets/VerticalSplitter.h"

#include <schedule/query_list_columns.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

namespace {

// The calendar's rows as designed; only a window too short for the followed list lowers them.
constexpr int calendarRowHeight = 20;

// The bars' buttons without pictures take the skin's colour too.
void fillBackground(QWidget* widget, const QColor& colour) {
    BackgroundFill::fill(widget, colour, {QPalette::Window, QPalette::Button});
}

// Windows virtual-key codes for the keys the search box cares about; letters and
// digits are their upper-case character codes, as there.
int windowsKeyCode(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Delete:
        return 46;
    default:
        // Qt's key values from 0x20 to 0x7E are the ASCII codes with upper-case letters, so A
        // gives 65 and 7 gives 55. A key outside that range, such as an arrow key, gives 0.
        return event->key() >= 0x20 && event->key() <= 0x7E ? event->key() : 0;
    }
}

QLabel* plainLabel(const char* name, const QString& text, const QRect& geometry, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(geometry);
    return label;
}

// With both headers hidden, a grid's headings are ordinary cells, which the callers mark as fixed
// rows or columns. The counts are set before the sizes, because a height or width only takes
// effect on a row or column that exists.
void prepareGrid(AdvancedGrid* grid, int rows, int columns, int rowHeight, int columnWidth) {
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setRowCount(rows);
    grid->setColumnCount(columns);
    for (int r = 0; r < rows; ++r)
        grid->setRowHeight(r, rowHeight);
    for (int c = 0; c < columns; ++c)
        grid->setColumnWidth(c, columnWidth);
}

// The right-most column of a picture, as a 1-pixel-wide picture to tile sideways.
QPixmap bannerEdge(const QPixmap& picture) {
    // For a picture 800 pixels wide this copies column 799. The picture must not be null, as a
    // null one has no last column; applySkin checks that before it calls.
    return picture.copy(picture.width() - 1, 0, 1, picture.height());
}

const QColor viewBackground(255, 255, 231);
const QColor viewFixed(237, 237, 242);
const QColor headerBackground(135, 138, 182);

} // namespace

MainWindow::MainWindow(ScheduleController& controller)
    : CreatedDialog(nullptr), controller_(controller), host_(controller.host()) {
    setModal(true);
    // Replaces a dialog's usual flags, so that this one gets minimise and maximise buttons like an
    // ordinary window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setGeometry(50, 50, 800, 600);
    // On a small screen, or at 200 %, the window is cut to the screen's area.
    ScreenFit::keep(this);
    // The controls come first, since connectEvents uses the pointers that createControls stores.
    createControls();
    connectEvents();
}

MainWindow::~MainWindow() {
    // The controller is only held by reference and is told here that this window goes. The
    // controls still exist at this point, because Qt deletes child widgets after this body has
    // run.
    host_.trace("008_2003_028");
    controller_.detach(this);
}

// Names the control, gives it its design geometry and enters it in laidOut_, the table that
// currentBoxes and applyBoxes walk through. A control that skips this step is not moved by the
// window's layout. Geometries are relative to the control's parent, so a box inside the search
// group is measured from the group's corner. A name without a design box yields an empty
// rectangle.
void MainWindow::placed(QWidget* control, const char* controlName) {
    static const MainWindowLayout::Boxes design = MainWindowLayout::designBoxes();
    const QString name = QString::fromUtf8(controlName);
    control->setObjectName(name);
    control->setGeometry(design.value(name));
    laidOut_.insert(name, control);
}

void MainWindow::createControls() {
    // Beneath the banner: it carries the page colour across the full width.
    controls_.smallLabel = new QLabel(this);
    placed(controls_.smallLabel, MainWindowNames::smallPicture);
    // Created after smallLabel because Qt stacks later siblings on top, which puts the picture
    // above the strip of colour.
    controls_.banner = new QLabel(this);
    placed(controls_.banner, MainWindowNames::banner);
    controls_.banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    createToolBar();
    placed(controls_.toolBar, MainWindowNames::toolBar);
    createSearchBar();
    createCalendarGroup();
    createFollowedGroup();

    controls_.splitter = new VerticalSplitter(this);
    placed(controls_.splitter, MainWindowNames::splitter);

    createTabControl();

    controls_.statusBar = new StatusBar(this);
    placed(controls_.statusBar, MainWindowNames::statusBar);
    controls_.statusBar->setSizeGripEnabled(false);
    controls_.statusBar->setPaneText(0, QStringLiteral("操作员："));
    controls_.statusBar->setPaneText(2, QStringLiteral("当前时间："));

    // The pager's labels are already in this list; applySkin gives all of them the colour of the
    // tab pages.
    pageColourLabels_.append(controls_.smallLabel);
    // This call and the next one use pointers set by the creating methods above, so they come
    // last.
    setKeyboardOrder();
    nameForScreenReaders();
}

void MainWindow::nameForScreenReaders() {
    // Buttons, check boxes, groups and tabs are read by their captions; the
    // other controls take the caption of the label or group beside them.
    const std::pair<QWidget*, const char*> names[] = {
        {controls_.toolBar, MainWindowNames::toolBar},
        {controls_.searchBox, "查询条件"},
        {controls_.yearBox, "年份"},
        {controls_.monthBox, "月份"},
        {controls_.calendarGrid, "选择日期"},
        {controls_.followedList, "本月关注日程"},
        {controls_.splitter, "分隔条"},
        {controls_.tabControl->tabBar(), "视图"},
        {controls_.dateGrid, "当前日期"},
        {controls_.weekGrid, "当前星期"},
        {controls_.monthGrid, "当前月份"},
        {controls_.queryList, "查询列表"},
        {controls_.jumpBox, "跳到"},
        {controls_.pageLabel, "位置"},
        {controls_.rowLabel, "本页/共"},
        {controls_.statusBar, "状态条"},
        {controls_.banner, "界面图片"},
        {controls_.pagerBar, "翻页"},
    };
    for (const auto& [control, name] : names)
        control->setAccessibleName(QString::fromUtf8(name));
    // Screen readers on Linux name a box by the label it is the buddy of.
    controls_.searchCaption->setBuddy(controls_.searchBox);
    // The jump caption has no pointer in controls_ and is found by its object name. If it is not
    // found, only the buddy link is left out.
    if (auto* jumpLabel =
            controls_.pagerBar->findChild<QLabel*>(QString::fromUtf8(MainWindowNames::jumpCaption)))
        jumpLabel->setBuddy(controls_.jumpBox);
}

void MainWindow::setKeyboardOrder() {
    // Tab goes as the eye reads the window: the tool bar, the search bar, the
    // calendar and the followed list on the left, then the tab pages with the
    // page's own controls. Hidden pages and disabled buttons are skipped.
    QList<QWidget*> order;
    for (int i = 0; i < controls_.toolBar->itemCount(); ++i)
        if (QWidget* button = controls_.toolBar->buttonWidget(i))
            order << button;
    order << controls_.searchBox << controls_.fuzzyBox << controls_.searchButton << controls_.filterButton
          << controls_.yearBox << controls_.monthBox << controls_.todayButton << controls_.calendarGrid
          << controls_.followedList << controls_.tabControl->tabBar() << controls_.dateGrid
          << controls_.weekGrid << controls_.monthGrid << controls_.queryList << controls_.firstButton
          << controls_.previousButton << controls_.nextButton << controls_.lastButton << controls_.jumpBox;
    // Each call links two neighbours, and each pair starts with the widget that ended the one
    // before. Qt needs the pairs in this sequence to form one chain.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Typing starts in the search box, as before the tool bar joined the order.
    controls_.searchBox->setFocus();
}

void MainWindow::createToolBar() {
    controls_.toolBar = new ImageToolBar(this);
    for (const ToolBarCommands::Command& command : ToolBarCommands::all()) {
        // The separator goes in ahead of the command that opens the group. The index used for
        // buttonWidget below is the one addButton returns, not a count of the commands.
        if (command.startsGroup)
            controls_.toolBar->addSeparatorItem();
        const int index = controls_.toolBar->addButton(command.picture, QString::fromUtf8(command.name),
                                                       QString::fromUtf8(command.caption));
        // The stored text stays the command's name; only the shown tooltip names the key.
        QAction* action = controls_.toolBar->buttonWidget(index)->defaultAction();
        action->setShortcuts(ToolBarCommands::keysOf(command));
        action->setToolTip(ToolBarCommands::tooltipOf(command));
    }
}

void MainWindow::createSearchBar() {
    controls_.searchGroup = new FramedGroupBox(QStringLiteral("搜索"), this);
    placed(controls_.searchGroup, MainWindowNames::searchGroup);
    controls_.searchCaption = new TransparentLabel(QStringLiteral("查询条件："), controls_.searchGroup);
    placed(controls_.searchCaption, MainWindowNames::searchCaption);
    controls_.searchBox = new ByteLimitedLineEdit(controls_.searchGroup);
    placed(controls_.searchBox, MainWindowNames::searchBox);
    controls_.fuzzyBox = new QCheckBox(QStringLiteral("模糊查询"), controls_.searchGroup);
    placed(controls_.fuzzyBox, MainWindowNames::fuzzyBox);
    controls_.fuzzyBox->setChecked(true);
    controls_.searchButton = PictureButton::neverDefault(MainWindowNames::searchButton,
                                                         QStringLiteral("查询"), controls_.searchGroup);
    placed(controls_.searchButton, MainWindowNames::searchButton);
    controls_.filterButton = PictureButton::neverDefault(MainWindowNames::filterButton,
                                                         QStringLiteral("筛选"), controls_.searchGroup);
    placed(controls_.filterButton, MainWindowNames::filterButton);
}

void MainWindow::createCalendarGroup() {
    controls_.calendarGroup = new FramedGroupBox(QStringLiteral("选择日期"), this);
    placed(controls_.calendarGroup, MainWindowNames::calendarGroup);
    controls_.monthLabel = new TransparentLabel(controls_.calendarGroup);
    placed(controls_.monthLabel, MainWindowNames::monthLabel);
    controls_.monthLabel->setAlignment(Qt::AlignCenter);

    controls_.calendarGrid = new AdvancedGrid(controls_.calendarGroup);
    placed(controls_.calendarGrid, MainWindowNames::calendarGrid);
    // Row 0 is fixed below, which leaves 6 rows of 7 days. That is enough for the longest case: a
    // month of 31 days starting in the last column takes 6 + 31 = 37 of the 42 cells.
    prepareGrid(controls_.calendarGrid, 7, 7, calendarRowHeight, 30);
    controls_.calendarGrid->setGridBackground(QColor(255, 251, 193));
    controls_.calendarGrid->setFixedBackground(headerBackground);
    controls_.calendarGrid->setFixedRowCount(1);
    controls_.calendarGrid->setReadOnly(true);
    controls_.calendarGrid->setRangeAlignment(0, 0, 6, 6, Qt::AlignCenter);

    auto* yearBox = new ByteLimitedLineEdit(controls_.calendarGroup);
    controls_.yearBox = yearBox;
    placed(controls_.yearBox, MainWindowNames::yearBox);
    controls_.monthBox = new QComboBox(controls_.calendarGroup);
    placed(controls_.monthBox, MainWindowNames::monthBox);
    const char* months[] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                            "七月", "八月", "九月", "十月", "十一月", "十二月"};
    // The item data is the month number from 1 to 12, one more than the index that selectMonth
    // takes.
    for (int i = 0; i < 12; ++i)
        controls_.monthBox->addItem(QString::fromUtf8(months[i]), i + 1);
    // Qt selects the first item by itself when it is added to an empty box. Setting -1 takes that
    // back, so no month shows until selectMonth runs or the user picks one.
    controls_.monthBox->setCurrentIndex(-1);
    controls_.todayButton = PictureButton::neverDefault(MainWindowNames::todayButton, QStringLiteral("今 天"),
                                                        controls_.calendarGroup);
    placed(controls_.todayButton, MainWindowNames::todayButton);
}

void MainWindow::createFollowedGroup() {
    controls_.followedGroup = new FramedGroupBox(QStringLiteral("本月关注日程"), this);
    placed(controls_.followedGroup, MainWindowNames::followedGroup);
    controls_.followedList = new ReportListView(controls_.followedGroup);
    placed(controls_.followedList, MainWindowNames::followedList);
    controls_.followedList->setColumns(
        {QStringLiteral("日程标题"), QStringLiteral("是否提醒"), QStringLiteral("日程类别")}, {80, 60, 70});
}

void MainWindow::createTabControl() {
    controls_.tabControl = new TabControl(this);
    placed(controls_.tabControl, MainWindowNames::tabControl);
    // The order of the titles gives the page numbers 0 to 3 that setPageControls uses below.
    for (const char* title : {"当前日期", "当前星期", "当前月份", "查询列表"})
        controls_.tabControl->addPage(QString::fromUtf8(title));

    controls_.dateGrid = new AdvancedGrid(controls_.tabControl);
    placed(controls_.dateGrid, MainWindowNames::dateGrid);
    // 20 rows is also the least that DateView::makeRoomFor gives its grid, room for 10 entries of
    // two rows.
    prepareGrid(controls_.dateGrid, 20, 2, 20, 100);
    controls_.dateGrid->setGridBackground(viewBackground);
    controls_.dateGrid->setFixedBackground(viewFixed);
    controls_.dateGrid->setFixedColumnCount(1);
    controls_.dateGrid->setReadOnly(true);

    controls_.weekGrid = new AdvancedGrid(controls_.tabControl);
    placed(controls_.weekGrid, MainWindowNames::weekGrid);
    prepareGrid(controls_.weekGrid, 7, 2, 20, 100);
    controls_.weekGrid->setGridBackground(viewBackground);
    controls_.weekGrid->setFixedBackground(viewFixed);
    controls_.weekGrid->setFixedColumnCount(1);

    controls_.monthGrid = new AdvancedGrid(controls_.tabControl);
    placed(controls_.monthGrid, MainWindowNames::monthGrid);
    prepareGrid(controls_.monthGrid, 13, 7, 20, 75);
    controls_.monthGrid->setGridBackground(viewBackground);
    controls_.monthGrid->setFixedBackground(headerBackground);
    controls_.monthGrid->setFixedRowCount(1);

    controls_.queryList = new ReportListView(controls_.tabControl);
    placed(controls_.queryList, MainWindowNames::queryList);
    QStringList titles;
    QList<int> widths;
    // Titles and widths come from the same table entry, so the two lists keep the same length and
    // order.
    for (const ScheduleListColumn& column : scheduleQueryListColumns) {
        titles.append(QString::fromUtf8(column.title));
        widths.append(column.width);
    }
    controls_.queryList->setColumns(titles, widths);

    createPagerBar(controls_.tabControl);

    // The grids and lists are siblings on the one tab control, not children of separate page
    // widgets. These calls tell it which of them belong to which page; the pager bar goes with the
    // query list.
    controls_.tabControl->setPageControls(0, {controls_.dateGrid});
    controls_.tabControl->setPageControls(1, {controls_.weekGrid});
    controls_.tabControl->setPageControls(2, {controls_.monthGrid});
    controls_.tabControl->setPageControls(3, {controls_.queryList, controls_.pagerBar});
}

void MainWindow::createPagerBar(QWidget* tab) {
    controls_.pagerBar = new QFrame(tab);
    // Only the bar itself is registered for the window's layout. Its children get fixed places
    // relative to the bar and move along with it.
    placed(controls_.pagerBar, MainWindowNames::pagerBar);
    // The style's soft panel line rather than a box in the text's black.
    controls_.pagerBar->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);

    struct PageButton {
        // Points at the member of controls_ that the loop below fills, so one table row holds a
        // button's place and where its pointer is kept.
        PictureButton** button;
        const char* name;
        const char* caption;
        int left;
    };
    // The left edges are 32 apart and the buttons 31 wide, which leaves one pixel between them:
    // the first covers 6 to 36 and the next begins at 38.
    const PageButton buttons[] = {{&controls_.firstButton, MainWindowNames::firstButton, "首页", 6},
                                  {&controls_.previousButton, MainWindowNames::previousButton, "上页", 38},
                                  {&controls_.nextButton, MainWindowNames::nextButton, "下页", 70},
                                  {&controls_.lastButton, MainWindowNames::lastButton, "尾页", 102}};
    for (const PageButton& b : buttons) {
        *b.button = PictureButton::neverDefault(b.name, QString::fromUtf8(b.caption), controls_.pagerBar);
        (*b.button)->setGeometry(b.left, 2, 31, 20);
    }
    // Captions without a pointer in controls_ can be reached in two ways: through this list, which
    // applySkin colours, and by object name, which tightenPagerTexts uses.
    pageColourLabels_ << plainLabel(MainWindowNames::jumpCaption, QStringLiteral("跳到："), {140, 3, 32, 20},
                                    controls_.pagerBar);
    controls_.jumpBox = new QComboBox(controls_.pagerBar);
    controls_.jumpBox->setObjectName(QString::fromUtf8(MainWindowNames::jumpBox));
    controls_.jumpBox->setGeometry(178, 2, 56, 20);
    pageColourLabels_ << plainLabel(MainWindowNames::jumpUnit, QStringLiteral("页"), {235, 2, 16, 20},
                                    controls_.pagerBar);
    pageColourLabels_ << plainLabel(MainWindowNames::positionCaption, QStringLiteral("位置："),
                                    {256, 2, 32, 20}, controls_.pagerBar);
    controls_.pageLabel =
        plainLabel(MainWindowNames::pageLabel, QString(), {290, 2, 77, 20}, controls_.pagerBar);
    pageColourLabels_ << controls_.pageLabel;
    pageColourLabels_ << plainLabel(MainWindowNames::pageUnit, QStringLiteral("页"), {368, 2, 16, 20},
                                    controls_.pagerBar);
    pageColourLabels_ << plainLabel(MainWindowNames::rowsCaption, QStringLiteral("本页/共："),
                                    {388, 2, 51, 20}, controls_.pagerBar);
    controls_.rowLabel =
        plainLabel(MainWindowNames::rowLabel, QString(), {441, 2, 90, 20}, controls_.pagerBar);
    pageColourLabels_ << controls_.rowLabel;
    // The page and row figures change with every page; their labels follow them.
    controls_.pagerBar->installEventFilter(this);
    // Comes after the last label, since it looks them up by name and measures from the design
    // place of the row figures.
    tightenPagerTexts();
}

void MainWindow::tightenPagerTexts() {
    QWidget* bar = controls_.pagerBar;
    auto label = [bar](const char* name) { return bar->findChild<QLabel*>(QString::fromUtf8(name)); };
    const QLabel* caption = label(MainWindowNames::positionCaption);
    QLabel* unit = label(MainWindowNames::pageUnit);
    QLabel* rowsCaption = label(MainWindowNames::rowsCaption);
    // If a label is not found, the texts keep their present places.
    if (!caption || !unit || !rowsCaption)
        return;
    // "位置：1/3 页  本页/共：5/12": each text at its own width, the rows figure
    // keeping the room to the bar's design end.
    const int end = controls_.rowLabel->geometry().right();
    // x is the running left edge. It starts where the text of the first caption ends, not where
    // that label's design box ends.
    int x = caption->x() + caption->sizeHint().width();
    for (QLabel* l : {controls_.pageLabel, unit, rowsCaption, controls_.rowLabel}) {
        // The wider gap sets the row figures apart from the page figures. If the first caption's
        // text ends at 292, the page number starts at 294.
        x += l == rowsCaption ? 8 : 2;
        // A label's right edge is x + width - 1, so end - x + 1 reaches exactly to end: with end
        // 530 and x 400 the row label becomes 131 wide. A text that needs more room passes end
        // instead of being cut.
        const int width =
            l == controls_.rowLabel ? std::max(l->sizeHint().width(), end - x + 1) : l->sizeHint().width();
        l->setGeometry(x, l->y(), width, l->height());
        x += width;
    }
}

// The operations are called through std::invoke: GCC 12's vptr check took
// "(controller_.*operation)()" in a lambda for an access to a MainWindow and
// stopped the sanitizer build.
std::function<void()> MainWindow::routed(TraceId traceId, void (ScheduleController::*operation)()) {
    // The lambda keeps a pointer to this window. connectEvents names the window as the context of
    // these connections, so Qt drops them when it is destroyed. The trace is written first,
    // because an operation that opens a dialog may return much later.
    return [this, traceId, operation] {
        host_.trace(traceId);
        std::invoke(operation, controller_);
    };
}

// Actions that only refill the window, never opening a dialog, paint it once.
std::function<void()> MainWindow::routedPaintingOnce(TraceId traceId,
                                                     void (ScheduleController::*operation)()) {
    return [this, traceId, operation] {
        // Declared first, so it lasts until the operation has returned.
        const WindowPaintSuspension once(this);
        host_.trace(traceId);
        std::invoke(operation, controller_);
    };
}

std::function<void()> MainWindow::routedToPager(TraceId traceId, void (ListPager::*operation)()) {
    // The window only names the move, as a pointer to a ListPager method; applying it to a pager
    // is left to the controller.
    return [this, traceId, operation] {
        host_.trace(traceId);
        controller_.movePage(operation);
    };
}

void MainWindow::connectEvents() {
    connect(controls_.toolBar, &ImageToolBar::buttonClicked, this, [this](int index) {
        host_.trace("008_2003_014");
        controller_.toolBarCommand(index);
    });
    // textChanged also fires when code sets a different text, while the month box's activated
    // fires only on a choice by the user. setYearText and selectMonth are built around this
    // difference.
    connect(controls_.yearBox, &QLineEdit::textChanged, this, &MainWindow::yearChanged);
    connect(controls_.monthBox, &QComboBox::activated, this, &MainWindow::monthChosen);
    connect(controls_.calendarGrid, &AdvancedGrid::cellChosen, this, &MainWindow::calendarCellChosen);
    connect(controls_.todayButton, &QPushButton::clicked, this,
            routedPaintingOnce("008_2003_011", &ScheduleController::goToToday));
    connect(controls_.tabControl, &TabControl::pageChanged, this, &MainWindow::pageChanged);
    // Goes through routed, unlike the week and month grids, because painting once is meant for
    // actions that open no dialog.
    connect(controls_.dateGrid, &QTableWidget::cellDoubleClicked, this,
            routed("008_2003_012", &ScheduleController::openFromDateView));
    connect(controls_.weekGrid, &QTableWidget::cellDoubleClicked, this,
            routedPaintingOnce("008_2003_010", &ScheduleController::openFromWeekView));
    connect(controls_.monthGrid, &QTableWidget::cellDoubleClicked, this,
            routedPaintingOnce("008_2003_009", &ScheduleController::openFromMonthView));
    connect(controls_.queryList, &ReportListView::itemDoubleClickedAt, this, [this] {
        host_.trace("008_2003_016");
        controller_.openListEntry(controls_.queryList);
    });
    connect(controls_.followedList, &ReportListView::itemDoubleClickedAt, this, [this] {
        host_.trace("008_2003_013");
        controller_.openListEntry(controls_.followedList);
    });
    connect(controls_.searchButton, &QPushButton::clicked, this, &MainWindow::searchClicked);
    // Key presses in the search box reach eventFilter before the box handles them itself.
    controls_.searchBox->installEventFilter(this);
    connect(controls_.filterButton, &QPushButton::clicked, this,
            routed("008_2003_015", &ScheduleController::filter));
    connect(controls_.firstButton, &QPushButton::clicked, this,
            routedToPager("008_2003_023", &ListPager::firstPage));
    connect(controls_.previousButton, &QPushButton::clicked, this,
            routedToPager("008_2003_024", &ListPager::previousPage));
    connect(controls_.nextButton, &QPushButton::clicked, this,
            routedToPager("008_2003_025", &ListPager::nextPage));
    connect(controls_.lastButton, &QPushButton::clicked, this,
            routedToPager("008_2003_026", &ListPager::lastPage));
    // activated is not emitted when code fills the box or sets its index, so updating the page
    // choice does not trigger a jump.
    connect(controls_.jumpBox, &QComboBox::activated, this,
            routedToPager("008_2003_027", &ListPager::jumpToPage));
    connect(controls_.splitter, &VerticalSplitter::positionChanged, this, &MainWindow::splitterMoved);
}

void MainWindow::created() {
    host_.trace("008_2003_003");
    whileCreating([this] {
        // The skin goes first, because the tool bar's size hint, measured below, can depend on its
        // pictures.
        applySkin();
        // Without a configuration the design heights stay and bannerHeight_ is not set here;
        // resizeEvent takes a value below 0 there as a sign that nothing was configured.
        if (const std::optional<WindowConfiguration> configured = controller_.readConfiguration(this))
            applyConfiguredHeights(*configured);
        // Smaller than this, the layout would hide the followed list or cut controls.
        toolBarWidth_ = controls_.toolBar->sizeHint().width();
        // currentBoxes reads the geometries as they are now, so the configured heights count
        // towards the minimum size.
        setMinimumSize(MainWindowLayout::minimumClientSize(currentBoxes(), toolBarWidth_));
        applyTitle();
        // Attached before setUp, so that the controller already has this window when it fills it.
        // resizeEvent also fits the view grids only while the controller's window is this one.
        controller_.attach(this);
        controller_.setUp();
    });
}

void MainWindow::closeNow() {
    closeWindow();
}

void MainWindow::applySkin() {
    HostServices& host = host_;
    host.trace("008_2003_002");

    // When no picture comes out of this, the banner keeps no pixmap and smallLabel below stays in
    // plain page colour.
    const QPixmap picture = QPixmap::fromImage(SkinPictureCache::shared().decoded(host.skinWindowPicture()));
    if (!picture.isNull())
        controls_.banner->setPixmap(picture);
    const ImageGroup toolBarImages(host.skinToolBarImages());
    controls_.toolBar->setImageGroup(toolBarImages);
    // The skin's calendar picture (the one of 今天) stands for the window on the task bar.
    if (const QPixmap icon = toolBarImages.picture(85); !icon.isNull())
        setWindowIcon(icon);

    const QColor background = BgrColour::toColour(host.skinBackgroundColour());
    fillBackground(this, background);
    fillBackground(controls_.toolBar, background);
    controls_.tabControl->setBackgroundColour(background);
    fillBackground(controls_.fuzzyBox, background);
    fillBackground(controls_.statusBar, background);
    fillBackground(controls_.splitter, background);

    // Read only after setBackgroundColour, in case the page colour follows from it. The pager bar
    // and its labels lie on a tab page and take that page's colour instead of the window's.
    const QColor page = controls_.tabControl->pageColour();
    fillBackground(controls_.pagerBar, page);
    for (PictureButton* b :
         {controls_.firstButton, controls_.previousButton, controls_.nextButton, controls_.lastButton})
        fillBackground(b, page);
    for (QLabel* label : pageColourLabels_)
        fillBackground(label, page);
    // The banner's last column of pixels carries it on to the window's right
    // edge, so a wide window shows no block of page colour beside the picture.
    if (!picture.isNull()) {
        // The loop above has just filled this label with the page colour. This step replaces only
        // the Window brush and has to come after that loop, which would otherwise paint over it.
        QPalette edge = controls_.smallLabel->palette();
        edge.setBrush(QPalette::Window, QBrush(bannerEdge(picture)));
        controls_.smallLabel->setPalette(edge);
    }

    const QColor border = BgrColour::toColour(host.skinBorderColour());
    controls_.tabControl->setBorderColour(border);
    for (FramedGroupBox* group : {controls_.searchGroup, controls_.calendarGroup, controls_.followedGroup})
        group->setColours(background, border);

    const ImageGroup buttonImages(host.skinButtonImages());
    struct Pictures {
        PictureButton* button;
        // Numbers of the pictures in buttonImages, one for each state of the button.
        int normal, hover, pressed;
    };
    for (const Pictures& p :
         {Pictures{controls_.filterButton, 39, 40, 41}, Pictures{controls_.searchButton, 36, 37, 38},
          Pictures{controls_.todayButton, 138, 139, 140}}) {
        host.trace("008_2003_004");
        p.button->setStatePictures(buttonImages, p.normal, p.hover, p.pressed);
    }
}

void MainWindow::applyConfiguredHeights(const WindowConfiguration& configured) {
    // Changes the height alone; a negative configured height becomes 0.
    auto setHeight = [](QWidget* w, int height) { w->resize(w->width(), std::max(0, height)); };
    // A part that is switched off gets height 0 instead of being hidden, so it keeps its box in
    // the layout.
    setHeight(controls_.banner, configured.pictureShown == 0 ? 0 : configured.pictureHeight);
    // Read back from the widget instead of taken from the configuration, since a widget with a
    // minimum size may not accept the height asked for. resizeEvent starts from this value each
    // time.
    bannerHeight_ = controls_.banner->height();
    // The texts are switched before the height is set, so the height read back below belongs to
    // the bar in its final style.
    controls_.toolBar->setTextsShown(configured.listStyle == 1);
    setHeight(controls_.toolBar, configured.toolBarShown == 0 ? 0 : configured.toolBarHeight);
    toolBarHeight_ = controls_.toolBar->height();
    // The calendar has no configured height. Its present one is remembered so that resizeEvent can
    // restore it after a short window has lowered it.
    calendarHeight_ = controls_.calendarGroup->height();
    // This height is not remembered in a member, as resizeEvent restores only the other three; it
    // lives on in the widget's geometry.
    setHeight(controls_.searchGroup, configured.searchShown == 0 ? 0 : 46);
}

void MainWindow::applyTitle() {
    setWindowTitle(controller_.windowTitle());
}

void MainWindow::setYearText(const QString& text) {
    // QLineEdit emits no textChanged when the text stays the same, so setting 2024 over 2024 would
    // refresh nothing. The handler is then called directly; a different text reaches it through
    // the signal.
    if (controls_.yearBox->text() == text)
        yearChanged();
    else
        controls_.yearBox->setText(text);
}

void MainWindow::selectMonth(int index) {
    // setCurrentIndex does not emit activated, the signal monthChosen is connected to, so the
    // handler is called by hand, even when the index stays the same.
    controls_.monthBox->setCurrentIndex(index);
    monthChosen();
}

void MainWindow::setCurrentPage(int page) {
    // Choosing the page already shown still refreshes it through a direct call; a real change
    // comes back through the tab control's pageChanged signal.
    if (controls_.tabControl->currentPage() == page)
        pageChanged();
    else
        controls_.tabControl->setCurrentPage(page);
}

bool MainWindow::selectCalendarCell(int row, int column) {
    return controls_.calendarGrid->selectCell(row, column);
}

void MainWindow::yearChanged() {
    // textChanged comes with each edit, so the controller is also called for half-typed years such
    // as 20, and the window is painted once for each keystroke.
    const WindowPaintSuspension once(this);
    host_.trace("008_2003_019");
    controller_.yearOrMonthChanged();
}

void MainWindow::monthChosen() {
    const WindowPaintSuspension once(this);
    host_.trace("008_2003_008");
    controller_.yearOrMonthChanged();
}

void MainWindow::calendarCellChosen() {
    const WindowPaintSuspension once(this);
    host_.trace("008_2003_007");
    // Close requests that arrive while the day is being loaded are dropped. Locals are destroyed
    // in reverse order, so closing is allowed again before the paint suspension ends.
    const CloseGuardScope guarded(controller_.closeGuard, this);
    controller_.dayChosen();
}

void MainWindow::pageChanged() {
    const WindowPaintSuspension once(this);
    host_.trace("008_2003_006");
    // A close request handled while the page is being filled cannot take the window away before
    // showCurrentPage returns.
    const CloseGuardScope guarded(controller_.closeGuard, this);
    controller_.showCurrentPage();
}

void MainWindow::searchClicked() {
    host_.trace("008_2003_017");
    controller_.searchClicked();
}

ListPager* MainWindow::firstPager() const {
    return controller_.firstPager();
}

// A copy of the registered geometries, keyed by control name. The layout functions change this
// copy, and no control moves until applyBoxes writes it back.
MainWindowLayout::Boxes MainWindow::currentBoxes() const {
    MainWindowLayout::Boxes boxes;
    for (auto it = laidOut_.cbegin(); it != laidOut_.cend(); ++it)
        boxes.insert(it.key(), it.value()->geometry());
    return boxes;
}

void MainWindow::applyBoxes(const MainWindowLayout::Boxes& boxes) {
    // A name without a registered control is skipped. A negative width or height is raised to 0,
    // so a box of -5 by 20 is applied as 0 by 20.
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        if (QWidget* w = laidOut_.value(it.key()))
            w->setGeometry(QRect(it.value().topLeft(), it.value().size().expandedTo({0, 0})));
}

// Starts from the full heights, lays the boxes out for the new width, and lays them out a second
// time if heights have to give way to the followed list. Only then are the controls moved.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    host_.trace("008_2003_020");
    // Moved to the bottom edge before the boxes are copied. sizeChanged receives only the width as
    // a number, so the window's new height reaches it through the status bar's box.
    controls_.statusBar->setGeometry(0, height() - controls_.statusBar->height(), width(),
                                     controls_.statusBar->height());
    MainWindowLayout::Boxes boxes = currentBoxes();
    // References into boxes, so changing them changes what sizeChanged sees. placed has registered
    // all three names, so these lookups insert nothing that could invalidate an earlier reference.
    QRect& banner = boxes[QString::fromUtf8(MainWindowNames::banner)];
    QRect& toolBar = boxes[QString::fromUtf8(MainWindowNames::toolBar)];
    QRect& calendar = boxes[QString::fromUtf8(MainWindowNames::calendarGroup)];
    const bool configured = bannerHeight_ >= 0;
    if (configured) {
        // An earlier, shorter window may have lowered these heights. Starting again from the
        // remembered ones lets them grow back when the window gets taller.
        banner.setHeight(bannerHeight_);
        toolBar.setHeight(toolBarHeight_);
        calendar.setHeight(calendarHeight_);
    }
    auto result = MainWindowLayout::sizeChanged(boxes, width());
    // The check works on the boxes of the first pass. If it returns any height other than the
    // present one, all three are taken over and the second pass gives the result used below.
    // Without configured heights nothing gives way.
    if (const auto fitting = heightsKeepingTheFollowedList(boxes);
        configured && (fitting.banner != banner.height() || fitting.toolBar != toolBar.height() ||
                       fitting.calendarGroup != calendar.height())) {
        banner.setHeight(fitting.banner);
        toolBar.setHeight(fitting.toolBar);
        calendar.setHeight(fitting.calendarGroup);
        result = MainWindowLayout::sizeChanged(boxes, width());
    }
    applyBoxes(boxes);
    // Needs the grid's new height, so it follows applyBoxes.
    fitCalendarRows();
    controls_.followedGroup->setVisible(result.followedVisible);
    // Cut below its design width to fit a screen (a small one, or at 200 %), the
    // window keeps every command on the tool bar: pictures only, the tooltips name them.
    if (controls_.toolBar->textsShown() && toolBarWidth_ > 0)
        controls_.toolBar->setToolButtonStyle(8 + toolBarWidth_ <= width() ? Qt::ToolButtonTextBesideIcon
                                                                           : Qt::ToolButtonIconOnly);
    // A resize can arrive before created has attached this window; the controller's view grids are
    // then left alone.
    if (controller_.window() == this)
        controller_.fitViewGrids();
}

// Works out how far the tool bar and the calendar may shrink and lets MainWindowLayout choose the
// heights within that. No lower limit is passed for the banner.
MainWindowLayout::HeightsGivingWay
MainWindow::heightsKeepingTheFollowedList(const MainWindowLayout::Boxes& boxes) const {
    // The tool bar's buttons and the calendar's text stay whole.
    const int toolBarFloor = std::min(toolBarHeight_, controls_.toolBar->sizeHint().height());
    // A font 14 pixels high lets a row shrink from 20 to 16. From 18 pixels on the row keeps its
    // 20, as the floor does not exceed the design height.
    const int rowFloor = std::min(calendarRowHeight, controls_.calendarGrid->fontMetrics().height() + 2);
    // The grid's least height is its rows plus the frame above and below: 7 rows of 16 with a
    // frame of 1 need 7 * 16 + 2 = 114. The layout turns that into a height for the whole group.
    const int calendarFloor = MainWindowLayout::calendarGroupHeightForGrid(
        boxes, controls_.calendarGrid->rowCount() * rowFloor + 2 * controls_.calendarGrid->frameWidth());
    // Capped at the remembered height, so a large font cannot make the calendar's lower limit
    // greater than its full height.
    return MainWindowLayout::heightsKeepingTheFollowedList(boxes, toolBarFloor,
                                                           std::min(calendarHeight_, calendarFloor));
}

void MainWindow::fitCalendarRows() {
    AdvancedGrid* grid = controls_.calendarGrid;
    const int rows = grid->rowCount();
    // Without rows the division below would be by zero.
    if (rows == 0)
        return;
    // Whole pixels only: a grid 142 high with a frame of 1 gives 140 / 7 = 20, one 120 high gives
    // 118 / 7 = 16 and leaves 6 pixels over.
    const int room = (grid->height() - 2 * grid->frameWidth()) / rows;
    // A taller grid does not stretch the rows beyond their design height, and a grid squeezed to
    // nothing, where room is 0 or negative, still gets rows of 1 pixel.
    const int height = std::clamp(room, 1, calendarRowHeight);
    for (int r = 0; r < rows; ++r)
        if (grid->rowHeight(r) != height)
            grid->setRowHeight(r, height);
}

// Takes the same way as resizeEvent, from a copy of the boxes through MainWindowLayout back to the
// controls, but driven by the splitter's position instead of a new window size.
void MainWindow::splitterMoved(int position) {
    host_.trace("008_2003_021");
    MainWindowLayout::Boxes boxes = currentBoxes();
    host_.trace("008_2003_022");
    MainWindowLayout::splitterMoved(boxes, position, width());
    applyBoxes(boxes);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Neither Enter nor Escape closes this window.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Not passed to QDialog, which would click a default button on Enter and reject the dialog
        // on Escape. Accepting the event also keeps it from travelling on to a parent widget.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The bar has no layout of its own. Qt sends it a LayoutRequest when the size hint of a
    // visible child changes, as happens when a figure gets longer.
    if (watched == controls_.pagerBar && event->type() == QEvent::LayoutRequest)
        tightenPagerTexts();
    if (watched == controls_.searchBox && event->type() == QEvent::KeyPress) {
        host_.trace("008_2003_018");
        // The type check above makes the cast valid, since a KeyPress event is a QKeyEvent. The
        // controller receives 13 for either Enter key and 0 for a key without a code in
        // windowsKeyCode.
        controller_.searchKeyPressed(windowsKeyCode(static_cast<QKeyEvent*>(event)));
    }
    // Neither case above consumes its event, so the search box still handles the key itself after
    // the controller has returned.
    return QDialog::eventFilter(watched, event);
}
