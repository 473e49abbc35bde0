#include "mainwindow/MainWindow.h"

#include "data/ScheduleEncoding.h"
#include "host/HostServices.h"
#include "host/ModuleContext.h"
#include "mainwindow/ScheduleController.h"
#include "mainwindow/WindowPaintSuspension.h"
#include "paging/ListPager.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/FramedGroupBox.h"
#include "widgets/ImageGroup.h"
#include "widgets/ImageToolBar.h"
#include "widgets/PictureButton.h"
#include "widgets/ReportListView.h"
#include "widgets/ScreenFit.h"
#include "widgets/StatusBar.h"
#include "widgets/TabControl.h"
#include "widgets/TransparentLabel.h"
#include "widgets/VerticalSplitter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTabBar>
#include <QToolButton>

namespace {

QColor fromHostColour(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void fillBackground(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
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
        return event->key() >= 0x20 && event->key() <= 0x7E ? event->key() : 0;
    }
}

PictureButton* pictureButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new PictureButton(caption, parent);
    button->setObjectName(name);
    // Enter belongs to the search box, not to a default button of the dialog.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel* plainLabel(const QString& name, const QString& text, const QRect& geometry, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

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
    return picture.copy(picture.width() - 1, 0, 1, picture.height());
}

// The keys of the tool-bar commands, by their stored texts; the first is named
// in the tooltip. Fixed rather than the platform theme's, which differ from
// desktop to desktop and leave some commands without any.
QList<QKeySequence> commandKeys(const QString& command) {
    using K = QKeySequence;
    static const QHash<QString, QList<QKeySequence>> keys{
        {QStringLiteral("新建日程"), {K(Qt::CTRL | Qt::Key_N)}},
        {QStringLiteral("修改日程"), {K(Qt::Key_F2)}},
        {QStringLiteral("删除日程"), {K(Qt::Key_Delete)}},
        {QStringLiteral("上周"), {K(Qt::ALT | Qt::Key_Left)}},
        {QStringLiteral("下周"), {K(Qt::ALT | Qt::Key_Right)}},
        {QStringLiteral("今天"), {K(Qt::CTRL | Qt::Key_T)}},
        {QStringLiteral("打印"), {K(Qt::CTRL | Qt::Key_P)}},
        {QStringLiteral("帮助"), {K(Qt::Key_F1)}},
        {QStringLiteral("关于"), {K(Qt::CTRL | Qt::Key_F1)}},
        {QStringLiteral("退出"), {K(Qt::CTRL | Qt::Key_Q), K(Qt::ALT | Qt::Key_X)}},
    };
    return keys.value(command);
}

const QColor viewBackground(255, 255, 231);
const QColor viewFixed(237, 237, 242);
const QColor headerBackground(135, 138, 182);

} // namespace

MainWindow::MainWindow(ScheduleController& controller)
    : QDialog(nullptr), controller_(controller), host_(controller.host()), context_(controller.context()) {
    setModal(true);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setGeometry(50, 50, 800, 600);
    // On a small screen, or at 200 %, the window is cut to the screen's area.
    ScreenFit::keep(this);
    createControls();
    connectEvents();
}

MainWindow::~MainWindow() {
    host_.trace("008_2003_028");
    context_.permissionText.clear();
}

void MainWindow::placed(QWidget* control, const QString& name) {
    static const MainWindowLayout::Boxes design = MainWindowLayout::designBoxes();
    control->setObjectName(name);
    control->setGeometry(design.value(name));
    laidOut_.insert(name, control);
}

