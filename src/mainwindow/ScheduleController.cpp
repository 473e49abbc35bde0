#include "mainwindow/ScheduleController.h"

#include "data/ScheduleStatements.h"
#include "host/HostServices.h"
#include "host/MessageIds.h"
#include "host/ModuleContext.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/internal/CloseGuardScope.h"
#include "widgets/ImageToolBar.h"
#include "widgets/PictureButton.h"
#include "widgets/ReportListView.h"
#include "widgets/StatusBar.h"

#include <QComboBox>
#include <QLabel>

ScheduleController::ScheduleController(HostServices& host, ModuleContext& context, ModuleValues& values,
                                       Pagers& pagers, ScheduleDialogs& dialogs)
    : host_(host), context_(context), values_(values), pagers_(pagers), dialogs_(dialogs) {
    // Made at start-up, before any staff number is known.
    host_.traceWithoutContext("008_1001_001");
}

ScheduleController::~ScheduleController() = default;

void ScheduleController::startAfresh() {
    calendar_.highlightCell = {0, 0};
    weekStepping_ = 0;
    calendar_.lastWeekRow = 0;
    calendar_.monthCaption.clear();
}

void ScheduleController::attach(MainWindow* window) {
    window_ = window;
    unreachable_.watch(window);
}

MainWindow* ScheduleController::window() const {
    return window_;
}

ListPager* ScheduleController::firstPager() const {
    return pagers_.empty() ? nullptr : pagers_.front().get();
}

void ScheduleController::emptyQueryList() {
    if (window_)
        window_->controls().queryList->clear();
}

void ScheduleController::readServerTime() {
    const QString text = host_.serverTime(context_.connectionHandle);
    const CalendarDate read = CalendarDate::fromText(text);
    // A time that cannot be read keeps the one read last: the calendar never
    // turns to the zero date of 1899. No answer at all means the server is gone.
    if (read.isReadable())
        serverTime_ = read;
    else if (text.isEmpty())
        unreachable_.report(context_.connectionHandle);
}

void ScheduleController::queryFailed() {
    reportFailure(HostServices::lastError(context_.connectionHandle), MessageId::connectionInvalid);
}

void ScheduleController::reportFailure(const HostServices::CallError& error, MessageId messageId,
                                       const QString& what) {
    unreachable_.reportFailure(context_.connectionHandle, error, messageId, what);
}

void ScheduleController::setUp() {
    HostServices& host = host_;
    ModuleContext& context = context_;
    host.trace("008_1001_002");
    if (!window_)
        return;

    context.permissionText =
        host.permissions(context.connectionHandle, context.staffNumber, context.menuNumber);
    if (!host.hasPermission(context.permissionText, PermissionCode::useWindow)) {
        window_->closeNow();
        return;
    }
    if (!host.hasPermission(context.permissionText, PermissionCode::filter))
        window_->controls().filterButton->setEnabled(false);
    if (!host.hasPermission(context.permissionText, PermissionCode::print))
        window_->controls().toolBar->addButtonState(printButtonIndex, ImageToolBar::HiddenState);
    if (!host.hasPermission(context.permissionText, PermissionCode::search))
        window_->controls().searchButton->setEnabled(false);

    host.trace("008_1001_002");
    pagers_.clear();
    pagers_.push_back(std::make_unique<ListPager>(host));
    ListPager& pager = *pagers_.front();
    pager.bind(window_->controls().firstButton, window_->controls().lastButton,
               window_->controls().previousButton, window_->controls().nextButton,
               window_->controls().jumpBox, window_->controls().rowLabel, window_->controls().pageLabel,
               window_->controls().queryList);

    readServerTime();

    const ScheduleStatements statements(&host, context.connectionHandle);
    const QString name = host.queryField(
        context.connectionHandle, statements.userName(context.staffNumber).text, QStringLiteral("姓名"));
    window_->controls().statusBar->setPaneText(0, QStringLiteral("操作员： ") + name);
    window_->controls().statusBar->setPaneText(2, QStringLiteral("当前时间：   ") + serverTime_.dateKey() +
                                                      QStringLiteral("  "));

    buildGrid(window_->controls().dateGrid, DateViewMode);
    buildGrid(window_->controls().weekGrid, WeekViewMode);
    buildGrid(window_->controls().monthGrid, MonthViewMode);

    host.trace("008_1001_002");
    filterScheme_ =
        host.defaultScheme(context.connectionHandle, ModuleCode::filterSchemeOwner, context.staffNumber);

    host.trace("008_1001_002");
    pager.load(context.connectionHandle, filterScheme_, statements.initialList().text, 0,
               context.staffNumber);

    host.trace("008_1001_002");
    refreshPagerBar();

    host.trace("008_1001_002");
    // Setting the boxes raises their events, which build the calendar and the
    // views; selecting the start date's cell raises dayChosen.
    // A start date that reads as no date opens on today rather than on the
    // conversion's zero date.
    const CalendarDate start = CalendarDate::fromText(context.startDate);
    if (context.startDate.isEmpty() || !start.isReadable()) {
        window_->selectMonth(serverTime_.month() - 1);
        window_->setYearText(QString::number(serverTime_.year()));
        return;
    }
    window_->selectMonth(start.month() - 1);
    window_->setYearText(QString::number(start.year()));
    const CalendarDate::Cell cell = start.cell();
    window_->selectCalendarCell(cell.row, cell.column);
}

void ScheduleController::bringToFront(const QString& startDate) {
    if (!window_)
        return;
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->raise();
    window_->activateWindow();
    const CalendarDate start = CalendarDate::fromText(startDate);
    if (startDate.isEmpty() || !start.isReadable())
        return;
    window_->selectMonth(start.month() - 1);
    window_->setYearText(QString::number(start.year()));
    goToDay(start);
}

void ScheduleController::keepWindowOpenDuring(const std::function<void()>& operation) {
    const CloseGuardScope guarded(closeGuard, window_);
    operation();
}

void ScheduleController::refreshPagerBar() {
    host_.trace("008_1001_023");
    if (!window_)
        return;
    const CloseGuardScope guarded(closeGuard, window_);
    QComboBox* jump = window_->controls().jumpBox;
    jump->clear();
    jump->addItem(QStringLiteral("0"));
    jump->setCurrentIndex(0);
    for (PictureButton* b : {window_->controls().previousButton, window_->controls().firstButton,
                             window_->controls().nextButton, window_->controls().lastButton})
        b->setEnabled(false);
    window_->controls().pageLabel->setText(QStringLiteral("0/0"));
    window_->controls().rowLabel->setText(QStringLiteral("0"));
}
