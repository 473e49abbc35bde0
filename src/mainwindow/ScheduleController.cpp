/*
 * Keeps the state that outlives a main window and sets up each window that opens. attach creates
 * the OpenScheduleWindow and detach destroys it; in between, onWindow hands it to the operations,
 * whose window work is skipped without it. setUp has to run after attach: it reads the
 * permissions, binds a new pager, takes the server time, builds the view grids and last sets the
 * month and year boxes, whose events fill the calendar and the views. Failed queries are passed to
 * unreachable_ together with the connection handle.
 */
#include "mainwindow/ScheduleController.h"

#include "data/ScheduleEncoding.h"
#include "data/ScheduleStatements.h"
#include "host/HostServices.h"
#include "host/MessageIds.h"
#include "host/ModuleContext.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/internal/CloseGuardScope.h"
#include "mainwindow/internal/OpenScheduleWindow.h"
#include "mainwindow/internal/WindowConfiguration.h"
#include "widgets/ImageToolBar.h"
#include "widgets/ModalDialog.h"
#include "widgets/PictureButton.h"
#include "widgets/StatusBar.h"

ScheduleController::ScheduleController(HostServices& host, ModuleContext& context, ModuleValues& values,
                                       Pagers& pagers, ScheduleDialogs& dialogs)
    : host_(host), context_(context), values_(values), pagers_(pagers), dialogs_(dialogs) {
    // Made at start-up, before any staff number is known.
    host_.traceWithoutContext("008_1001_001");
}

// Defined here, where OpenScheduleWindow is a complete type; the header only declares it, and
// open_ has to delete it.
ScheduleController::~ScheduleController() = default;

// Highlight row 0 means that no week is highlighted yet; dayChosen tests for it before it repaints
// the previous row.
void ScheduleController::startAfresh() {
    calendar_.highlightCell = {0, 0};
    weekStepping_ = 0;
    calendar_.lastWeekRow = 0;
    calendar_.monthCaption.clear();
}

void ScheduleController::attach(MainWindow* window) {
    open_ = window ? std::make_unique<OpenScheduleWindow>(*window, host_, context_) : nullptr;
    unreachable_.watch(window);
}

// The permission text goes whichever window is passed, but open_ is dropped only when it belongs
// to that window, so a late call for an older window leaves the newer one attached.
void ScheduleController::detach(const MainWindow* window) {
    context_.permissionText.clear();
    if (open_ && &open_->window() == window)
        open_.reset();
}

MainWindow* ScheduleController::window() const {
    return open_ ? &open_->window() : nullptr;
}

std::optional<WindowConfiguration> ScheduleController::readConfiguration(QWidget* parent) const {
    const std::intptr_t handle = context_.connectionHandle;
    if (handle == 0) {
        ModalDialog::message(parent, QMessageBox::Critical, QStringLiteral("错误"),
                             QStringLiteral("句柄传递错误"));
        return std::nullopt;
    }
    // An answer that is empty after trimming gives the default, so a key without a value keeps
    // what a default-constructed WindowConfiguration holds. An answer of "0" is not empty and is
    // converted like other numbers.
    auto read = [&](const char* key, int fallback) {
        const QString answer =
            host_.configuration(handle, QString::fromUtf8(key), ModuleCode::configuration).trimmed();
        return answer.isEmpty() ? fallback : ScheduleEncoding::readNumber(answer);
    };
    const WindowConfiguration defaults;
    // Read in this order, each key once.
    WindowConfiguration read_;
    read_.pictureShown = read("界面图片是否存在", defaults.pictureShown);
    read_.pictureHeight = read("界面图片存在高度", defaults.pictureHeight);
    read_.listStyle = read("工具条列表方式", defaults.listStyle);
    read_.toolBarShown = read("工具条是否存在", defaults.toolBarShown);
    read_.toolBarHeight = read("工具条高度", defaults.toolBarHeight);
    read_.searchShown = read("查询分组框是否存在", defaults.searchShown);
    return read_;
}

QString ScheduleController::windowTitle() const {
    const std::intptr_t handle = context_.connectionHandle;
    // Asked in the order the title is written (the operands of one + have none).
    const QString mainTitle = host_.mainTitle(handle);
    const QString subTitle = host_.subTitle(handle, context_.menuNumber);
    return mainTitle + QStringLiteral(" - ") + subTitle;
}

ListPager* ScheduleController::firstPager() const {
    return pagers_.empty() ? nullptr : pagers_.front().get();
}