void MainWindow::createControls() {
    // Beneath the banner: it carries the page colour across the full width.
    smallLabel_ = new QLabel(this);
    placed(smallLabel_, QStringLiteral("标签_小图"));
    banner_ = new QLabel(this);
    placed(banner_, QStringLiteral("图片框1"));
    banner_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    createToolBar();
    placed(toolBar_, QStringLiteral("工具条"));
    createSearchBar();
    createCalendarGroup();
    createFollowedGroup();

    splitter_ = new VerticalSplitter(this);
    placed(splitter_, QStringLiteral("分隔条_纵向"));

    createTabControl();

    statusBar_ = new StatusBar(this);
    placed(statusBar_, QStringLiteral("状态条1"));
    statusBar_->setSizeGripEnabled(false);
    statusBar_->setPaneText(0, QStringLiteral("操作员："));
    statusBar_->setPaneText(2, QStringLiteral("当前时间："));

    pageColourLabels_.append(smallLabel_);
    setKeyboardOrder();
    nameForScreenReaders();
}

void MainWindow::nameForScreenReaders() {
    // Buttons, check boxes, groups and tabs are read by their captions; the
    // other controls take the caption of the label or group beside them.
    const std::pair<QWidget*, const char*> names[] = {
        {toolBar_, "工具条"},        {searchBox_, "查询条件"},
        {yearBox_, "年份"},          {monthBox_, "月份"},
        {calendarGrid_, "选择日期"}, {followedList_, "本月关注日程"},
        {splitter_, "分隔条"},       {tabControl_->tabBar(), "视图"},
        {dateGrid_, "当前日期"},     {weekGrid_, "当前星期"},
        {monthGrid_, "当前月份"},    {queryList_, "查询列表"},
        {jumpBox_, "跳到"},          {pageLabel_, "位置"},
        {rowLabel_, "本页/共"},      {statusBar_, "状态条"},
        {banner_, "界面图片"},       {pagerBar_, "翻页"},
    };
    for (const auto& [control, name] : names)
        control->setAccessibleName(QString::fromUtf8(name));
    // Screen readers on Linux name a box by the label it is the buddy of.
    searchCaption_->setBuddy(searchBox_);
    if (auto* jumpLabel = pagerBar_->findChild<QLabel*>(QStringLiteral("标签3")))
        jumpLabel->setBuddy(jumpBox_);
}

void MainWindow::setKeyboardOrder() {
    // Tab goes as the eye reads the window: the tool bar, the search bar, the
    // calendar and the followed list on the left, then the tab pages with the
    // page's own controls. Hidden pages and disabled buttons are skipped.
    QList<QWidget*> order;
    for (int i = 0; i < toolBar_->itemCount(); ++i)
        if (QWidget* button = toolBar_->buttonWidget(i))
            order << button;
    order << searchBox_ << fuzzyBox_ << searchButton_ << filterButton_ << yearBox_ << monthBox_
          << todayButton_ << calendarGrid_ << followedList_ << tabControl_->tabBar() << dateGrid_ << weekGrid_
          << monthGrid_ << queryList_ << firstButton_ << previousButton_ << nextButton_ << lastButton_
          << jumpBox_;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Typing starts in the search box, as before the tool bar joined the order.
    searchBox_->setFocus();
}

void MainWindow::createToolBar() {
    toolBar_ = new ImageToolBar(this);
    struct Button {
        int picture;
        const char* longText;
        const char* shortText;
    };
    const Button buttons[] = {
        {89, "新建日程", "新建"}, {90, "修改日程", "修改"}, {86, "删除日程", "删除"}, {-1, nullptr, nullptr},
        {87, "上周", "上周"},     {88, "下周", "下周"},     {85, "今天", "今天"},     {-1, nullptr, nullptr},
        {3, "打印", "打印"},      {0, "帮助", "帮助"},      {4, "关于", "关于"},      {9, "退出", "退出"},
    };
    for (const Button& b : buttons) {
        if (!b.longText) {
            toolBar_->addSeparatorItem();
            continue;
        }
        const QString command = QString::fromUtf8(b.longText);
        const int index = toolBar_->addButton(b.picture, command, QString::fromUtf8(b.shortText));
        // The stored text stays the command's name; only the shown tooltip names the key.
        QAction* action = toolBar_->buttonWidget(index)->defaultAction();
        const QList<QKeySequence> keys = commandKeys(command);
        action->setShortcuts(keys);
        if (!keys.isEmpty())
            action->setToolTip(
                QStringLiteral("%1（%2）").arg(command, keys.first().toString(QKeySequence::NativeText)));
    }
}

