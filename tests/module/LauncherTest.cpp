// The launcher's module commands: the two texts and the generic entry "call".
#include "HostJournal.h"
#include "HostProgram.h"
#include "ScopedEnv.h"
#include "TestDatabase.h"
#include "module/internal/ModuleTexts.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(Launcher, PrintsBothTexts) {
    const ProcessRun info = HostProgram::run({QStringLiteral("info")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_EQ(info.out, ModuleTexts::information().toUtf8() + '\n');
    EXPECT_TRUE(info.out.startsWith(QStringLiteral("模块编号：008_01\r\n").toUtf8()));
    const ProcessRun declaration = HostProgram::run({QStringLiteral("declaration")});
    ASSERT_EQ(declaration.exitCode, 0) << declaration.err.toStdString();
    EXPECT_EQ(declaration.out, ModuleTexts::declaration().toUtf8() + '\n');
}

TEST(Launcher, CallForwardsByName) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.exec(QStringLiteral(
        "insert into zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,`日志标题`,"
        "`日志内容`,`是否提醒`) values ('1001','2006年12月8日','08:30','09:00','t','c','真')")));
    struct Case {
        QStringList call;
        QString trace; // empty: no forwarding at all
        bool notified;
    } cases[] = {
        {{QStringLiteral("外部接口_日程管理")}, QStringLiteral("008_2001_001"), false},
        {{QStringLiteral("外部接口_最新日程提醒"), QStringLiteral("2007年1月5日"), QStringLiteral("b"),
          QStringLiteral("c")},
         QStringLiteral("008_2001_002"),
         false},
        {{QStringLiteral("外部接口_最新日程提醒")}, QString(), false},
        {{QStringLiteral("外部接口_日程管理_提醒"), QStringLiteral("any")},
         QStringLiteral("008_2001_005"),
         true},
        {{QStringLiteral("外部接口_日程管理_提醒")}, QString(), false},
        {{QStringLiteral("外部接口_日程管理_提醒 "), QStringLiteral("any")}, QString(), false},
    };
    for (const Case& c : cases) {
        HostJournal journal;
        journal.setAnswers({QStringLiteral("外部接口_通知\t1")});
        const ProcessRun run = HostProgram::run(
            QStringList{QStringLiteral("--database"), db.name(), QStringLiteral("call")} + c.call,
            {{QStringLiteral("REFHOST_SERVER_TIME"), QStringLiteral("2006-12-08 08:45:00")}});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList traces = journal.traceIds().filter(QStringLiteral("008_2001_"));
        EXPECT_EQ(traces, c.trace.isEmpty() ? QStringList() : QStringList{c.trace})
            << c.call.join(' ').toStdString();
        EXPECT_EQ(journal.calls(QStringLiteral("外部接口_通知")).size(), c.notified ? 1 : 0)
            << c.call.join(' ').toStdString();
        // A fresh database grants no right to open, so an opening call ends at
        // the window's set-up instead of waiting for a user in the launcher.
        if (c.trace == QStringLiteral("008_2001_001") || c.trace == QStringLiteral("008_2001_002")) {
            const QList<HostCall> rights = journal.calls(QStringLiteral("外部接口_取权限"));
            ASSERT_EQ(rights.size(), 1) << c.call.join(' ').toStdString();
            EXPECT_EQ(rights.first().result.toString(), QString()) << c.call.join(' ').toStdString();
        }
    }
}

// The pictures a run without a screen takes: each page of the window at the
// size asked for, and the reminder that is due; the program ends by itself.
TEST(Launcher, ScreenshotsSaveEveryPageAndTheReminderAndEnd) {
    const QByteArray moment = "2026-12-16 10:00:00";
    auto serverTime = std::make_unique<ScopedEnv>("REFHOST_SERVER_TIME", moment);
    TestDatabase db(true);
    serverTime.reset();
    ASSERT_TRUE(db.ok());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Windows shown (offscreen), no runtime folder given: neither stops the run.
    const QMap<QString, QString> environment{
        {QStringLiteral("REFHOST_HEADLESS"), QStringLiteral("0")},
        {QStringLiteral("REFHOST_SERVER_TIME"), QString::fromLatin1(moment)},
        {QStringLiteral("XDG_RUNTIME_DIR"), QString()}};
    const QString pictures = folder.path() + QStringLiteral("/pictures");
    const ProcessRun open = HostProgram::run(
        {QStringLiteral("--database"), db.name(), QStringLiteral("--screenshots"), pictures,
         QStringLiteral("--window-size"), QStringLiteral("1000x700"), QStringLiteral("open")},
        environment);
    ASSERT_EQ(open.exitCode, 0) << open.err.toStdString();
    EXPECT_FALSE(open.err.contains("XDG_RUNTIME_DIR")) << open.err.toStdString();
    for (const char* page : {"date", "week", "month", "list"}) {
        const QString path = QStringLiteral("%1/%2-1000x700.png").arg(pictures, QString::fromLatin1(page));
        EXPECT_EQ(QImage(path).size(), QSize(1000, 700)) << page;
        EXPECT_TRUE(open.out.contains(path.toUtf8())) << page;
    }
    const ProcessRun remind =
        HostProgram::run({QStringLiteral("--database"), db.name(), QStringLiteral("--screenshots"), pictures,
                          QStringLiteral("remind")},
                         environment);
    ASSERT_EQ(remind.exitCode, 0) << remind.err.toStdString();
    EXPECT_FALSE(QImage(pictures + QStringLiteral("/reminder.png")).isNull());
}

// A database that was never set up: the launcher says how to set it up.
TEST(Launcher, MissingDatabaseNamesTheCommandThatCreatesIt) {
    const ProcessRun run = HostProgram::run(
        {QStringLiteral("--database"), QStringLiteral("t_never_created"), QStringLiteral("open")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("schedule-host --database t_never_created init-db"))
        << run.err.toStdString();
}

} // namespace
