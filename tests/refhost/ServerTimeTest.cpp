// Server time, real and fixed for tests and demos of a given day.
#include "HostFunctions.h"
#include "ScopedEnv.h"
#include "TestDatabase.h"

#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(ServerTime, AnswersTheServersNowInFixedForm) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    const QString answer = QString::fromLatin1(外部接口_取服务器时间(db.handle()));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"))
                    .match(answer)
                    .hasMatch())
        << answer.toStdString();
    const QDateTime server = QDateTime::fromString(answer, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime again =
        QDateTime::fromString(db.scalar(QStringLiteral("select date_format(now(), '%Y-%m-%d %H:%i:%s')")),
                              QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_LE(server, again);
    EXPECT_STREQ(外部接口_取服务器时间(0), "");
}

TEST(ServerTime, FixedMomentIsAnsweredAndNowAgrees) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    ScopedEnv fixed("REFHOST_SERVER_TIME", "2006-12-08 08:31:00");
    EXPECT_STREQ(外部接口_取服务器时间(db.handle()), "2006-12-08 08:31:00");
    EXPECT_EQ(db.scalar(QStringLiteral("select date_format(now(), '%Y-%m-%d %H:%i')")),
              QStringLiteral("2006-12-08 08:31"));
    EXPECT_EQ(db.scalar(QStringLiteral("select curdate()")), QStringLiteral("2006-12-08"));
}

TEST(ServerTime, MalformedFixedMomentFallsBackToTheServer) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    ScopedEnv fixed("REFHOST_SERVER_TIME", "2006-12-08 8:31");
    const QString answer = QString::fromLatin1(外部接口_取服务器时间(db.handle()));
    EXPECT_NE(answer, QStringLiteral("2006-12-08 08:31:00"));
    EXPECT_TRUE(QDateTime::fromString(answer, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
        << answer.toStdString();
}
