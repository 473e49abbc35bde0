// The feed's HTTP answers as calendar clients meet them: a good token, an
// unknown and a revoked one, HEAD, 304, other paths and methods, and a
// database that goes away and comes back.
#include "FeedSubscription.h"
#include "FeedToken.h"
#include "FeedVerdict.h"
#include "HttpFetch.h"
#include "RawHttp.h"
#include "ScratchFeed.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <QThread>
#include <QTimeZone>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// A calendar checked less than a second ago is taken as it was then: a write
// shows from the first request after that second.
void waitForTheKeptDigest() {
    // The second for which a digest is kept, and 100 ms on top so that the next request surely
    // falls after it.
    QThread::msleep(1100);
}

// Reads an HTTP date such as "Wed, 20 May 2026 08:30:00 GMT", which has to end in the four
// characters cut off here. The C locale reads the English day and month names whatever the
// system's language. The text is first taken as local time; setting the zone then relabels it as
// UTC without shifting the hour. Text that does not parse gives an invalid date.
QDateTime httpDate(const QByteArray& text) {
    QDateTime moment = QLocale::c().toDateTime(QString::fromLatin1(text).chopped(4),
                                               QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"));
    moment.setTimeZone(QTimeZone::utc());
    return moment;
}

} // namespace

// Follows one subscription through its life on a running server: the first full answer,
// revalidation, a changed row, requests that must not match, and the token's end. The tag of the
// first answer is what the later steps send back.
TEST(FeedServer, AnswersGoodUnknownAndRevokedTokensHeadAndNotModified) {
    FeedSubscription subscribed;
    ASSERT_TRUE(subscribed.ok());
    FeedFixture& feed = subscribed.feed;
    FeedProcess& server = *subscribed.server;
    const int id = subscribed.id;
    const QString token = subscribed.token;
    const QString url = subscribed.url(server);

    const HttpReply good = HttpFetch::fetch("GET", url);
    ASSERT_EQ(good.status, 200);
    EXPECT_EQ(good.header("Content-Type"), "text/calendar; charset=utf-8");
    const QByteArray etag = good.header("ETag");
    // The tag is a weak one, W/ followed by a quoted value; the size rules out an empty or very
    // short value.
    EXPECT_TRUE(etag.startsWith("W/\"") && etag.endsWith('"') && etag.size() > 16) << etag.toStdString();
    EXPECT_TRUE(good.header("Last-Modified").endsWith(" GMT")) << good.header("Last-Modified").toStdString();
    EXPECT_EQ(good.header("Content-Length").toLongLong(), good.body.size());
    const FeedVerdict verdict(good.body);
    ASSERT_TRUE(verdict.refused().isEmpty()) << verdict.summary();
    // An event's UID is the entry's id and the database's name joined by @, so the test can work
    // out which event to look for.
    EXPECT_EQ(
        verdict.event(QStringLiteral("%1@%2").arg(id).arg(feed.db().name())).value(QStringLiteral("summary")),
        QStringLiteral("部门例会"));

    // HEAD has to describe the body that GET would send: the same length and tag, with nothing
    // after the headers.
    const HttpReply head = HttpFetch::fetch("HEAD", url);
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.isEmpty());
    EXPECT_EQ(head.header("Content-Length").toLongLong(), good.body.size());
    EXPECT_EQ(head.header("ETag"), etag);

    const HttpReply unchanged = HttpFetch::fetch("GET", url, {{"If-None-Match", etag}});
    EXPECT_EQ(unchanged.status, 304);
    EXPECT_TRUE(unchanged.body.isEmpty());
    EXPECT_EQ(unchanged.header("ETag"), etag);
    // The header may list several tags, and one match among them is enough for a 304.
    EXPECT_EQ(HttpFetch::fetch("GET", url, {{"If-None-Match", "\"other\", " + etag}}).status, 304);
    // The tag sent back without its W/ matches as well.
    EXPECT_EQ(HttpFetch::fetch("GET", url, {{"If-None-Match", etag.mid(2)}}).status, 304);
    // A tag that matches nothing gets the full calendar.
    EXPECT_EQ(HttpFetch::fetch("GET", url, {{"If-None-Match", "W/\"other\""}}).status, 200);

    // A changed row: a full answer under a new tag.
    ASSERT_TRUE(
        feed.db().exec(QStringLiteral("UPDATE zg_rc SET `日志标题` = '改期的例会' WHERE id = %1").arg(id)));
    // Without this wait the server could still go by the digest it checked for the requests above
    // and answer 304.
    waitForTheKeptDigest();
    const HttpReply changed = HttpFetch::fetch("GET", url, {{"If-None-Match", etag}});
    EXPECT_EQ(changed.status, 200);
    EXPECT_NE(changed.header("ETag"), etag);
    EXPECT_TRUE(changed.body.contains(QStringLiteral("改期的例会").toUtf8()));

    // Unknown tokens, other paths and other methods tell nothing.
    const QString unknown = QString::fromLatin1(FeedToken::generate());
    // Several of these hold the valid token in a path that is not quite right: without .ics, with
    // something after it, cut to 42 characters. They must get the same empty 404 as the unknown
    // token, or the answer would tell a caller that the token exists.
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
    // Sent to the valid URL, so the refusal is due to the method alone.
    const HttpReply post = HttpFetch::fetch("POST", url);
    EXPECT_EQ(post.status, 405);
    EXPECT_EQ(post.header("Allow"), "GET, HEAD");

    // Revoked: the same URL answers as an unknown one, at once.
    const ProcessRun revoke = feed.launch({QStringLiteral("feed-token"), QStringLiteral("--staff"),
                                           QStringLiteral("1001"), QStringLiteral("--revoke")});
    // The revocation runs as a separate command while the server keeps running, so the server can
    // learn of it only from the database.
    ASSERT_EQ(revoke.exitCode, 0) << revoke.err.toStdString();
    // There is no wait here, unlike after a changed row: the second for which a digest is kept
    // must not prolong a revoked token.
    const HttpReply revoked = HttpFetch::fetch("GET", url);
    EXPECT_EQ(revoked.status, 404);
    EXPECT_TRUE(revoked.body.isEmpty());

    // The token is the credential: nothing the server says holds it.
    EXPECT_FALSE(server.errors().contains(token.toLatin1())) << server.errors().toStdString();
}

