// The launcher on a server of the test's own: "remind --every" across a restart
// of the server, and the host's own connections at exit.
#include "HostCore.h"
#include "HostJournal.h"
#include "HostProgram.h"
#include "ScopedEnv.h"
#include "ScratchServer.h"
#include "TestDatabase.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

#include <mysql.h>

namespace {

// A server of the test's own, named to the test's programs, holding one entry
// of staff member 1001 due at 08:30 on 2006-12-08.
struct OwnServerWithDueEntry {
    ScratchServer server;
    std::optional<ScopedEnv> socket;
    std::optional<TestDatabase> db;

    bool ready() {
        if (!server.ok())
            return false;
        socket.emplace("SCHEDULE_DB_SOCKET", server.socket().toLocal8Bit());
        db.emplace();
        return db->ok() &&
               db->exec(QStringLiteral(
                   "insert into zg_rc "
                   "(`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,`日志标题`,`日志内容`,"
                   "`是否提醒`,`是否关注`) values "
                   "('1001','2006年12月8日','08:00','09:00','0','例会','内容','真','假')"));
    }
};

// Connections the server (the one SCHEDULE_DB_SOCKET names) saw end without the
// client closing them.
int abortedClients() {
    MYSQL* server = refhost::openConnection(refhost::privateServerParams(QString()));
    int count = -1;
    if (server && mysql_query(server, "show global status like 'Aborted_clients'") == 0)
        if (MYSQL_RES* result = mysql_store_result(server)) {
            if (MYSQL_ROW row = mysql_fetch_row(result))
                count = QByteArray(row[1]).toInt();
            mysql_free_result(result);
        }
    refhost::closeConnection(server);
    return count;
}

// Waits until the journal holds more than `after` notifications; false after `seconds`.
bool notifiedAgain(const HostJournal& journal, qsizetype after, int seconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000) {
        if (journal.calls(QStringLiteral("外部接口_通知")).size() > after)
            return true;
        QThread::msleep(100);
    }
    return false;
}

TEST(LauncherOwnServer, RemindEveryGoesOnAfterTheServerRestarts) {
    OwnServerWithDueEntry own;
    ASSERT_TRUE(own.ready());
    ScratchServer& server = own.server;
    TestDatabase& db = *own.db;
    HostJournal journal;
    journal.setAnswers(QStringList(200, QStringLiteral("外部接口_通知\t1")));

    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("REFHOST_HEADLESS"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("REFHOST_SERVER_TIME"), QStringLiteral("2006-12-08 08:30:00"));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(SCHEDULE_HOST_PROGRAM),
               {QStringLiteral("--database"), db.name(), QStringLiteral("remind"), QStringLiteral("--every"),
                QStringLiteral("1")});
    ASSERT_TRUE(host.waitForStarted());
    EXPECT_TRUE(notifiedAgain(journal, 1, 20)) << "checks before the restart";

    ASSERT_TRUE(server.kill());
    QThread::msleep(2500); // a few rounds without a server
    ASSERT_TRUE(server.start());
    const qsizetype before = journal.calls(QStringLiteral("外部接口_通知")).size();
    EXPECT_TRUE(notifiedAgain(journal, before, 20)) << "no check after the restart";

    host.terminate();
    if (!host.waitForFinished(5000))
        host.kill();
    host.waitForFinished();
}

// The log and notification records go through the host's second connections;
// they end properly when the program does, not cut off by its exit.
TEST(LauncherOwnServer, HostConnectionsEndProperlyAtExit) {
    OwnServerWithDueEntry own;
    ASSERT_TRUE(own.ready());
    TestDatabase& db = *own.db;
    HostJournal journal;
    journal.setAnswers({QStringLiteral("外部接口_通知\t1")});
    const int before = abortedClients();
    ASSERT_GE(before, 0);
    const ProcessRun run =
        HostProgram::run({QStringLiteral("--database"), db.name(), QStringLiteral("remind")},
                         {{QStringLiteral("REFHOST_SERVER_TIME"), QStringLiteral("2006-12-08 08:30:00")}});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(journal.calls(QStringLiteral("外部接口_通知")).size(), 1);
    ASSERT_EQ(journal.calls(QStringLiteral("外部接口_日志报告")).size(), 1);
    EXPECT_EQ(abortedClients(), before);
}

} // namespace
