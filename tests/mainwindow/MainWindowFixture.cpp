/*
 * Prepares the surroundings of each main window test and gives the tests their steps for filling
 * tables, opening the window and reading it. The module state and its controller outlive a single
 * test, so SetUp points them at the new database and starts the controller afresh, and TearDown
 * takes the handle back. Whatever a test wants the window to find at creation, such as server
 * time, permissions or entries, has to be set before openWindow. The helpers that read or drive
 * the window need it open.
 */
#include "MainWindowFixture.h"

#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "widgets/AdvancedGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// If the database fails, the assertion leaves early and the test body is skipped, but TearDown
// still runs, so it has to cope with members that were never created.
void MainWindowFixture::SetUp() {
    db_ = std::make_unique<TestDatabase>();
    ASSERT_TRUE(db_->ok());
    journal_ = std::make_unique<HostJournal>();
    headless_ = std::make_unique<ScopedEnv>("REFHOST_HEADLESS", "1");
    setServerTime(QStringLiteral("2006-12-28 10:00:00"));
    db_->exec(QStringLiteral("insert into personnel_file (`员工编号`,`姓名`) values ('1001','张伟')"));
    setPermissions(QStringLiteral("01,03,04,05"));

    ModuleState& m = module();
    m.context.connectionHandle = db_->handle();
    m.context.staffNumber = QString::fromUtf8(staff);
    m.context.menuNumber = QStringLiteral("008");
    m.context.startDate.clear();
    // The controller outlives windows; each test starts it as a fresh module would.
    controller().startAfresh();
}

// The window goes first, while its database is still there. The handle is cleared before the
// database closes, because the module state lives on and would keep a dead one.
void MainWindowFixture::TearDown() {
    closeWindow();
    module().context.connectionHandle = 0;
    db_.reset();
    serverTime_.reset();
    headless_.reset();
    journal_.reset();
}

void MainWindowFixture::setServerTime(const QString& moment) {
    // The previous moment goes first, so the variable's state before the test comes back at the end.
    serverTime_.reset();
    // The new guard is built before an assignment destroys the old one. Without the reset above,
    // the old guard's restore would come last and wipe out the new moment.
    serverTime_ = std::make_unique<ScopedEnv>("REFHOST_SERVER_TIME", moment.toUtf8());
}

void MainWindowFixture::addEntry(const QString& date, const QString& title, const QString& start,
                                 const QString& end, const QString& content, const QString& followed,
                                 const QString& remind, const QString& kind, const QString& owner) {
    // The arguments follow the column order, not the parameter order: kind comes before title, and
    // remind before followed.
    db_->exec(QStringLiteral(
                  "insert into zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,`日志标题`,"
                  "`日志内容`,`是否提醒`,`是否关注`) values ('%1','%2','%3','%4','%5','%6','%7','%8','%9')")
                  .arg(owner, date, start, end, kind, title, content, remind, followed));
}

void MainWindowFixture::setPermissions(const QString& codes) {
    // Removes the user's earlier row, so a second call replaces the codes instead of adding to
    // those from SetUp.
    db_->exec(QStringLiteral("delete from host_permission where `职工编号`='1001'"));
    db_->exec(QStringLiteral(
                  "insert into host_permission (`职工编号`,`菜单编号`,`权限`) values ('1001','008','%1')")
                  .arg(codes));
}

void MainWindowFixture::setConfiguration(const QString& key, const QString& value) {
    // Stored under module 009, while permissions use menu number 008.
    db_->exec(
        QStringLiteral("replace into host_config (`模块编号`,`配置项`,`配置值`) values ('009','%1','%2')")
            .arg(key, value));
}

// The start date travels through the module state, so it is set before the window is built. A
// window that closes itself during creation is never shown, yet it is still returned and owned
// here, so a test can ask closedAtCreation.
MainWindow* MainWindowFixture::openWindow(const QString& startDate) {
    module().context.startDate = startDate;
    window_ = std::make_unique<MainWindow>(controller());
    window_->created();
    if (!window_->closedAtCreation()) {
        window_->show();
        QApplication::processEvents();
    }
    return window_.get();
}

// Does no harm without a window, which lets TearDown call it after a test has closed its own.
// Events are processed last, so that none still queued reach the next window.
void MainWindowFixture::closeWindow() {
    if (window_)
        window_->hide();
    window_.reset();
    QApplication::processEvents();
}

ModuleState& MainWindowFixture::module() const {
    return ModuleState::instance();
}

ScheduleController& MainWindowFixture::controller() const {
    return *ModuleState::instance().controller;
}

void MainWindowFixture::showMonth(int year, int month) {
    // As the user does it: the year box first, then the month box.
    window_->controls().yearBox->setText(QString::number(year));
    // Callers count months from 1, the month box from 0, so March is passed as 2.
    window_->selectMonth(month - 1);
}

QStringList MainWindowFixture::calendarRow(int row) const {
    QStringList texts;
    for (int c = 0; c < 7; ++c)
        texts << window_->controls().calendarGrid->cellText(row, c);
    return texts;
}

QColor MainWindowFixture::background(const AdvancedGrid* grid, int row, int column) {
    return grid->cellBackground(row, column);
}

void MainWindowFixture::doubleClick(AdvancedGrid* grid, int row, int column) {
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    // The cell's position is in viewport coordinates, so the viewport gets the clicks. The single
    // click first selects the cell, as a user's would.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

void MainWindowFixture::answerMessageBoxes(QStringList& shown, int count) {
    // Call this before the step that blocks: the timers fire inside the message box's own event
    // loop, at 10 ms, 20 ms and so on. Each closes at most one box and does nothing if none is
    // visible. The list is held by reference and must outlive the timers.
    for (int i = 0; i < count; ++i)
        QTimer::singleShot(10 * (i + 1), [&shown] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    // The icon is noted as its number, so a warning ends in "|2".
                    shown << box->windowTitle() + QLatin1Char('|') + box->text() + QLatin1Char('|') +
                                 QString::number(box->icon());
                    box->accept();
                    return;
                }
        });
}

QList<QStringList> MainWindowFixture::journalCalls(const QString& function) const {
    return journal_->arguments(function);
}

QStringList MainWindowFixture::journalFunctions() const {
    QStringList names;
    for (const HostCall& call : journal_->calls())
        names << call.fn;
    return names;
}

void MainWindowFixture::clearJournal() {
    journal_->clear();
}
