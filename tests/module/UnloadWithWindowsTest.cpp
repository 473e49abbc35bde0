// A host that unloads the module right after the schedule window returns: the
// report preview and the progress window the user left open are gone by then,
// so nothing of the module runs once its code is unmapped, and the skin's
// pictures it kept are released before the cache holding them is destroyed. The unload runs in a
// process of its own (this test again), which must end normally.
#include "ExportedModule.h"
#include "ProcessRunner.h"
#include "TestDatabase.h"
#include "WindowSteps.h"
#include "mainwindow/MainWindowNames.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr const char* innerRun = "SCHEDULE_UNLOAD_TEST_DATABASE";

QStringList moduleWindowTitles() {
    QStringList titles;
    for (QWidget* window : QApplication::topLevelWidgets())
        titles << window->windowTitle();
    return titles;
}

void triggerToolBar(QDialog* window, const QString& text) {
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == text) {
            action->trigger();
            return;
        }
    ADD_FAILURE() << "no tool-bar command " << text.toStdString();
}

// In the process of its own: open, preview, 退出, unload, go on as a host would.
void openPreviewQuitAndUnload(TestDatabase& db) {
    bool previewSeen = false;
    QStringList leftAtReturn;
    {
        ModuleLibrary module;
        ASSERT_TRUE(module.ok());
        WindowSteps steps({
            [&](QDialog* window) {
                window->findChild<QAbstractButton*>(MainWindowNames::searchButton)->click();
                QApplication::processEvents();
                triggerToolBar(window, QStringLiteral("打印"));
                QApplication::processEvents();
                auto* settings = window->findChild<QDialog*>(QStringLiteral("打印预览设置"));
                ASSERT_NE(settings, nullptr);
                auto* columns = settings->findChild<QListWidget*>(QStringLiteral("显示列表框"));
                ASSERT_NE(columns, nullptr);
                ASSERT_GT(columns->count(), 0);
                columns->item(0)->setCheckState(Qt::Checked);
                settings->findChild<QPushButton*>(QStringLiteral("打印预览"))->click();
                QApplication::processEvents();
                previewSeen = moduleWindowTitles().contains(QStringLiteral("打印预览"));
            },
            [&](QDialog* window) { triggerToolBar(window, QStringLiteral("退出")); },
        });
        module.open()(db.handle(), "1001", "008");
        EXPECT_TRUE(steps.finished());
        leftAtReturn = moduleWindowTitles();
    } // dlclose
    EXPECT_TRUE(previewSeen);
    EXPECT_TRUE(leftAtReturn.isEmpty()) << leftAtReturn.join(u',').toStdString();
    // The host's life goes on: its event loop turns, windows come and go.
    QTimer::singleShot(300, qApp, &QCoreApplication::quit);
    QApplication::exec();
    QApplication::processEvents();
}

} // namespace

TEST(UnloadWithWindows, APreviewLeftOpenIsGoneBeforeTheExportReturns) {
    if (qEnvironmentVariableIsSet(innerRun)) {
        TestDatabase db;
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(
            db.exec(QStringLiteral("insert into host_permission (`职工编号`,`菜单编号`,`权限`) values "
                                   "('1001','008','01,03,04,05')")));
        ASSERT_TRUE(db.exec(QStringLiteral("insert into host_filter_scheme (`所有者`,`职工编号`,`方案编号`,"
                                           "`方案名称`,`条件`,`是否默认`) values "
                                           "('008_001','1001','S-all','我的日程','',1)")));
        ASSERT_TRUE(db.exec(QStringLiteral("insert into zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,"
                                           "`事务类型`,`日志标题`,`日志内容`,`是否提醒`,`是否关注`) values "
                                           "('1001','2006年12月28日','08:00','17:00','0','要打印的','内容',"
                                           "'假','假')")));
        openPreviewQuitAndUnload(db);
        return;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const ProcessRun run = ProcessRunner::run(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=%1.%2")
             .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))},
        // Freed memory filled with garbage: an object the unload releases after
        // it was destroyed makes the host die instead of going unnoticed.
        {{QString::fromLatin1(innerRun), QStringLiteral("1")},
         {QStringLiteral("GLIBC_TUNABLES"), QStringLiteral("glibc.malloc.perturb=165")}});
    EXPECT_TRUE(run.normalExit) << "the host died: " << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("[  PASSED  ] 1 test")) << run.out.toStdString();
}
