// The feed as a server reachable from anywhere meets clients that do not play
// fair: slow senders, a huge header, a huge body, a thousand idle connections
// under a file limit, and a database that hangs. Each time an honest client,
// from an address of its own, is answered meanwhile.
#include "FeedSubscription.h"
#include "RawHttp.h"
#include "ScratchFeed.h"

#include <QThread>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

int portOf(const FeedProcess& server) {
    return server.base().section(QLatin1Char(':'), -1).toInt();
}

// An honest subscriber's request, from 127.0.0.2: the calendar in full.
void expectHonestAnswer(const FeedProcess& server, const FeedSubscription& subscribed, const char* while_) {
    const RawReply reply = RawHttp::exchange(portOf(server), RawHttp::get(subscribed.path()));
    EXPECT_EQ(reply.status, 200) << while_;
    EXPECT_TRUE(reply.body.contains("SUMMARY:部门例会")) << while_;
}

void record(FeedProcess& server, const char* after) {
    std::cout << "feed server after " << after << ": VmRSS " << server.residentKiB() << " KiB, VmHWM "
              << server.residentKiB("VmHWM:") << " KiB\n";
}

} // namespace

TEST(FeedHostileClients, SlowSendersHugeHeadersAndBodiesAreCutShort) {
    FeedSubscription subscribed(FeedSubscription::Serve::No);
    ASSERT_TRUE(subscribed.ok());
    FeedProcess server(subscribed.feed.options(), {QStringLiteral("--idle-timeout"), QStringLiteral("2"),
                                                   QStringLiteral("--per-client"), QStringLiteral("50")});
    ASSERT_TRUE(server.ok());
    const int port = portOf(server);

    // Sixty connections that begin a request and never finish it: fifty are
    // held, the rest closed at once; an honest client still gets in.
    std::vector<std::unique_ptr<RawHttp>> slow;
    for (int i = 0; i < 60; ++i) {
        slow.push_back(std::make_unique<RawHttp>(port, "127.0.0.1"));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->send("GET /feed/");
    }
    int refused = 0;
    for (auto& connection : slow)
        refused += connection->closedWithin(50) ? 1 : 0;
    EXPECT_GE(refused, 10);
    expectHonestAnswer(server, subscribed, "sixty slow senders");
    // The held ones are closed once they have been idle for the timeout.
    for (auto& connection : slow)
        EXPECT_TRUE(connection->closedWithin(8000));
    slow.clear();

    // A header without end: the server stops reading it at its bound and says so.
    struct Endless {
        const char* what;
        QByteArray head;
        QByteArray piece;
    };
    const QList<Endless> endless{
        {"one huge header",
         "GET " + subscribed.path() + " HTTP/1.1\r\nHost: x\r\nX-Pad: ", QByteArray(1024 * 1024, 'a')},
        {"many headers", "GET " + subscribed.path() + " HTTP/1.1\r\nHost: x\r\n",
         QByteArray("X-A: b\r\n").repeated(128 * 1024)},
        {"a huge request line", "GET " + subscribed.path() + "?", QByteArray(1024 * 1024, 'q')},
    };
    for (const Endless& e : endless) {
        RawHttp attack(port, "127.0.0.3");
        ASSERT_TRUE(attack.send(e.head));
        qint64 sent = 0;
        const qint64 most = 256LL * 1024 * 1024;
        while (sent < most && attack.send(e.piece, 3000))
            sent += e.piece.size();
        EXPECT_LT(sent, most) << e.what << ": the server took every byte";
        expectHonestAnswer(server, subscribed, e.what);
        const RawReply answer = attack.read(5000);
        EXPECT_TRUE(answer.status == 431 || answer.status == 414 || answer.status == 0)
            << e.what << ": " << answer.status;
        EXPECT_TRUE(attack.closedWithin(5000)) << e.what;
        record(server, e.what);
    }

    // A body the feed never asked for is refused before a byte of it is read.
    struct Body {
        const char* what;
        QByteArray request;
        int status;
    };
    const QList<Body> bodies{
        {"POST of 4 GiB",
         "POST " + subscribed.path() + " HTTP/1.1\r\nHost: x\r\nContent-Length: 4294967296\r\n\r\n", 405},
        {"GET with 4 GiB",
         "GET " + subscribed.path() + " HTTP/1.1\r\nHost: x\r\nContent-Length: 4294967296\r\n\r\n", 413},
        {"GET chunked",
         "GET " + subscribed.path() + " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n", 413},
    };
    for (const Body& b : bodies) {
        RawHttp attack(port, "127.0.0.3");
        ASSERT_TRUE(attack.send(b.request));
        const RawReply answer = attack.read(5000);
        EXPECT_EQ(answer.status, b.status) << b.what;
        if (b.status == 405) {
            EXPECT_EQ(answer.header("Allow"), "GET, HEAD") << b.what;
        }
        EXPECT_TRUE(attack.closedWithin(5000)) << b.what << ": the server waits for the body";
        expectHonestAnswer(server, subscribed, b.what);
    }
    record(server, "the huge bodies");
}