void MainWindow::createSearchBar() {
    searchGroup_ = new FramedGroupBox(QStringLiteral("搜索"), this);
    placed(searchGroup_, QStringLiteral("分组框1"));
    searchCaption_ = new TransparentLabel(QStringLiteral("查询条件："), searchGroup_);
    placed(searchCaption_, QStringLiteral("透明标签1"));
    searchBox_ = new ByteLimitedLineEdit(searchGroup_);
    placed(searchBox_, QStringLiteral("编辑框_查询"));
    fuzzyBox_ = new QCheckBox(QStringLiteral("模糊查询"), searchGroup_);
    placed(fuzzyBox_, QStringLiteral("选择框_是否模糊"));
    fuzzyBox_->setChecked(true);
    searchButton_ = pictureButton(QStringLiteral("超级按钮_查询"), QStringLiteral("查询"), searchGroup_);
    placed(searchButton_, QStringLiteral("超级按钮_查询"));
    filterButton_ = pictureButton(QStringLiteral("超级按钮_筛选"), QStringLiteral("筛选"), searchGroup_);
    placed(filterButton_, QStringLiteral("超级按钮_筛选"));
}

void MainWindow::createCalendarGroup() {
    calendarGroup_ = new FramedGroupBox(QStringLiteral("选择日期"), this);
    placed(calendarGroup_, QStringLiteral("分组框2"));
    monthLabel_ = new TransparentLabel(calendarGroup_);
    placed(monthLabel_, QStringLiteral("透明标签_当前月份"));
    monthLabel_->setAlignment(Qt::AlignCenter);

    calendarGrid_ = new AdvancedGrid(calendarGroup_);
    placed(calendarGrid_, QStringLiteral("高级表格_月历"));
    prepareGrid(calendarGrid_, 7, 7, 20, 30);
    calendarGrid_->setGridBackground(QColor(255, 251, 193));
    calendarGrid_->setFixedBackground(headerBackground);
    calendarGrid_->setFixedRowCount(1);
    calendarGrid_->setReadOnly(true);
    calendarGrid_->setRangeAlignment(0, 0, 6, 6, Qt::AlignCenter);

    auto* yearBox = new ByteLimitedLineEdit(calendarGroup_);
    yearBox_ = yearBox;
    placed(yearBox_, QStringLiteral("编辑框_年份"));
    monthBox_ = new QComboBox(calendarGroup_);
    placed(monthBox_, QStringLiteral("组合框_月份"));
    const char* months[] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                            "七月", "八月", "九月", "十月", "十一月", "十二月"};
    for (int i = 0; i < 12; ++i)
        monthBox_->addItem(QString::fromUtf8(months[i]), i + 1);
    monthBox_->setCurrentIndex(-1);
    todayButton_ = pictureButton(QStringLiteral("超级按钮_今天"), QStringLiteral("今 天"), calendarGroup_);
    placed(todayButton_, QStringLiteral("超级按钮_今天"));
}

void MainWindow::createFollowedGroup() {
    followedGroup_ = new FramedGroupBox(QStringLiteral("本月关注日程"), this);
    placed(followedGroup_, QStringLiteral("分组框3"));
    followedList_ = new ReportListView(followedGroup_);
    placed(followedList_, QStringLiteral("超级列表框_关注日程"));
    followedList_->setColumns(
        {QStringLiteral("日程标题"), QStringLiteral("是否提醒"), QStringLiteral("日程类别")}, {80, 60, 70});
}

