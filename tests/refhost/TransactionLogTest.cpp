// Transactions on the caller's connection; the operation log on the host's own.
#include "HostCore.h"
#include "HostFunctions.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <mysql.h>

using refhost::toGbk;

namespace {

// Turns a UTF-8 literal of this source into the GBK bytes the host functions take.
QByteArray gbk(const char* utf8) {
    return toGbk(QString::fromUtf8(utf8));
}

// The table name is pasted into the SQL as it stands, so pass fixed names only.
int rows(TestDatabase& db, const char* table) {
    return db.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
}

} // namespace

TEST(Transactions, RollbackUndoesAndCommitKeeps) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    const QByteArray insert = gbk("insert into zg_rc (`职工编号`,`日志标题`) values ('1001','试')");
    外部接口_开始事务(db.handle(), "zg_rc");
    // This stops the test if the row never went in; otherwise the count of 0 after the rollback
    // would prove nothing.
    ASSERT_EQ(外部接口_执行语句(db.handle(), insert), 1);
    外部接口_回滚事务(db.handle(), "zg_rc");
    EXPECT_EQ(rows(db, "zg_rc"), 0);

    外部接口_开始事务(db.handle(), "zg_rc");
    ASSERT_EQ(外部接口_执行语句(db.handle(), insert), 1);
    外部接口_保存事务(db.handle(), "zg_rc");
    // A rollback after the commit must find nothing left to undo. The first half left 0 rows, so a
    // count of 1 is exactly the committed insert.
    外部接口_回滚事务(db.handle(), "zg_rc");
    EXPECT_EQ(rows(db, "zg_rc"), 1);
}

TEST(OperationLog, RecordSurvivesARollbackOfTheCallersTransaction) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    const QByteArray statement = gbk("update zg_rc set `是否提醒`='假' where `id`=7");
    外部接口_开始事务(db.handle(), "zg_rc");
    // The statement is only logged here, never run, so no row with id 7 is needed. The entry is
    // written between begin and rollback: had it joined the caller's transaction, the rollback
    // would take it away and the query below would not find it.
    外部接口_日志报告(db.handle(), "1001", "008", "00004", "zg_rc|" + statement);
    外部接口_回滚事务(db.handle(), "zg_rc");
    EXPECT_EQ(
        db.scalar(QStringLiteral("select concat_ws('/', `职工编号`, `模块编号`, `操作代码`, `日志内容`) "
                                 "from host_operation_log")),
        QStringLiteral("1001/008/00004/zg_rc|update zg_rc set `是否提醒`='假' where `id`=7"));
}

TEST(OperationLog, QuotesAndBackslashesAreStoredAsGiven) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    const QByteArray text = gbk("zg_rc|insert ... values ('a''b','c\\\\d','表')");
    // The quote in the employee number has to reach the column as one character; the query below
    // doubles it only because it stands inside an SQL literal. The doubled quotes and the two
    // backslashes of the text are data and must come back unchanged.
    外部接口_日志报告(db.handle(), "10'01", "008", "00001", text);
    EXPECT_EQ(
        db.scalar(QStringLiteral("select `日志内容` from host_operation_log where `职工编号`='10''01'")),
        QString::fromUtf8("zg_rc|insert ... values ('a''b','c\\\\d','表')"));
}

TEST(DeadConnection, EveryFunctionAnswersItsNeutralValue) {
    TestDatabase db(true);
    ASSERT_TRUE(db.ok());
    // Kill the session from the outside, as a server restart or timeout would; the
    // host's handles reconnect by themselves, this one is kept from coming back.
    ASSERT_TRUE(db.killConnection());

    EXPECT_EQ(外部接口_执行语句(db.handle(), "delete from zg_rc"), 0);
    EXPECT_EQ(外部接口_多项查询(db.handle(), "select * from zg_rc"), 0);
    EXPECT_STREQ(外部接口_单项查询(db.handle(), "select 1 as x", "x"), "");
    EXPECT_STREQ(外部接口_取服务器时间(db.handle()), "");
    EXPECT_STREQ(外部接口_取权限(db.handle(), "1001", "008"), "");
    EXPECT_STREQ(外部接口_取配置(db.handle(), gbk("工具条高度"), "009"), "");
    // The count answers -1, which keeps a failed query apart from a result with 0 records.
    EXPECT_EQ(外部接口_取记录总数(db.handle(), "select `id` from zg_rc", "1001-01"), -1);
    // These two calls have no answer to compare; the test only needs them to return.
    外部接口_开始事务(db.handle(), "zg_rc");
    外部接口_日志报告(db.handle(), "1001", "008", "00007", "zg_rc|select 1");
}
