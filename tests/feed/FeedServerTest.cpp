// The feed's HTTP answers as calendar clients meet them: a good token, an
// unknown and a revoked one, HEAD, 304, other paths and methods, and a
// database that goes away and comes back.
#include "FeedFixture.h"
#include "FeedProcess.h"
#include "FeedToken.h"
#include "FeedVerdict.h"
#include "HttpFetch.h"
#include "ScratchServer.h"

#include <QThread>
#include <gtest/gtest.h>

TEST(FeedServer, AnswersGoodUnknownAndRevokedTokensHeadAndNotModified) {
    FeedFixture feed;
    ASSERT_TRUE(feed.ok());
    FeedRow row;
    row.title = QStringLiteral("部门例会");
    const int id = feed.insert(row);
    const QString token = feed.issueToken();
    ASSERT_FALSE(token.isEmpty());
    FeedProcess server(feed.options());
    ASSERT_TRUE(server.ok());
    const QString url = server.base() + QStringLiteral("/feed/") + token + QStringLiteral(".ics");

    const HttpReply good = HttpFetch::fetch("GET", url);
    ASSERT_EQ(good.status, 200);
    EXPECT_EQ(good.header("Content-Type"), "text/calendar; charset=utf-8");
    const QByteArray etag = good.header("ETag");
    EXPECT_TRUE(etag.startsWith('"') && etag.endsWith('"') && etag.size() > 16) << etag.toStdString();
    EXPECT_TRUE(good.header("Last-Modified").endsWith(" GMT")) << good.header("Last-Modified").toStdString();
    EXPECT_EQ(good.header("Content-Length").toLongLong(), good.body.size());
    const FeedVerdict verdict(good.body);
    ASSERT_TRUE(verdict.refused().isEmpty()) << verdict.summary();
    EXPECT_EQ(
        verdict.event(QStringLiteral("%1@%2").arg(id).arg(feed.db().name())).value(QStringLiteral("summary")),
        QStringLiteral("部门例会"));

    const HttpReply head = HttpFetch::fetch("HEAD", url);
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.isEmpty());
    EXPECT_EQ(head.header("Content-Length").toLongLong(), good.body.size());
    EXPECT_EQ(head.header("ETag"), etag);

    const HttpReply unchanged = HttpFetch::fetch("GET", url, {{"If-None-Match", etag}});
    EXPECT_EQ(unchanged.status, 304);
    EXPECT_TRUE(unchanged.body.isEmpty());
    EXPECT_EQ(unchanged.header("ETag"), etag);
    EXPECT_EQ(HttpFetch::fetch("GET", url, {{"If-None-Match", "\"other\", " + etag}}).status, 304);
    EXPECT_EQ(HttpFetch::fetch("GET", url, {{"If-None-Match", "W/\"other\""}}).status, 200);

    // A changed row is a new version: a full answer under a new tag.
    ASSERT_TRUE(
        feed.db().exec(QStringLiteral("UPDATE zg_rc SET `日志标题` = '改期的例会' WHERE id = %1").arg(id)));
    const HttpReply changed = HttpFetch::fetch("GET", url, {{"If-None-Match", etag}});
    EXPECT_EQ(changed.status, 200);
    EXPECT_NE(changed.header("ETag"), etag);
    EXPECT_TRUE(changed.body.contains(QStringLiteral("改期的例会").toUtf8()));

    // Unknown tokens, other paths and other methods tell nothing.
    const QString unknown = QString::fromLatin1(FeedToken::generate());
    for (const QString& path :
         {QStringLiteral("/feed/") + unknown + QStringLiteral(".ics"), QStringLiteral("/"),
          QStringLiteral("/feed/"), QStringLiteral("/feed/") + token,
          QStringLiteral("/feed/") + token + QStringLiteral(".ics/x"),
          QStringLiteral("/feed/") + token.left(42) + QStringLiteral(".ics"), QStringLiteral("/feed/x.ics"),
          QStringLiteral("/feed/%2e%2e/") + token + QStringLiteral(".ics")}) {
        const HttpReply missing = HttpFetch::fetch("GET", server.base() + path);
        EXPECT_EQ(missing.status, 404) << path.toStdString();
        EXPECT_TRUE(missing.body.isEmpty()) << path.toStdString();
    }
    const HttpReply post = HttpFetch::fetch("POST", url);
    EXPECT_EQ(post.status, 405);
    EXPECT_EQ(post.header("Allow"), "GET, HEAD");

    // Revoked: the same URL answers as an unknown one, at once.
    const ProcessRun revoke = feed.launch({QStringLiteral("feed-token"), QStringLiteral("--staff"),
                                           QStringLiteral("1001"), QStringLiteral("--revoke")});
    ASSERT_EQ(revoke.exitCode, 0) << revoke.err.toStdString();
    const HttpReply revoked = HttpFetch::fetch("GET", url);
    EXPECT_EQ(revoked.status, 404);
    EXPECT_TRUE(revoked.body.isEmpty());

    // The token is the credential: nothing the server says holds it.
    EXPECT_FALSE(server.errors().contains(token.toLatin1())) << server.errors().toStdString();
}

TEST(FeedServer, AnswersServiceUnavailableWhileTheDatabaseIsAwayAndRecovers) {
    ScratchServer scratch;
    ASSERT_TRUE(scratch.ok());
    const QStringList options{QStringLiteral("--socket"), scratch.socket(), QStringLiteral("--database"),
                              QStringLiteral("feedlost")};
    auto launch = [&](const QStringList& arguments) {
        return ProcessRunner::run(QStringLiteral(SCHEDULE_HOST_PROGRAM), options + arguments);
    };
    ASSERT_EQ(launch({QStringLiteral("init-db"), QStringLiteral("--demo")}).exitCode, 0);
    const ProcessRun issued =
        launch({QStringLiteral("feed-token"), QStringLiteral("--staff"), QStringLiteral("1001")});
    ASSERT_EQ(issued.exitCode, 0) << issued.err.toStdString();
    const QString token = QString::fromUtf8(issued.out).trimmed().section(QLatin1Char('/'), -1);
    FeedProcess server(options);
    ASSERT_TRUE(server.ok());
    const QString url = server.base() + QStringLiteral("/feed/") + token;
    ASSERT_EQ(HttpFetch::fetch("GET", url).status, 200);

    ASSERT_TRUE(scratch.kill());
    for (int i = 0; i < 3; ++i) {
        const HttpReply away = HttpFetch::fetch("GET", url);
        EXPECT_EQ(away.status, 503);
        EXPECT_TRUE(away.body.isEmpty());
        EXPECT_FALSE(away.header("Retry-After").isEmpty());
    }

    ASSERT_TRUE(scratch.start());
    // A failed connection is not tried again within a second.
    int status = 0;
    for (int i = 0; i < 40 && status != 200; ++i) {
        status = HttpFetch::fetch("GET", url).status;
        if (status != 200)
            QThread::msleep(100);
    }
    EXPECT_EQ(status, 200);
    const QByteArray said = server.errors();
    EXPECT_TRUE(said.contains("the database does not answer")) << said.toStdString();
    EXPECT_TRUE(said.contains("the database answers again")) << said.toStdString();
}
