// The demo data set as init-db --demo writes it, around the server's today.
#include "HostCore.h"
#include "HostFunctions.h"
#include "ScopedEnv.h"
#include "TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <sodium.h>

namespace {

// Dates are stored as text without leading zeros, so a key such as 2006年12月8日 must be built the
// same way to match.
QString dateKey(const QDate& d) {
    return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
}

} // namespace

// Both bounds are strict, so the one reminder has to begin before 08:31 and end after it. The
// times compare correctly as text because they are zero-padded.
TEST(DemoData, TodayHasADueReminderForBothStaffMembers) {
    // A fixed moment makes "now" the same for the data and the check below.
    ScopedEnv fixed("REFHOST_SERVER_TIME", "2006-12-08 08:31:00");
    // The database must be created after the moment is fixed, since its demo entries are placed
    // around that moment.
    TestDatabase db(true);
    ASSERT_TRUE(db.ok());
    for (const char* staff : {"1001", "1002"}) {
        const QString due = db.scalar(
            QStringLiteral(
                "select count(*) from zg_rc where `职工编号`='%1' and `日志日期`='2006年12月8日' and "
                "`是否提醒`='真' and `开始时间` < '08:31' and `结束时间` > '08:31'")
                .arg(QLatin1String(staff)));
        EXPECT_EQ(due, QStringLiteral("1")) << staff;
        const int month = db.scalar(QStringLiteral("select count(*) from zg_rc where `职工编号`='%1'")
                                        .arg(QLatin1String(staff)))
                              .toInt();
        EXPECT_GE(month, 20) << staff;
    }
    // The entries stay close to today: the days 16 before and 16 after it, 22 November and 24
    // December, hold none.
    const QDate today(2006, 12, 8);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zg_rc where `日志日期` in ('%1','%2')")
                            .arg(dateKey(today.addDays(-16)), dateKey(today.addDays(16)))),
              QStringLiteral("0"));
    EXPECT_GE(db.scalar(QStringLiteral("select count(*) from zg_rc where `事务类型`='1'")).toInt(), 1);
    EXPECT_GE(db.scalar(QStringLiteral("select count(*) from zg_rc where `是否关注`='真'")).toInt(), 1);
}

TEST(DemoData, OneEntryHasAViewPasswordAndOneNoTitle) {
    TestDatabase db(true);
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zg_rc where `查看密码`<>''")),
              QStringLiteral("1"));
    // The hash text is salted and differs from one creation to the next, so it is checked by its
    // prefix and by verification, not by comparison with a constant.
    const QByteArray stored =
        db.scalar(QStringLiteral("select `查看密码` from zg_rc where `查看密码`<>''")).toLatin1();
    // sodium_init returns 1 when the library was already initialised, hence the test for a
    // non-negative value.
    ASSERT_GE(sodium_init(), 0);
    EXPECT_TRUE(stored.startsWith("$argon2id$"));
    // Zero means that the password matches. The length leaves out the terminating null.
    EXPECT_EQ(crypto_pwhash_str_verify(stored.constData(), "123456", 6), 0);
    EXPECT_NE(crypto_pwhash_str_verify(stored.constData(), "12345", 5), 0);
    EXPECT_EQ(
        db.scalar(QStringLiteral("select count(*) from zg_rc where `日志标题`='' and `职工编号`='1001'")),
        QStringLiteral("1"));
}

TEST(DemoData, PermissionsConfigurationAndSchemesServeTheModule) {
    // No moment is fixed in this test, so the data and the curdate() in the query below both
    // follow the server's real date.
    TestDatabase db(true);
    ASSERT_TRUE(db.ok());
    const auto h = db.handle();
    // The permissions are fetched for one staff member and module first, then searched for a
    // single right. 1001 holds "04"; 1002 does not, though "01" shows that 1002 has rights at all.
    EXPECT_EQ(外部接口_是否有某权限(外部接口_取权限(h, "1001", "008"), "04"), 1);
    EXPECT_EQ(外部接口_是否有某权限(外部接口_取权限(h, "1002", "008"), "04"), 0);
    EXPECT_EQ(外部接口_是否有某权限(外部接口_取权限(h, "1002", "008"), "01"), 1);
    struct Key {
        const char* key;
        const char* value;
    };
    for (const Key& k : {Key{"界面图片是否存在", "1"}, Key{"界面图片存在高度", "60"},
                         Key{"工具条列表方式", "1"}, Key{"工具条是否存在", "1"}, Key{"工具条高度", "55"},
                         Key{"查询分组框是否存在", "1"}, Key{"每页行数", "20"}})
        EXPECT_STREQ(外部接口_取配置(h, refhost::toGbk(QString::fromUtf8(k.key)), "009"), k.value) << k.key;

    // The host functions take GBK bytes, while db.scalar takes a QString, so the same query is
    // written once for each side.
    const QByteArray mine =
        refhost::toGbk(QStringLiteral("select "
                                      "`id`,`职工编号`,`日志日期`,`开始时间`,`结束时间`,`是否提醒`,`事务类型`"
                                      ",`是否关注`,`日志标题`,`日志内容` "
                                      "from `zg_rc` where `职工编号`='1001'"));
    // The number is copied out of the returned pointer before it is handed to the next host call.
    const QByteArray scheme(外部接口_取默认方案编号(h, "008_001", "1001"));
    ASSERT_FALSE(scheme.isEmpty());
    // The default scheme must not hide any of 1001's own entries.
    EXPECT_EQ(外部接口_取记录总数(h, mine, scheme),
              db.scalar(QStringLiteral("select count(*) from zg_rc where `职工编号`='1001'")).toInt());
    // The second scheme: this month's work entries, by the server's date.
    const int monthWork =
        db.scalar(QStringLiteral("select count(*) from zg_rc where `职工编号`='1001' and `事务类型`='0' "
                                 "and `日志日期` like concat(year(curdate()),'年',month(curdate()),'月%')"))
            .toInt();
    // Without this check an empty month would let the comparison below pass as 0 against 0.
    EXPECT_GT(monthWork, 0);
    EXPECT_EQ(外部接口_取记录总数(h, mine, "1001-02"), monthWork);
}