void ScheduleController::emptyQueryList() {
    onWindow([](OpenScheduleWindow& open) { open.queryList().clear(); });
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

// The error is read from the connection here, so this has to be called right after the failed
// query, before another call on the same connection can replace it.
void ScheduleController::queryFailed() {
    reportFailure(HostServices::lastError(context_.connectionHandle), MessageId::connectionInvalid);
}

void ScheduleController::reportFailure(const HostServices::CallError& error, MessageId messageId,
                                       const QString& what) {
    unreachable_.reportFailure(context_.connectionHandle, error, messageId, what);
}

// The steps depend on each other: permissions decide whether the window stays at all, the pager
// must be bound before it loads, and the server time must be read before the status bar shows it
// and before it can stand in for a missing start date.
void ScheduleController::setUp() {
    HostServices& host = host_;
    ModuleContext& context = context_;
    host.trace("008_1001_002");
    onWindow([&](OpenScheduleWindow& open) {
        MainWindow& window = open.window();
        const MainWindowControls& controls = open.controls();
        context.permissionText =
            host.permissions(context.connectionHandle, context.staffNumber, context.menuNumber);
        // Without the right to use the window nothing below runs: no pager is made, no grid is
        // built and no list is loaded.
        if (!host.hasPermission(context.permissionText, PermissionCode::useWindow)) {
            window.closeNow();
            return;
        }
        if (!host.hasPermission(context.permissionText, PermissionCode::filter))
            controls.filterButton->setEnabled(false);
        // The print button is hidden, while the filter and search buttons are only disabled. The
        // commands check their rights again when they run.
        if (!host.hasPermission(context.permissionText, PermissionCode::print))
            controls.toolBar->addButtonState(printButtonIndex, ImageToolBar::HiddenState);
        if (!host.hasPermission(context.permissionText, PermissionCode::search))
            controls.searchButton->setEnabled(false);

        host.trace("008_1001_002");
        // The pagers of an earlier opening were bound to that window's controls, so they are
        // dropped before a new one is bound to this window's. firstPager returns the front
        // element, which is this one.
        pagers_.clear();
        pagers_.push_back(std::make_unique<ListPager>(host));
        ListPager& pager = *pagers_.front();
        open.queryList().bind(pager);

        readServerTime();

        const ScheduleStatements statements(&host, context.connectionHandle);
        const QString name = host.queryField(
            context.connectionHandle, statements.userName(context.staffNumber).text, QStringLiteral("姓名"));
        controls.statusBar->setPaneText(0, QStringLiteral("操作员： ") + name);
        controls.statusBar->setPaneText(2, QStringLiteral("当前时间：   ") + serverTime_.dateKey() +
                                               QStringLiteral("  "));

        buildGrid(controls.dateGrid, DateViewMode);
        buildGrid(controls.weekGrid, WeekViewMode);
        buildGrid(controls.monthGrid, MonthViewMode);

        host.trace("008_1001_002");
        // Read before the load below, which lists the entries under this scheme; search uses the
        // same member later.
        filterScheme_ =
            host.defaultScheme(context.connectionHandle, ModuleCode::filterSchemeOwner, context.staffNumber);

        host.trace("008_1001_002");
        pager.load(context.connectionHandle, filterScheme_, statements.initialList().text, 0,
                   context.staffNumber);

        host.trace("008_1001_002");
        // Comes after the load, so the bar ends at "0/0" with its page buttons off, whatever the
        // load wrote there.
        refreshPagerBar();

        host.trace("008_1001_002");
        // Setting the boxes raises their events, which build the calendar and the
        // views; selecting the start date's cell raises dayChosen.
        // A start date that reads as no date opens on today rather than on the
        // conversion's zero date.
        const CalendarDate start = CalendarDate::fromText(context.startDate);
        if (context.startDate.isEmpty() || !start.isReadable()) {
            // The month box counts from 0 and the date from 1: March, month 3, is index 2.
            window.selectMonth(serverTime_.month() - 1);
            window.setYearText(QString::number(serverTime_.year()));
            return;
        }
        window.selectMonth(start.month() - 1);
        window.setYearText(QString::number(start.year()));
        // The cell is selected after both boxes are set, because its row and column hold only for
        // the calendar of the start date's own month.
        const CalendarDate::Cell cell = start.cell();
        window.selectCalendarCell(cell.row, cell.column);
    });
}

void ScheduleController::bringToFront(const QString& startDate) {
    onWindow([&](OpenScheduleWindow& open) {
        MainWindow& window = open.window();
        // Only the minimized bit is cleared, so a maximized window stays maximized when it comes
        // back.
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
        const CalendarDate start = CalendarDate::fromText(startDate);
        // Without a readable date the window is still brought to the front, but the month and day
        // it shows stay as they are.
        if (startDate.isEmpty() || !start.isReadable())
            return;
        window.selectMonth(start.month() - 1);
        window.setYearText(QString::number(start.year()));
        goToDay(open, start);
    });
}

void ScheduleController::keepWindowOpenDuring(const std::function<void()>& operation) {
    // The guard ends with this scope, so it is also lifted when operation throws. Without an open
    // window it is given null and operation still runs.
    const CloseGuardScope guarded(closeGuard, window());
    operation();
}

// The trace is written even without a window; only the reset of the bar needs one.
void ScheduleController::refreshPagerBar() {
    host_.trace("008_1001_023");
    onWindow([this](OpenScheduleWindow& open) {
        const CloseGuardScope guarded(closeGuard, &open.window());
        open.queryList().resetPagerBar();
    });
}