void MainWindow::createTabControl() {
    tabControl_ = new TabControl(this);
    placed(tabControl_, QStringLiteral("高级选择夹"));
    for (const char* title : {"当前日期", "当前星期", "当前月份", "查询列表"})
        tabControl_->addPage(QString::fromUtf8(title));

    dateGrid_ = new AdvancedGrid(tabControl_);
    placed(dateGrid_, QStringLiteral("高级表格_当前日期"));
    prepareGrid(dateGrid_, 20, 2, 20, 100);
    dateGrid_->setGridBackground(viewBackground);
    dateGrid_->setFixedBackground(viewFixed);
    dateGrid_->setFixedColumnCount(1);
    dateGrid_->setReadOnly(true);

    weekGrid_ = new AdvancedGrid(tabControl_);
    placed(weekGrid_, QStringLiteral("高级表格_当前星期"));
    prepareGrid(weekGrid_, 7, 2, 20, 100);
    weekGrid_->setGridBackground(viewBackground);
    weekGrid_->setFixedBackground(viewFixed);
    weekGrid_->setFixedColumnCount(1);

    monthGrid_ = new AdvancedGrid(tabControl_);
    placed(monthGrid_, QStringLiteral("高级表格_当前月份"));
    prepareGrid(monthGrid_, 13, 7, 20, 75);
    monthGrid_->setGridBackground(viewBackground);
    monthGrid_->setFixedBackground(headerBackground);
    monthGrid_->setFixedRowCount(1);

    queryList_ = new ReportListView(tabControl_);
    placed(queryList_, QStringLiteral("超级列表框_查询列表"));
    queryList_->setColumns({QStringLiteral("日程名称"), QStringLiteral("申请时间"),
                            QStringLiteral("提示时间"), QStringLiteral("开始时间"),
                            QStringLiteral("结束时间"), QStringLiteral("当前状态"), QStringLiteral("级别")},
                           {80, 80, 80, 80, 80, 80, 70});

    createPagerBar(tabControl_);

    tabControl_->setPageControls(0, {dateGrid_});
    tabControl_->setPageControls(1, {weekGrid_});
    tabControl_->setPageControls(2, {monthGrid_});
    tabControl_->setPageControls(3, {queryList_, pagerBar_});
}

void MainWindow::createPagerBar(QWidget* tab) {
    pagerBar_ = new QFrame(tab);
    placed(pagerBar_, QStringLiteral("外形框_外形"));
    pagerBar_->setFrameShape(QFrame::Box);

    struct PageButton {
        PictureButton** button;
        const char* name;
        const char* caption;
        int left;
    };
    const PageButton buttons[] = {{&firstButton_, "超级按钮_首页", "首页", 6},
                                  {&previousButton_, "超级按钮_上页", "上页", 38},
                                  {&nextButton_, "超级按钮_下页", "下页", 70},
                                  {&lastButton_, "超级按钮_尾页", "尾页", 102}};
    for (const PageButton& b : buttons) {
        *b.button = pictureButton(QString::fromUtf8(b.name), QString::fromUtf8(b.caption), pagerBar_);
        (*b.button)->setGeometry(b.left, 2, 31, 20);
    }
    pageColourLabels_ << plainLabel(QStringLiteral("标签3"), QStringLiteral("跳到："), {140, 3, 32, 20},
                                    pagerBar_);
    jumpBox_ = new QComboBox(pagerBar_);
    jumpBox_->setObjectName(QStringLiteral("组合框_跳到"));
    jumpBox_->setGeometry(178, 2, 56, 20);
    pageColourLabels_ << plainLabel(QStringLiteral("页数3"), QStringLiteral("页"), {235, 2, 16, 20},
                                    pagerBar_);
    pageColourLabels_ << plainLabel(QStringLiteral("标签9"), QStringLiteral("位置："), {256, 2, 32, 20},
                                    pagerBar_);
    pageLabel_ = plainLabel(QStringLiteral("标签_页"), QString(), {290, 2, 77, 20}, pagerBar_);
    pageLabel_->setAlignment(Qt::AlignCenter);
    pageColourLabels_ << pageLabel_;
    pageColourLabels_ << plainLabel(QStringLiteral("页数1"), QStringLiteral("页"), {368, 2, 16, 20},
                                    pagerBar_);
    pageColourLabels_ << plainLabel(QStringLiteral("标签10"), QStringLiteral("本页/共："), {388, 2, 51, 20},
                                    pagerBar_);
    rowLabel_ = plainLabel(QStringLiteral("标签_行"), QString(), {441, 2, 90, 20}, pagerBar_);
    pageColourLabels_ << rowLabel_;
}

