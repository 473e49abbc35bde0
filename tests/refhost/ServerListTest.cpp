// A connection opened with several servers (the nodes of a cluster) goes to the
// first that answers and moves on when its server goes away; a transaction's
// statement never moves. A commit that fails is said, logged and counted.
#include "HostBaseExtras.h"
#include "HostCore.h"
#include "HostFunctions.h"
#include "ScratchServer.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <mysql.h>

using refhost::toGbk;

namespace {

QString socketOf(std::intptr_t handle) {
    return refhost::fromGbk(外部接口_单项查询(handle, "select @@socket as s", "s"));
}

// The private server second, behind a server of the test's own.
refhost::ConnectionParams twoServers(const ScratchServer& first) {
    refhost::ConnectionParams params = refhost::privateServerParams(QString());
    params.fallbacks = {refhost::ServerAddress{params.socket, QString(), 0}};
    params.socket = first.socket();
    return params;
}

} // namespace

TEST(ServerList, ConnectPassesOverAServerThatIsDown) {
    refhost::ConnectionParams params = refhost::privateServerParams(QString());
    const QString privateSocket = params.socket;
    params.fallbacks = {refhost::ServerAddress{privateSocket, QString(), 0}};
    params.socket = QStringLiteral("/nonexistent/mysqld.sock");
    MYSQL* connection = refhost::openConnection(params);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(socketOf(reinterpret_cast<std::intptr_t>(connection)), privateSocket);
    refhost::closeConnection(connection);
}

TEST(ServerList, StatementsMoveToTheNextServerButATransactionsStatementDoesNot) {
    ScratchServer first;
    ASSERT_TRUE(first.ok());
    TestDatabase db; // on the private server, the second of the list
    ASSERT_TRUE(db.ok());
    MYSQL* connection = refhost::openConnection(twoServers(first));
    ASSERT_NE(connection, nullptr);
    const auto handle = reinterpret_cast<std::intptr_t>(connection);
    EXPECT_EQ(socketOf(handle), first.socket());

    // Gone between two statements: the next one is done on the private server.
    ASSERT_TRUE(first.kill());
    EXPECT_EQ(socketOf(handle), refhost::privateServerParams(QString()).socket);
    const QByteArray insert = toGbk(
        QStringLiteral("insert into `%1`.zg_rc (`职工编号`,`日志标题`) values ('1001','甲')").arg(db.name()));
    EXPECT_EQ(外部接口_执行语句(handle, insert.constData()), 1);
    refhost::closeConnection(connection);

    // Gone inside a transaction: its statement fails rather than land alone
    // elsewhere, and so does every later one of the transaction, reads too.
    ASSERT_TRUE(first.start());
    connection = refhost::openConnection(twoServers(first));
    ASSERT_NE(connection, nullptr);
    const auto second = reinterpret_cast<std::intptr_t>(connection);
    外部接口_开始事务(second, "zg_rc");
    ASSERT_TRUE(first.kill());
    EXPECT_EQ(外部接口_执行语句(second, insert.constData()), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(外部接口_执行语句(second, insert.constData()), 0);
    EXPECT_EQ(socketOf(second), QString()) << "a read of the lost transaction is not run either";
    外部接口_保存事务(second, "zg_rc");
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(said.contains(QStringLiteral("the transaction on this connection is lost")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("could not be saved: the transaction was lost")))
        << said.toStdString();
    EXPECT_EQ(refhost_last_commit_outcome(second), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("1"));
    // Afterwards the handle works on the next server again.
    EXPECT_EQ(外部接口_执行语句(second, insert.constData()), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("2"));
    refhost::closeConnection(connection);
}

TEST(Transactions, ACommitThatFailsIsSaidLoggedAndCounted) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    const QByteArray insert =
        toGbk(QStringLiteral("insert into zg_rc (`职工编号`,`日志标题`) values ('1001','乙')"));
    外部接口_开始事务(db.handle(), "zg_rc");
    ASSERT_EQ(外部接口_执行语句(db.handle(), insert.constData()), 1);
    const int before = refhost_unsaved_transactions(db.handle());
    // The session ends under the transaction, as when its server is lost.
    TestDatabase other;
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(other.exec(QStringLiteral("kill %1").arg(mysql_thread_id(db.connection()))));
    testing::internal::CaptureStderr();
    外部接口_保存事务(db.handle(), "zg_rc");
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(
        said.contains(QStringLiteral("外部接口_保存事务: the transaction on zg_rc could not be saved")))
        << said.toStdString();
    EXPECT_EQ(refhost_unsaved_transactions(db.handle()), before + 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("0"));
    const QString logged =
        db.scalar(QStringLiteral("select `日志内容` from host_operation_log where `操作代码`='commit'"));
    EXPECT_TRUE(logged.startsWith(QStringLiteral("事务未能保存（zg_rc）"))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("values ('1001','乙')"))) << logged.toStdString();
}
