/*
 * Checks the state of a newly opened main window, then its layout, its close guard and what
 * remains once it has closed. A test first changes what the window starts from, such as
 * permissions, host settings or database tables, then opens it and reads its widgets through
 * controls() or by object name. Calls to the host are recorded in a journal, which a test clears
 * before the step it wants to observe. To compare two settings, a test closes the window and opens
 * it again. Where a check or a prepared answer must come before showing, the test builds the
 * window itself and calls created() directly.
 */
#include "MainWindowFixture.h"

#include "mainwindow/CloseGuard.h"
#include "mainwindow/MainWindowNames.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "widgets/ImageToolBar.h"
#include "widgets/PictureButton.h"
#include "widgets/StatusBar.h"
#include "widgets/TabControl.h"
#include "widgets/VerticalSplitter.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>

using MainWindowSetUp = MainWindowFixture;

namespace {
// Searches the whole widget tree below the window, not just its direct children, and gives nullptr
// when no widget has that name. Most callers use the result at once, so they need a name that
// exists.
QWidget* control(MainWindow* w, const char* name) {
    return w->findChild<QWidget*>(QString::fromUtf8(name));
}
} // namespace

// The name loop uses EXPECT, so a single run lists all the missing names instead of stopping at
// the first.
TEST_F(MainWindowSetUp, EveryControlAndTheStatusBar) {
    openWindow();
    // Spelled out: hosts and tools find the controls by these names, so a
    // changed constant in mainwindow/MainWindowNames.h shows here.
    for (const char* name : {"图片框1",
                             "标签_小图",
                             "工具条",
                             "分组框1",
                             "透明标签1",
                             "编辑框_查询",
                             "选择框_是否模糊",
                             "超级按钮_查询",
                             "超级按钮_筛选",
                             "分组框2",
                             "透明标签_当前月份",
                             "高级表格_月历",
                             "编辑框_年份",
                             "组合框_月份",
                             "超级按钮_今天",
                             "分组框3",
                             "超级列表框_关注日程",
                             "分隔条_纵向",
                             "高级选择夹",
                             "高级表格_当前日期",
                             "高级表格_当前星期",
                             "高级表格_当前月份",
                             "超级列表框_查询列表",
                             "外形框_外形",
                             "超级按钮_首页",
                             "超级按钮_上页",
                             "超级按钮_下页",
                             "超级按钮_尾页",
                             "标签3",
                             "组合框_跳到",
                             "页数3",
                             "标签9",
                             "标签_页",
                             "页数1",
                             "标签10",
                             "标签_行",
                             "状态条1"})
        EXPECT_NE(control(window(), name), nullptr) << name;

    EXPECT_EQ(window()->windowTitle(), QStringLiteral("协同办公平台 - 日程安排"));
    // The host is asked in the order the title is written.
    const QStringList calls = journalFunctions();
    ASSERT_TRUE(calls.contains(QStringLiteral("外部接口_取副标题")));
    EXPECT_LT(calls.indexOf(QStringLiteral("外部接口_取主标题")),
              calls.indexOf(QStringLiteral("外部接口_取副标题")));
    // The name comes from personnel_file; the next test deletes those rows and only the label is
    // left.
    EXPECT_EQ(window()->controls().statusBar->paneText(0), QStringLiteral("操作员： 张伟"));
    EXPECT_EQ(window()->controls().statusBar->paneText(1), QString());
    // The runs of spaces are part of the expected text, including the two at the end.
    EXPECT_EQ(window()->controls().statusBar->paneText(2), QStringLiteral("当前时间：   2006年12月28日  "));
    ImageToolBar* bar = window()->controls().toolBar;
    // An ASSERT, because the checks below use indexes up to 11. Separators count as items, so the
    // buttons after them have higher indexes than their place among the buttons alone.
    ASSERT_EQ(bar->itemCount(), 12);
    EXPECT_TRUE(bar->isSeparator(3));
    EXPECT_TRUE(bar->isSeparator(7));
    EXPECT_EQ(bar->buttonLongText(0), QStringLiteral("新建日程"));
    EXPECT_EQ(bar->buttonShortText(0), QStringLiteral("新建"));
    EXPECT_EQ(bar->buttonPicture(0), 89);
    EXPECT_EQ(bar->buttonLongText(11), QStringLiteral("退出"));
    EXPECT_TRUE(bar->isButtonVisible(8));

    // The page bar starts empty whatever the first load found.
    EXPECT_EQ(window()->controls().jumpBox->count(), 1);
    // With no pages the jump box still holds one entry, "0", so it is never without a current text
    // here.
    EXPECT_EQ(window()->controls().jumpBox->currentText(), QStringLiteral("0"));
    EXPECT_EQ(window()->controls().pageLabel->text(), QStringLiteral("0/0"));
    EXPECT_EQ(window()->controls().rowLabel->text(), QStringLiteral("0"));
    EXPECT_FALSE(window()->controls().nextButton->isEnabled());
    EXPECT_EQ(window()->controls().tabControl->currentPage(), 0);
}