// The operations are called through std::invoke: GCC 12's vptr check took
// "(controller_.*operation)()" in a lambda for an access to a MainWindow and
// stopped the sanitizer build.
std::function<void()> MainWindow::routed(const char* traceId, void (ScheduleController::*operation)()) {
    return [this, traceId, operation] {
        host_.trace(traceId);
        std::invoke(operation, controller_);
    };
}

// Actions that only refill the window, never opening a dialog, paint it once.
std::function<void()> MainWindow::routedPaintingOnce(const char* traceId,
                                                     void (ScheduleController::*operation)()) {
    return [this, traceId, operation] {
        const WindowPaintSuspension once(this);
        host_.trace(traceId);
        std::invoke(operation, controller_);
    };
}

std::function<void()> MainWindow::routedToPager(const char* traceId, void (ListPager::*operation)()) {
    return [this, traceId, operation] {
        host_.trace(traceId);
        if (ListPager* pager = firstPager())
            std::invoke(operation, pager);
    };
}

void MainWindow::connectEvents() {
    connect(toolBar_, &ImageToolBar::buttonClicked, this, [this](int index) {
        host_.trace("008_2003_014");
        controller_.toolBarCommand(index);
    });
    connect(yearBox_, &QLineEdit::textChanged, this, &MainWindow::yearChanged);
    connect(monthBox_, &QComboBox::activated, this, &MainWindow::monthChosen);
    connect(calendarGrid_, &AdvancedGrid::cellChosen, this, &MainWindow::calendarCellChosen);
    connect(todayButton_, &QPushButton::clicked, this,
            routedPaintingOnce("008_2003_011", &ScheduleController::goToToday));
    connect(tabControl_, &TabControl::pageChanged, this, &MainWindow::pageChanged);
    connect(dateGrid_, &QTableWidget::cellDoubleClicked, this,
            routed("008_2003_012", &ScheduleController::openFromDateView));
    connect(weekGrid_, &QTableWidget::cellDoubleClicked, this,
            routedPaintingOnce("008_2003_010", &ScheduleController::openFromWeekView));
    connect(monthGrid_, &QTableWidget::cellDoubleClicked, this,
            routedPaintingOnce("008_2003_009", &ScheduleController::openFromMonthView));
    connect(queryList_, &ReportListView::itemDoubleClickedAt, this, [this] {
        host_.trace("008_2003_016");
        controller_.openListEntry(queryList_);
    });
    connect(followedList_, &ReportListView::itemDoubleClickedAt, this, [this] {
        host_.trace("008_2003_013");
        controller_.openListEntry(followedList_);
    });
    connect(searchButton_, &QPushButton::clicked, this, &MainWindow::searchClicked);
    searchBox_->installEventFilter(this);
    connect(filterButton_, &QPushButton::clicked, this, routed("008_2003_015", &ScheduleController::filter));
    connect(firstButton_, &QPushButton::clicked, this, routedToPager("008_2003_023", &ListPager::firstPage));
    connect(previousButton_, &QPushButton::clicked, this,
            routedToPager("008_2003_024", &ListPager::previousPage));
    connect(nextButton_, &QPushButton::clicked, this, routedToPager("008_2003_025", &ListPager::nextPage));
    connect(lastButton_, &QPushButton::clicked, this, routedToPager("008_2003_026", &ListPager::lastPage));
    connect(jumpBox_, &QComboBox::activated, this, routedToPager("008_2003_027", &ListPager::jumpToPage));
    connect(splitter_, &VerticalSplitter::positionChanged, this, &MainWindow::splitterMoved);
}