// zg_rc keeps no change time: the tag comes from the rows, and Last-Modified
// and DTSTAMP from when this server first saw that tag.
TEST(FeedServer, TheTagFollowsWhatTheOwnersCalendarShows) {
    // Compares the tag, the date and the body over time: first with nothing changed, then after
    // writes the calendar does not show, then after writes it does, and at last on a second
    // server.
    FeedSubscription subscribed;
    ASSERT_TRUE(subscribed.ok());
    FeedFixture& feed = subscribed.feed;
    const int id = subscribed.id;
    const QString url = subscribed.url(*subscribed.server);
    const HttpReply first = HttpFetch::fetch("GET", url);
    ASSERT_EQ(first.status, 200);
    const QByteArray etag = first.header("ETag");
    const QDateTime seen = httpDate(first.header("Last-Modified"));
    ASSERT_TRUE(seen.isValid()) << first.header("Last-Modified").toStdString();
    // The date is when the server first saw these rows, which was just now; a minute leaves room
    // for a slow run.
    EXPECT_LE(std::abs(seen.secsTo(QDateTime::currentDateTimeUtc())), 60);
    // The body carries the same moment as the header in the form iCalendar uses: 08:30:00 on 20
    // May 2026 becomes 20260520T083000Z.
    EXPECT_TRUE(
        first.body.contains("DTSTAMP:" + seen.toString(QStringLiteral("yyyyMMdd'T'hhmmss'Z'")).toLatin1()));

    // The same tag, the same bytes, for as long as the server runs.
    QThread::msleep(1100);
    // More than a second has passed, so a stamp taken anew for each answer would differ by now, in
    // the header and in the body.
    const HttpReply again = HttpFetch::fetch("GET", url);
    EXPECT_EQ(again.header("ETag"), etag);
    EXPECT_EQ(again.header("Last-Modified"), first.header("Last-Modified"));
    EXPECT_EQ(again.body, first.body);

    // Writes that change nothing the calendar shows leave it unchanged.
    FeedRow someoneElse;
    someoneElse.staff = QStringLiteral("1002");
    feed.insert(someoneElse);
    ASSERT_TRUE(feed.db().exec(QStringLiteral("UPDATE zg_rc SET `是否关注` = '真' WHERE id = %1").arg(id)));
    const HttpReply unchanged = HttpFetch::fetch("GET", url, {{"If-None-Match", etag}});
    EXPECT_EQ(unchanged.status, 304);
    EXPECT_EQ(unchanged.header("ETag"), etag);
    EXPECT_EQ(unchanged.header("Last-Modified"), first.header("Last-Modified"));

    // The owner's insert, update and delete each give a new tag, stamped when first seen.
    QSet<QByteArray> tags{etag};
    // Holds the newest tag for the next request, while the set keeps all the earlier ones: a write
    // that led back to any former tag fails, not just one that repeats the last.
    QByteArray last = etag;
    FeedRow added;
    added.title = QStringLiteral("客户回访");
    // A write by the owner and the number of events the calendar has to hold after it.
    struct Write {
        const char* what;
        std::function<void()> run;
        int events;
    };
    // Captured by reference: the insert fills it in when it runs, and the update after it reads it
    // then. The writes therefore have to stay in this order.
    int addedId = 0;
    // The calendar starts with one event. The insert makes it two, the update keeps two, and the
    // delete removes the original entry, which leaves the added one.
    const QList<Write> writes{
        {"insert", [&] { addedId = feed.insert(added); }, 2},
        {"update",
         [&] {
             ASSERT_TRUE(feed.db().exec(
                 QStringLiteral("UPDATE zg_rc SET `开始时间` = '09:00' WHERE id = %1").arg(addedId)));
         },
         2},
        {"delete",
         [&] { ASSERT_TRUE(feed.db().exec(QStringLiteral("DELETE FROM zg_rc WHERE id = %1").arg(id))); }, 1},
    };
    for (const Write& write : writes) {
        write.run();
        waitForTheKeptDigest();
        // Sends the tag from before the write, which must no longer match.
        const HttpReply changed = HttpFetch::fetch("GET", url, {{"If-None-Match", last}});
        EXPECT_EQ(changed.status, 200) << write.what;
        last = changed.header("ETag");
        EXPECT_FALSE(tags.contains(last)) << write.what;
        tags.insert(last);
        // HTTP dates count whole seconds, so the comparison can be strict only because more than a
        // second has passed since the first answer.
        EXPECT_GT(httpDate(changed.header("Last-Modified")), seen) << write.what;
        const FeedVerdict verdict(changed.body);
        EXPECT_EQ(verdict.events().size(), write.events) << write.what << ' ' << verdict.summary();
        // The tag just handed out has to be good for revalidation straight away.
        EXPECT_EQ(HttpFetch::fetch("GET", url, {{"If-None-Match", last}}).status, 304) << write.what;
    }

    // Another server on the same rows names them by the same tag.
    FeedProcess other(feed.options());
    // The second server has seen none of the first one's requests, so an equal tag can come only
    // from the rows and not from anything a server remembers.
    ASSERT_TRUE(other.ok());
    const QString otherUrl = subscribed.url(other);
    EXPECT_EQ(HttpFetch::fetch("GET", otherUrl, {{"If-None-Match", last}}).status, 304);
    EXPECT_EQ(HttpFetch::fetch("HEAD", otherUrl).header("ETag"), last);
}