TEST_F(MainWindowSetUp, NoNameLeavesTheOperatorPaneBare) {
    db_->exec(QStringLiteral("delete from personnel_file"));
    openWindow();
    EXPECT_EQ(window()->controls().statusBar->paneText(0), QStringLiteral("操作员： "));
}

// Opens the window under two sets of rights with opposite results. With 05 but neither 03 nor 04,
// search works while the filter button is disabled and tool-bar button 8 is hidden; with 03 and 04
// but no 05 it is the other way round. The test does not tell 03 and 04 apart.
TEST_F(MainWindowSetUp, Permissions) {
    setPermissions(QStringLiteral("01,05"));
    openWindow();
    EXPECT_FALSE(window()->controls().filterButton->isEnabled());
    EXPECT_TRUE(window()->controls().searchButton->isEnabled());
    EXPECT_FALSE(window()->controls().toolBar->isButtonVisible(8));
    // The hidden button keeps its index, so the positions of the buttons after it do not move.
    EXPECT_TRUE(window()->controls().toolBar->hasButtonState(8, ImageToolBar::HiddenState));
    closeWindow();

    setPermissions(QStringLiteral("01,03,04"));
    openWindow();
    EXPECT_TRUE(window()->controls().filterButton->isEnabled());
    EXPECT_FALSE(window()->controls().searchButton->isEnabled());
    EXPECT_TRUE(window()->controls().toolBar->isButtonVisible(8));
}

// The list leaves out 01, which both sets in the previous test contain. The other rights do not
// make up for it.
TEST_F(MainWindowSetUp, WithoutTheRightToUseItTheWindowClosesAtOnce) {
    setPermissions(QStringLiteral("03,04,05"));
    clearJournal();
    openWindow();
    EXPECT_TRUE(window()->closedAtCreation());
    EXPECT_FALSE(window()->isVisible());
    // The window gives up before any list is refreshed, and it does so without a message to the
    // user.
    EXPECT_TRUE(journalCalls(QStringLiteral("外部接口_刷新超表")).isEmpty());
    EXPECT_TRUE(journalCalls(QStringLiteral("外部接口_信息框")).isEmpty());
}

TEST_F(MainWindowSetUp, EachOpeningBindsOneFreshPagerAndClosingEmptiesThePermissions) {
    openWindow();
    ASSERT_EQ(module().pagers.size(), 1u);
    EXPECT_FALSE(module().context.permissionText.isEmpty());
    closeWindow();
    // Emptied on closing, so a later opening cannot run on the rights of the previous one.
    EXPECT_TRUE(module().context.permissionText.isEmpty());
    openWindow();
    // Still one after the second opening: a pager left behind by the first window would make it
    // two.
    EXPECT_EQ(module().pagers.size(), 1u);
}