TEST(FeedHostileClients, ThousandsOfIdleConnectionsUnderAFileLimitLeaveRoomForHonestClients) {
    FeedSubscription subscribed(FeedSubscription::Serve::No);
    ASSERT_TRUE(subscribed.ok());
    FeedProcess server(subscribed.feed.options(), {QStringLiteral("--workers"), QStringLiteral("4")}, 1024);
    ASSERT_TRUE(server.ok());
    const int port = portOf(server);
    // Fewer connections than asked for, as the files allow, and said.
    EXPECT_TRUE(server.errors().contains("at most ")) << server.errors().toStdString();

    // This side holds them all: its soft file limit (1,024 on many systems) goes up to the hard one.
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    files.rlim_cur = files.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
    ASSERT_GT(files.rlim_cur, 1200U) << "the hard file limit holds too few connections for this test";
    std::vector<std::unique_ptr<RawHttp>> idle;
    for (int i = 0; i < 1100; ++i) {
        idle.push_back(std::make_unique<RawHttp>(port, "127.0.0.1"));
        ASSERT_TRUE(idle.back()->connected()) << i;
    }
    const qint64 ticksBefore = server.cpuTicks();
    for (int i = 0; i < 20; ++i)
        expectHonestAnswer(server, subscribed, "1,100 idle connections");
    // Kept alive, the honest client is answered again on the same connection;
    // Connection: close and HTTP/1.0 end it after the answer.
    RawHttp kept(port, "127.0.0.2");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(kept.send("GET " + subscribed.path() + " HTTP/1.1\r\nHost: x\r\n\r\n"));
        EXPECT_EQ(kept.read(10000).status, 200) << i;
    }
    for (const QByteArray& ending :
         {QByteArray("HTTP/1.1\r\nHost: x\r\nConnection: close"), QByteArray("HTTP/1.0")}) {
        RawHttp once(port, "127.0.0.2");
        ASSERT_TRUE(once.send("GET " + subscribed.path() + ' ' + ending + "\r\n\r\n"));
        EXPECT_EQ(once.read(10000).status, 200) << ending.toStdString();
        EXPECT_TRUE(once.closedWithin(3000)) << ending.toStdString();
    }
    // Held connections cost no time while nothing happens on them.
    QThread::msleep(2000);
    const qint64 ticksIdle = server.cpuTicks() - ticksBefore;
    EXPECT_LT(ticksIdle, 200) << "clock ticks while 1,100 connections were idle";
    record(server, "1,100 idle connections");
    idle.clear();
    expectHonestAnswer(server, subscribed, "the idle connections gone");
}

// The database server stopped (SIGSTOP) under the feed: a request waits no
// longer than the database timeout and gets 503; requests that need no database
// are answered meanwhile; once it runs again the feed answers as before.
TEST(FeedHostileClients, AHungDatabaseCostsEachRequestNoMoreThanItsTimeout) {
    ScratchFeed scratch(QStringLiteral("feedhung"));
    ASSERT_TRUE(scratch.ok());
    const QByteArray path = scratch.path().toLatin1();
    FeedProcess server(scratch.options(), {QStringLiteral("--db-timeout"), QStringLiteral("2"),
                                           QStringLiteral("--workers"), QStringLiteral("4")});
    ASSERT_TRUE(server.ok());
    const int port = portOf(server);
    ASSERT_EQ(RawHttp::exchange(port, RawHttp::get(path)).status, 200);

    const pid_t database = scratch.databasePid();
    ASSERT_GT(database, 0);
    ASSERT_EQ(::kill(database, SIGSTOP), 0);
    // Running again whatever happens below, or the scratch server cannot stop.
    const std::shared_ptr<void> resume(nullptr, [database](void*) { ::kill(database, SIGCONT); });

    // Six at once: six workers' worth of waiting would take 12 s one after
    // another; each is given 8 s.
    std::vector<std::future<RawReply>> waiting;
    for (int i = 0; i < 6; ++i)
        waiting.push_back(std::async(std::launch::async, [&] {
            return RawHttp::exchange(port, RawHttp::get(path), "127.0.0.2", 8000);
        }));
    const RawReply unknown = RawHttp::exchange(port, RawHttp::get("/feed/nothing.ics"), "127.0.0.3", 8000);
    EXPECT_EQ(unknown.status, 404);
    for (auto& reply : waiting) {
        const RawReply answer = reply.get();
        EXPECT_EQ(answer.status, 503);
        EXPECT_EQ(answer.header("Retry-After"), "30");
    }
    EXPECT_TRUE(server.errors().contains("the database does not answer")) << server.errors().toStdString();

    ASSERT_EQ(::kill(database, SIGCONT), 0);
    int status = 0;
    for (int i = 0; i < 50 && status != 200; ++i) {
        status = RawHttp::exchange(port, RawHttp::get(path)).status;
        if (status != 200)
            QThread::msleep(200);
    }
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(server.errors().contains("the database answers again")) << server.errors().toStdString();
}