// Uses a scratch database server of its own, because the test kills it. The feed server runs
// through the outage without a restart and has to recover by itself.
TEST(FeedServer, AnswersServiceUnavailableWhileTheDatabaseIsAwayAndRecovers) {
    ScratchFeed feed(QStringLiteral("feedlost"));
    ASSERT_TRUE(feed.ok());
    ScratchServer& scratch = feed.server();
    FeedProcess server(feed.options());
    ASSERT_TRUE(server.ok());
    const QString url = server.base() + feed.path();
    // One good answer first, so that the outage hits a server that has already read the database.
    ASSERT_EQ(HttpFetch::fetch("GET", url).status, 200);

    ASSERT_TRUE(scratch.kill());
    // Asked repeatedly, so that the requests after the one that notices the loss are covered too.
    // Each needs a Retry-After to tell the client to come back.
    for (int i = 0; i < 3; ++i) {
        const HttpReply away = HttpFetch::fetch("GET", url);
        EXPECT_EQ(away.status, 503);
        EXPECT_TRUE(away.body.isEmpty());
        EXPECT_FALSE(away.header("Retry-After").isEmpty());
    }

    ASSERT_TRUE(scratch.start());
    // A failed connection is not tried again within a second.
    int status = 0;
    // Tries up to 40 times with 100 ms between, about four seconds besides the requests, which is
    // ample for the one-second pause between connection attempts.
    for (int i = 0; i < 40 && status != 200; ++i) {
        status = HttpFetch::fetch("GET", url).status;
        if (status != 200)
            QThread::msleep(100);
    }
    EXPECT_EQ(status, 200);
    // Both turns have to be reported, the loss and the recovery.
    const QByteArray said = server.errors();
    EXPECT_TRUE(said.contains("the database does not answer")) << said.toStdString();
    EXPECT_TRUE(said.contains("the database answers again")) << said.toStdString();
}