// Checks each configuration twice: the heights right after created(), then the search bar's place
// after the first size change. Its top is banner height plus tool-bar height plus 5: 60 + 55 + 5 =
// 120 by default, 80 + 40 + 5 = 125 with both configured, and 0 + 55 + 5 = 60 without a banner. An
// empty setting counts as unset, and blanks around a number are ignored.
TEST_F(MainWindowSetUp, ConfiguredHeights) {
    struct Case {
        QList<QPair<QString, QString>> settings;
        int banner, toolBar, searchBar; // after creation
        int searchTopAfterResize;
    };
    const Case cases[] = {
        {{}, 60, 55, 46, 120},
        {{{"界面图片存在高度", ""}}, 60, 55, 46, 120},
        {{{"界面图片存在高度", " 80 "}, {"工具条高度", "40"}}, 80, 40, 46, 125},
        {{{"界面图片是否存在", "0"}}, 0, 55, 46, 60},
        {{{"工具条是否存在", "0"}}, 60, 0, 46, 65},
        {{{"查询分组框是否存在", "0"}}, 60, 55, 0, 120},
    };
    for (const Case& c : cases) {
        // Removes the settings of the previous case, which would otherwise still apply to this
        // one.
        db_->exec(QStringLiteral("delete from host_config"));
        for (const auto& [key, value] : c.settings)
            setConfiguration(key, value);
        // Keeps a start date from an earlier round from carrying over into this window.
        module().context.startDate.clear();
        window_ = std::make_unique<MainWindow>(controller());
        // Called without showing the window, so that the heights can be read before the first size
        // change. The height 0 of an absent search bar can only be seen at this point.
        window_->created();
        QWidget* banner = control(window(), MainWindowNames::banner);
        QWidget* toolBar = control(window(), MainWindowNames::toolBar);
        QWidget* search = control(window(), MainWindowNames::searchGroup);
        // Packs the three expected heights into one number to mark a failing case: 80, 40 and 46
        // give 804046. Cases that expect the same heights share a number.
        SCOPED_TRACE(c.banner * 10000 + c.toolBar * 100 + c.searchBar);
        EXPECT_EQ(banner->height(), c.banner);
        EXPECT_EQ(toolBar->height(), c.toolBar);
        EXPECT_EQ(search->height(), c.searchBar);
        window_->show();
        // Lets the pending show and resize events run, so that the geometry below is the laid-out
        // one.
        QApplication::processEvents();
        // The first size change always gives the search bar its 46, across the
        // window (its frame, too, fits the offscreen screen's 800).
        EXPECT_EQ(search->geometry(), QRect(8, c.searchTopAfterResize, window()->width() - 16, 46));
        closeWindow();
    }
}

TEST_F(MainWindowSetUp, ToolBarListStyle) {
    setConfiguration(QStringLiteral("工具条列表方式"), QStringLiteral("2"));
    openWindow();
    EXPECT_FALSE(window()->controls().toolBar->textsShown());
    closeWindow();
    setConfiguration(QStringLiteral("工具条列表方式"), QStringLiteral("1"));
    openWindow();
    EXPECT_TRUE(window()->controls().toolBar->textsShown());
}

TEST_F(MainWindowSetUp, LayoutAfterSizeChangesAndSplitterMoves) {
    openWindow();
    window()->resize(1000, 700);
    QApplication::processEvents();
    QWidget* splitter = control(window(), MainWindowNames::splitter);
    QWidget* tab = control(window(), MainWindowNames::tabControl);
    // The tab control starts after the splitter, 232 + 5 = 237, and ends 8 short of the right edge
    // and of the status bar: 237 + 755 = 992 and 177 + 495 = 672, with the status bar at 680.
    EXPECT_EQ(tab->geometry(), QRect(237, 177, 1000 - 232 - 5 - 8, 700 - 20 - 177 - 8));
    EXPECT_EQ(control(window(), MainWindowNames::statusBar)->geometry(), QRect(0, 680, 1000, 20));
    struct Case {
        int requested, left;
    };
    // The requested position is held between limits: at this window size 150 is raised to 200 and
    // 450 is lowered to 395, while 300 is taken as it is.
    for (const Case& c : {Case{150, 200}, Case{300, 300}, Case{450, 395}}) {
        // Emitting the signal stands in for dragging. The results are read straight afterwards, so
        // the window must do its layout while handling the signal.
        emit static_cast<VerticalSplitter*>(splitter)->positionChanged(c.requested);
        EXPECT_EQ(splitter->x(), c.left) << c.requested;
        EXPECT_EQ(tab->x(), c.left + 5) << c.requested;
        // The widths on both sides follow the corrected position, not the requested one. For 300
        // the calendar group is 292 wide and the date grid 1000 - 300 - 5 - 8 - 10 = 677.
        EXPECT_EQ(control(window(), MainWindowNames::calendarGroup)->width(), c.left - 8) << c.requested;
        EXPECT_EQ(control(window(), MainWindowNames::dateGrid)->width(), 1000 - c.left - 5 - 8 - 10)
            << c.requested;
    }
    // A narrow window: the pager bar keeps left 5.
    window()->resize(300, 600);
    QApplication::processEvents();
    EXPECT_EQ(control(window(), MainWindowNames::pagerBar)->x(), 5);
}