void MainWindow::created() {
    host_.trace("008_2003_003");
    creating_ = true;
    applySkin();
    applyConfiguredHeights();
    // Smaller than this, the layout would hide the followed list or cut controls.
    toolBarWidth_ = toolBar_->sizeHint().width();
    setMinimumSize(MainWindowLayout::minimumClientSize(currentBoxes(), toolBarWidth_));
    applyTitle();
    controller_.attach(this);
    controller_.setUp();
    creating_ = false;
}

void MainWindow::closeNow() {
    if (creating_ && !isVisible()) {
        closedAtCreation_ = true;
        return;
    }
    done(QDialog::Rejected);
}

void MainWindow::applySkin() {
    HostServices& host = host_;
    host.trace("008_2003_002");

    const QPixmap picture(host.skinWindowPicture());
    if (!picture.isNull())
        banner_->setPixmap(picture);
    const ImageGroup toolBarImages(host.skinToolBarImages());
    toolBar_->setImageGroup(toolBarImages);
    // The skin's calendar picture (the one of 今天) stands for the window on the task bar.
    if (const QPixmap icon = toolBarImages.picture(85); !icon.isNull())
        setWindowIcon(icon);

    const QColor background = fromHostColour(host.skinBackgroundColour());
    fillBackground(this, background);
    fillBackground(toolBar_, background);
    tabControl_->setBackgroundColour(background);
    fillBackground(fuzzyBox_, background);
    fillBackground(statusBar_, background);
    fillBackground(splitter_, background);

    const QColor page = tabControl_->pageColour();
    fillBackground(pagerBar_, page);
    for (PictureButton* b : {firstButton_, previousButton_, nextButton_, lastButton_})
        fillBackground(b, page);
    for (QLabel* label : pageColourLabels_)
        fillBackground(label, page);
    // The banner's last column of pixels carries it on to the window's right
    // edge, so a wide window shows no block of page colour beside the picture.
    if (!picture.isNull()) {
        QPalette edge = smallLabel_->palette();
        edge.setBrush(QPalette::Window, QBrush(bannerEdge(picture)));
        smallLabel_->setPalette(edge);
    }

    const QColor border = fromHostColour(host.skinBorderColour());
    tabControl_->setBorderColour(border);
    for (FramedGroupBox* group : {searchGroup_, calendarGroup_, followedGroup_})
        group->setColours(background, border);

    const ImageGroup buttonImages(host.skinButtonImages());
    struct Pictures {
        PictureButton* button;
        int normal, hover, pressed;
    };
    for (const Pictures& p : {Pictures{filterButton_, 39, 40, 41}, Pictures{searchButton_, 36, 37, 38},
                              Pictures{todayButton_, 138, 139, 140}}) {
        host.trace("008_2003_004");
        p.button->setStatePictures(buttonImages, p.normal, p.hover, p.pressed);
    }
}

void MainWindow::applyConfiguredHeights() {
    const std::intptr_t handle = context_.connectionHandle;
    if (handle == 0) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"), QStringLiteral("句柄传递错误"),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    auto read = [&](const char* key, int fallback) {
        const QString answer =
            host_.configuration(handle, QString::fromUtf8(key), QStringLiteral("009")).trimmed();
        return answer.isEmpty() ? fallback : ScheduleEncoding::readNumber(answer);
    };
    const int pictureShown = read("界面图片是否存在", 1);
    const int pictureHeight = read("界面图片存在高度", 60);
    const int listStyle = read("工具条列表方式", 1);
    const int toolBarShown = read("工具条是否存在", 1);
    const int toolBarHeight = read("工具条高度", 55);
    const int searchShown = read("查询分组框是否存在", 1);

    auto setHeight = [](QWidget* w, int height) { w->resize(w->width(), std::max(0, height)); };
    setHeight(banner_, pictureShown == 0 ? 0 : pictureHeight);
    toolBar_->setTextsShown(listStyle == 1);
    setHeight(toolBar_, toolBarShown == 0 ? 0 : toolBarHeight);
    setHeight(searchGroup_, searchShown == 0 ? 0 : 46);
}