// The path is matched as sent, whole; what HTTP/1.1 asks of a request is asked.
TEST(FeedServer, MatchesTheRawPathExactlyAndSpeaksStrictHttp) {
    FeedSubscription subscribed;
    ASSERT_TRUE(subscribed.ok());
    const int port = subscribed.server->base().section(QLatin1Char(':'), -1).toInt();
    const QByteArray token = subscribed.token.toLatin1();
    const QByteArray path = "/feed/" + token + ".ics";
    // The requests are written out byte by byte, so that no client library tidies up the path or
    // adds the headers whose absence is tested.
    const RawReply first = RawHttp::exchange(port, RawHttp::get(path));
    ASSERT_EQ(first.status, 200);
    const QByteArray lastModified = first.header("Last-Modified");

    // A request as it goes over the wire and the status it has to get.
    struct Case {
        const char* what;
        QByteArray request;
        int status;
    };
    const QByteArray host = "Host: 127.0.0.1\r\n";
    // The first cases spell the right path in ways a decoding or tidying server would accept: a
    // token starting with A, for instance, is sent with %41 in its place. Only the query is left
    // out of the match. Host is required from HTTP/1.1 on, so the same request passes as HTTP/1.0.
    // A date that cannot be read counts as no condition, and a tag that does not match gives 200
    // even where the date alone would give 304.
    const QList<Case> cases{
        {"a line break after the path", RawHttp::get(path + "%0A"), 404},
        {"a NUL after the path", RawHttp::get(path + "%00"), 404},
        {"the token's first letter percent-encoded",
         RawHttp::get("/feed/%" + QByteArray::number(token.at(0), 16).toUpper() + token.mid(1) + ".ics"),
         404},
        {"the dot percent-encoded", RawHttp::get("/feed/" + token + "%2eics"), 404},
        {"a slash doubled", RawHttp::get("//feed/" + token + ".ics"), 404},
        {"a query after the path", RawHttp::get(path + "?refresh=1"), 200},
        {"HTTP/1.1 without Host", "GET " + path + " HTTP/1.1\r\nConnection: close\r\n\r\n", 400},
        {"HTTP/2.0", "GET " + path + " HTTP/2.0\r\n" + host + "Connection: close\r\n\r\n", 505},
        {"HTTP/1.0 without Host", "GET " + path + " HTTP/1.0\r\n\r\n", 200},
        {"If-Modified-Since the Last-Modified",
         RawHttp::get(path, "If-Modified-Since: " + lastModified + "\r\n"), 304},
        {"If-Modified-Since a day before",
         RawHttp::get(path, "If-Modified-Since: " +
                                QLocale::c()
                                    .toString(httpDate(lastModified).addDays(-1),
                                              QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
                                    .toLatin1() +
                                "\r\n"),
         200},
        {"If-Modified-Since that does not read", RawHttp::get(path, "If-Modified-Since: yesterday\r\n"), 200},
        {"If-None-Match decides over If-Modified-Since",
         RawHttp::get(path, "If-None-Match: W/\"other\"\r\nIf-Modified-Since: " + lastModified + "\r\n"),
         200},
    };
    for (const Case& c : cases) {
        const RawReply reply = RawHttp::exchange(port, c.request);
        EXPECT_EQ(reply.status, c.status) << c.what;
        if (c.status == 404) {
            EXPECT_TRUE(reply.body.isEmpty()) << c.what;
        }
        if (c.status == 304) {
            // Whichever condition led to the 304, it has to name the same tag as the full answer.
            EXPECT_EQ(reply.header("ETag"), first.header("ETag")) << c.what;
            // No length that would name an empty calendar.
            EXPECT_NE(reply.header("Content-Length"), "0") << c.what;
        }
        // The server has to end the connection after each of these answers, the refusals included.
        EXPECT_TRUE(reply.closed) << c.what;
    }
    EXPECT_FALSE(subscribed.server->errors().contains(token)) << subscribed.server->errors().toStdString();
}

// What failed is said: a privilege taken away, a table gone; and the feed
// answers again once it can read.
TEST(FeedServer, SaysWhichPrivilegeOrTableItLacks) {
    // No server yet: it has to run under an account with few privileges, which is created first.
    FeedSubscription subscribed(FeedSubscription::Serve::No);
    ASSERT_TRUE(subscribed.ok());
    TestDatabase& db = subscribed.feed.db();
    // The last 12 characters of the database's name tie the account to this test, and with the
    // prefix the name stays at 17 characters at most.
    const QString user = QStringLiteral("feed_%1").arg(db.name().right(12));
    const QString account = QStringLiteral("'%1'@'localhost'").arg(user);
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE USER %1 IDENTIFIED BY 'feed-reader-pw'").arg(account)));
    // A shared_ptr calls its deleter even for a null pointer, so the account is dropped on every
    // way out, a failed assertion included. Dropping the database would not remove it. Declared
    // before the server, it is destroyed after it, when the server no longer uses the account.
    const std::shared_ptr<void> dropUser(
        nullptr, [&](void*) { db.exec(QStringLiteral("DROP USER %1").arg(account)); });
    // Table privileges: a change of them holds from an open connection's next
    // statement (those of a whole database only from its next USE).
    auto grant = [&](const char* verb, const char* table) {
        // GRANT goes with TO and REVOKE with FROM. The five values are put in by one call, so a
        // percent sign inside one of them is not taken for a marker.
        return db.exec(QStringLiteral("%1 SELECT ON `%2`.`%3` %4 %5")
                           .arg(QLatin1String(verb), db.name(), QLatin1String(table),
                                QLatin1String(qstrcmp(verb, "GRANT") == 0 ? "TO" : "FROM"), account));
    };
    // Nothing beyond these three tables is granted, so the first good answer below also shows that
    // the feed needs no more.
    for (const char* table : {"zg_rc", "host_feed_token", "personnel_file"})
        ASSERT_TRUE(grant("GRANT", table)) << table;
    // The server process inherits the environment as it is at its start, so the password has to be
    // set before the object is made.
    qputenv("SCHEDULE_DB_PASSWORD", "feed-reader-pw");
    // One worker: the change must reach the connection it already holds.
    FeedProcess server(subscribed.feed.options() + QStringList{QStringLiteral("--user"), user},
                       {QStringLiteral("--workers"), QStringLiteral("1")});
    // Taken out again once the server has started, so that processes launched later do not inherit
    // this account's password.
    qunsetenv("SCHEDULE_DB_PASSWORD");
    ASSERT_TRUE(server.ok()) << server.errors().toStdString();
    const QString url = subscribed.url(server);
    // Shows that the grants suffice, and leaves the single worker with an open connection for the
    // change below.
    ASSERT_EQ(HttpFetch::fetch("GET", url).status, 200);

    ASSERT_TRUE(grant("REVOKE", "host_feed_token"));
    // Needs no wait: the token has to be looked up even while the calendar's digest is still kept.
    EXPECT_EQ(HttpFetch::fetch("GET", url).status, 503);
    QByteArray said = server.errors();
    EXPECT_TRUE(said.contains("refuses the feed a privilege")) << said.toStdString();
    // A refused privilege must not be reported as an outage, or the operator would look for the
    // fault in the wrong place.
    EXPECT_FALSE(said.contains("does not answer")) << said.toStdString();

    ASSERT_TRUE(grant("GRANT", "host_feed_token"));
    int status = 0;
    // Up to 30 tries with 200 ms between, about six seconds, for the server to read the table
    // again without a restart.
    for (int i = 0; i < 30 && status != 200; ++i) {
        status = HttpFetch::fetch("GET", url).status;
        if (status != 200)
            QThread::msleep(200);
    }
    EXPECT_EQ(status, 200);

    ASSERT_TRUE(db.exec(QStringLiteral("DROP TABLE zg_rc")));
    // Within the kept second the server could answer without touching the table, and the loss
    // would not show.
    waitForTheKeptDigest();
    EXPECT_EQ(HttpFetch::fetch("GET", url).status, 503);
    said = server.errors();
    EXPECT_TRUE(said.contains("a table the feed reads is missing")) << said.toStdString();
    EXPECT_FALSE(said.contains(subscribed.token.toLatin1())) << said.toStdString();
}