TEST_F(MainWindowSetUp, CloseGuardDropsCloseRequestsBetweenBeginAndEnd) {
    openWindow();
    CloseGuard& guard = controller().closeGuard;
    guard.begin(window());
    window()->close();
    EXPECT_TRUE(window()->isVisible());
    // Nested: the inner end allows closing before the outer operation is over.
    guard.begin(window());
    guard.end(window());
    // The guard does not count its begins: two begins and one end leave it open.
    EXPECT_TRUE(guard.closingAllowed());
    window()->close();
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(MainWindowSetUp, CloseGuardWithoutAWindowOnlyWarns) {
    openWindow();
    CloseGuard& guard = controller().closeGuard;
    guard.begin(window());
    QStringList shown;
    // The answer has to be arranged before the call that raises the box, because a modal box holds
    // up the test until it is answered.
    answerMessageBoxes(shown, 1);
    guard.begin(nullptr);
    answerMessageBoxes(shown, 1);
    guard.end(nullptr);
    // Each box is noted as title, text and icon number, joined by bars.
    const QString warning = QStringLiteral("警告|请提供窗口句柄。|%1").arg(QMessageBox::Warning);
    EXPECT_EQ(shown, QStringList(2, warning));
    // The refused calls change nothing: begin(nullptr) does not replace the guarded window, and
    // end(nullptr) does not release it.
    EXPECT_EQ(guard.guardedWindow(), window());
    EXPECT_FALSE(guard.closingAllowed());
    window()->close();
    EXPECT_TRUE(window()->isVisible());
    // Releases the guard, since the window would go on refusing close requests after the test
    // body.
    guard.end(window());
}

TEST_F(MainWindowSetUp, WithoutAConnectionTheHeightsKeepTheirDesignValues) {
    module().context.connectionHandle = 0;
    window_ = std::make_unique<MainWindow>(controller());
    QStringList shown;
    answerMessageBoxes(shown, 1);
    window_->created();
    EXPECT_EQ(shown, QStringList{QStringLiteral("错误|句柄传递错误|%1").arg(QMessageBox::Critical)});
    // Only the banner tells the two sources of heights apart: its design height is 40, against 60
    // when the configuration can be read. The 55 and 46 below are the same either way.
    EXPECT_EQ(control(window(), MainWindowNames::banner)->height(), 40);
    EXPECT_EQ(control(window(), MainWindowNames::toolBar)->height(), 55);
    EXPECT_EQ(control(window(), MainWindowNames::searchGroup)->height(), 46);
    // No permissions can be read without a connection: the window does not stay.
    EXPECT_TRUE(window()->closedAtCreation());
}

// Without zg_rc every view's query fails: the window says so once, with the
// server's words, instead of opening on an empty calendar without a word.
TEST_F(MainWindowSetUp, MissingEntryTableIsToldOnce) {
    // Done before opening, so that the first load already meets the missing table.
    db_->exec(QStringLiteral("drop table zg_rc"));
    clearJournal();
    openWindow();
    QStringList failures;
    for (const QStringList& call : journalCalls(QStringLiteral("外部接口_信息框")))
        failures << call.value(1) + QLatin1Char('|') + call.value(2);
    // Removes only entries with this code and an empty text; the same code with a text would still
    // count as a failure.
    failures.removeAll(QStringLiteral("001_002_00016|")); // no filter scheme in this database
    // Stops the test unless there is exactly one failure, as the checks below read failures[0].
    // The message lists what was found instead.
    ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("001_002_00001|数据库返回的错误：")))
        << failures[0].toStdString();
    // 1146 is MySQL's error number for a table that does not exist, so the server's own error has
    // to be part of the message.
    EXPECT_TRUE(failures[0].contains(QStringLiteral("1146")));
}

