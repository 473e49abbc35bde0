// Server time, real and fixed for tests and demos of a given day.
#include "HostCore.h"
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
    // Parsed into date values so that the two readings can be compared as moments.
    const QDateTime server = QDateTime::fromString(answer, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime again =
        QDateTime::fromString(db.scalar(QStringLiteral("select date_format(now(), '%Y-%m-%d %H:%i:%s')")),
                              QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The host's time was read first, so the second reading may be equal, within the same second,
    // but not earlier.
    EXPECT_LE(server, again);
    EXPECT_STREQ(外部接口_取服务器时间(0), "");
}

TEST(ServerTime, FixedMomentIsAnsweredAndNowAgrees) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    // The fixed moment has to govern SQL as well as the returned text: now() and curdate() in the
    // queries below must give the same day.
    ScopedEnv fixed("REFHOST_SERVER_TIME", "2006-12-08 08:31:00");
    EXPECT_STREQ(外部接口_取服务器时间(db.handle()), "2006-12-08 08:31:00");
    EXPECT_EQ(db.scalar(QStringLiteral("select date_format(now(), '%Y-%m-%d %H:%i')")),
              QStringLiteral("2006-12-08 08:31"));
    EXPECT_EQ(db.scalar(QStringLiteral("select curdate()")), QStringLiteral("2006-12-08"));
}

// Hosts answer other forms too; the fixed moment is answered in the form given.
TEST(ServerTime, OtherFormsAreAnsweredAsGiven) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    // The text comes back as written, while the server needs a real moment: from "2006-12-8
    // 8:31:05" now() must still give 2006-12-08 08:31. The second form contains Chinese
    // characters, so the answer is decoded from GBK before it is compared.
    for (const char* form : {"2006-12-8 8:31:05", "2006年12月8日 08:31"}) {
        ScopedEnv fixed("REFHOST_SERVER_TIME", QByteArray(form));
        EXPECT_EQ(refhost::fromGbk(外部接口_取服务器时间(db.handle())), QString::fromUtf8(form));
        EXPECT_EQ(db.scalar(QStringLiteral("select date_format(now(), '%Y-%m-%d %H:%i')")),
                  QStringLiteral("2006-12-08 08:31"))
            << form;
    }
}

TEST(ServerTime, MalformedFixedMomentFallsBackToTheServer) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    // December has no day 32, so the value cannot be a moment. It must be neither returned nor
    // corrected to a nearby day; the answer has the usual form of a real server time.
    ScopedEnv fixed("REFHOST_SERVER_TIME", "2006-12-32 08:31");
    const QString answer = QString::fromLatin1(外部接口_取服务器时间(db.handle()));
    EXPECT_FALSE(answer.startsWith(QStringLiteral("2006-12-32")));
    EXPECT_TRUE(QDateTime::fromString(answer, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
        << answer.toStdString();
}