void MainWindow::applyTitle() {
    const std::intptr_t handle = context_.connectionHandle;
    // Asked in the order the title is written (the operands of one + have none).
    const QString mainTitle = host_.mainTitle(handle);
    const QString subTitle = host_.subTitle(handle, context_.menuNumber);
    setWindowTitle(mainTitle + QStringLiteral(" - ") + subTitle);
}

void MainWindow::setYearText(const QString& text) {
    if (yearBox_->text() == text)
        yearChanged();
    else
        yearBox_->setText(text);
}

void MainWindow::selectMonth(int index) {
    monthBox_->setCurrentIndex(index);
    monthChosen();
}

void MainWindow::setCurrentPage(int page) {
    if (tabControl_->currentPage() == page)
        pageChanged();
    else
        tabControl_->setCurrentPage(page);
}

bool MainWindow::selectCalendarCell(int row, int column) {
    return calendarGrid_->selectCell(row, column);
}

void MainWindow::yearChanged() {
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
    controller_.closeGuard.begin(this);
    controller_.dayChosen();
    controller_.closeGuard.end(this);
}

void MainWindow::pageChanged() {
    const WindowPaintSuspension once(this);
    host_.trace("008_2003_006");
    controller_.closeGuard.begin(this);
    controller_.showCurrentPage();
    controller_.closeGuard.end(this);
}

void MainWindow::searchClicked() {
    host_.trace("008_2003_017");
    if (host_.hasPermission(context_.permissionText, QStringLiteral("05")) == 0) {
        host_.messageBox(context_.connectionHandle, QStringLiteral("001_1000_00057"), QString());
        return;
    }
    controller_.search();
}

ListPager* MainWindow::firstPager() const {
    return controller_.firstPager();
}

MainWindowLayout::Boxes MainWindow::currentBoxes() const {
    MainWindowLayout::Boxes boxes;
    for (auto it = laidOut_.cbegin(); it != laidOut_.cend(); ++it)
        boxes.insert(it.key(), it.value()->geometry());
    return boxes;
}

void MainWindow::applyBoxes(const MainWindowLayout::Boxes& boxes) {
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        if (QWidget* w = laidOut_.value(it.key()))
            w->setGeometry(QRect(it.value().topLeft(), it.value().size().expandedTo({0, 0})));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    host_.trace("008_2003_020");
    statusBar_->setGeometry(0, height() - statusBar_->height(), width(), statusBar_->height());
    MainWindowLayout::Boxes boxes = currentBoxes();
    const auto result = MainWindowLayout::sizeChanged(boxes, width());
    applyBoxes(boxes);
    followedGroup_->setVisible(result.followedVisible);
    // Cut below its design width to fit a screen (a small one, or at 200 %), the
    // window keeps every command on the tool bar: pictures only, the tooltips name them.
    if (toolBar_->textsShown() && toolBarWidth_ > 0)
        toolBar_->setToolButtonStyle(8 + toolBarWidth_ <= width() ? Qt::ToolButtonTextBesideIcon
                                                                  : Qt::ToolButtonIconOnly);
    if (controller_.window() == this)
        controller_.fitViewGrids();
}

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
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchBox_ && event->type() == QEvent::KeyPress) {
        host_.trace("008_2003_018");
        controller_.searchKeyPressed(windowsKeyCode(static_cast<QKeyEvent*>(event)));
    }
    return QDialog::eventFilter(watched, event);
}