TEST_F(MainWindowSetUp, OperationsArrivingAfterTheWindowIsGoneOnlyMakeTheirTraceCalls) {
    openWindow();
    // Shows that the controller did hold the window, so that the null pointer after closing is the
    // result of closing.
    ASSERT_EQ(controller().window(), window());
    closeWindow();
    ASSERT_EQ(controller().window(), nullptr);
    ScheduleController& c = controller();
    struct Case {
        const char* name;
        std::function<void()> run;
        QStringList traces;
    };
    // Pairs each operation with the trace codes it may still report. The last three report none,
    // so their expected lists are empty.
    const Case cases[] = {
        {"setUp", [&] { c.setUp(); }, {"008_1001_002"}},
        {"showCurrentPage", [&] { c.showCurrentPage(); }, {"008_1001_007"}},
        {"fillDateView", [&] { c.fillDateView(QStringLiteral("2006年12月28日")); }, {"008_1001_008"}},
        {"fillWeekView", [&] { c.fillWeekView(28); }, {"008_1001_009"}},
        {"fillMonthView", [&] { c.fillMonthView(); }, {"008_1001_010"}},
        {"fillFollowedList", [&] { c.fillFollowedList(); }, {"008_1001_011"}},
        {"yearOrMonthChanged", [&] { c.yearOrMonthChanged(); }, {"008_1001_006"}},
        {"dayChosen", [&] { c.dayChosen(); }, {"008_1001_012"}},
        {"openFromMonthView", [&] { c.openFromMonthView(); }, {"008_1001_013"}},
        {"openFromWeekView", [&] { c.openFromWeekView(); }, {"008_1001_014"}},
        {"goToToday", [&] { c.goToToday(); }, {"008_1001_015"}},
        {"openFromDateView", [&] { c.openFromDateView(); }, {"008_1001_016"}},
        {"toolBarCommand", [&] { c.toolBarCommand(0); }, {"008_1001_018"}},
        {"search", [&] { c.search(); }, {"008_1001_019"}},
        {"deleteEntry", [&] { c.deleteEntry(); }, {"008_1001_022"}},
        {"refreshPagerBar", [&] { c.refreshPagerBar(); }, {"008_1001_023"}},
        {"fitViewGrids", [&] { c.fitViewGrids(); }, {"008_1001_005"}},
        {"emptyQueryList", [&] { c.emptyQueryList(); }, {}},
        {"bringToFront", [&] { c.bringToFront(QStringLiteral("2006-12-28")); }, {}},
        {"movePage", [&] { c.movePage(&ListPager::nextPage); }, {}},
    };
    for (const Case& test : cases) {
        clearJournal();
        test.run();
        QStringList traces;
        for (const QStringList& call : journalCalls(QStringLiteral("外部接口_错误报告")))
            traces << call.value(0);
        // Compares the codes in order; the size check below then compares their number with all
        // host calls, so one extra call of another kind fails the case.
        EXPECT_EQ(traces, test.traces) << test.name;
        // Nothing else reached the host: no query, no message, no list filled.
        EXPECT_EQ(journalFunctions().size(), traces.size()) << test.name;
        // Checked after each operation, so that one which brings a window back is caught under its
        // own name.
        EXPECT_EQ(controller().window(), nullptr) << test.name;
    }
}
