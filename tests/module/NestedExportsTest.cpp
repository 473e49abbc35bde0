// Exports called while the schedule window is open, as a host's timer calls them
// from inside the window's modal loop: the reminder check with a connection of
// its own for another staff member, and a second opening of the window.
#include "ExportedModule.h"
#include "HostCore.h"
#include "HostJournal.h"
#include "TestDatabase.h"
#include "WindowSteps.h"
#include "data/CodePage936.h"
#include "mainwindow/MainWindowNames.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

QByteArray gbk(const QString& text) {
    return CodePage936::encode(text);
}

class NestedExports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(module.ok());
        qputenv("REFHOST_SERVER_TIME", "2006-12-28 10:00:00");
        for (const char* staff : {"1001", "1002"})
            db.exec(QStringLiteral("insert into host_permission (`职工编号`,`菜单编号`,`权限`) values "
                                   "('%1','008','01,03,04,05')")
                        .arg(QString::fromLatin1(staff)));
        addEntry(QStringLiteral("1001"), QStringLiteral("2006年12月28日"), QStringLiteral("甲的日程"));
        addEntry(QStringLiteral("1001"), QStringLiteral("2006年12月5日"), QStringLiteral("甲的月初"));
        addEntry(QStringLiteral("1001"), QStringLiteral("2007年1月3日"), QStringLiteral("甲的新年"));
        // Due at 10:00 for the reminder check of 1002.
        addEntry(QStringLiteral("1002"), QStringLiteral("2006年12月28日"), QStringLiteral("乙的日程"), true);
    }
    void TearDown() override { qunsetenv("REFHOST_SERVER_TIME"); }

    void addEntry(const QString& staff, const QString& date, const QString& title, bool remind = false) {
        db.exec(QStringLiteral("insert into zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,"
                               "`日志标题`,`日志内容`,`是否提醒`,`是否关注`) values "
                               "('%1','%2','08:00','17:00','0','%3','内容','%4','真')")
                    .arg(staff, date, title, remind ? QStringLiteral("真") : QStringLiteral("假")));
    }

    // Opens the window for 1001 on the test database; the steps run in its modal loop.
    void openFor1001(const QList<WindowSteps::Step>& steps) {
        WindowSteps run(steps);
        module.open()(db.handle(), "1001", "008");
        EXPECT_TRUE(run.finished()) << "the window closed before all steps had run";
    }

    TestDatabase db;
    HostJournal journal;
    ModuleLibrary module;
};

TEST_F(NestedExports, ReminderCheckLeavesTheOpenWindowItsStaffAndConnection) {
    openFor1001({
        [&](QDialog* window) {
            EXPECT_TRUE(WindowSteps::gridTexts(window, MainWindowNames::dateGrid)
                            .join(QLatin1Char('|'))
                            .contains(QStringLiteral("甲的日程")));
            // A check for another staff member on a connection the host closes right after.
            MYSQL* other = refhost::openConnection(refhost::privateServerParams(db.name()));
            ASSERT_NE(other, nullptr);
            journal.setAnswers({QStringLiteral("外部接口_通知\t1")});
            module.remind()(reinterpret_cast<std::intptr_t>(other), "1002", "008");
            refhost::closeConnection(other);
            ASSERT_EQ(journal.calls(QStringLiteral("外部接口_通知")).size(), 1)
                << "the check did its own work";
            journal.clear();
        },
        [&](QDialog* window) {
            // The next year change runs on the window's own context.
            window->findChild<QLineEdit*>(MainWindowNames::yearBox)->setText(QStringLiteral("2007"));
            const QStringList texts = WindowSteps::gridTexts(window, MainWindowNames::dateGrid);
            EXPECT_FALSE(texts.join(QLatin1Char('|')).contains(QStringLiteral("乙")))
                << texts.join('|').toStdString();
            const QList<HostCall> queries = journal.calls(QStringLiteral("外部接口_多项查询"));
            ASSERT_FALSE(queries.isEmpty());
            for (const HostCall& query : queries) {
                EXPECT_EQ(query.args.at(0).toVariant().toLongLong(), static_cast<qlonglong>(db.handle()));
                const QString sql = query.args.at(1).toString();
                EXPECT_TRUE(sql.contains(QStringLiteral("'1001'"))) << sql.toStdString();
                EXPECT_FALSE(sql.contains(QStringLiteral("'1002'"))) << sql.toStdString();
            }
        },
    });
}

TEST_F(NestedExports, SecondOpeningBringsTheOpenWindowToTheDay) {
    openFor1001({
        [&](QDialog*) {
            module.openOnDate()(db.handle(), "008", "1001", gbk(QStringLiteral("2006年12月5日")).constData());
            // Through the dispatch too, without a date.
            module.call()(db.handle(), "1001", "008", gbk(QStringLiteral("外部接口_日程管理")).constData(), 0,
                          0);
        },
        [&](QDialog* window) {
            EXPECT_EQ(WindowSteps::scheduleWindows().size(), 1);
            EXPECT_TRUE(WindowSteps::gridTexts(window, MainWindowNames::dateGrid)
                            .join(QLatin1Char('|'))
                            .contains(QStringLiteral("甲的月初")));
            EXPECT_EQ(QApplication::activeWindow(), window);
            // The year box still rebuilds the calendar and the views.
            window->findChild<QLineEdit*>(MainWindowNames::yearBox)->setText(QStringLiteral("2007"));
            EXPECT_EQ(window->findChild<QLabel*>(MainWindowNames::monthLabel)->text(),
                      QStringLiteral("2007年12月"));
        },
    });
    EXPECT_TRUE(WindowSteps::scheduleWindows().isEmpty());
}

} // namespace
