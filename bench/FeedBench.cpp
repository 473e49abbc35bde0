// The calendar feed at 10,000 entries: how long reading and making the
// calendar takes; how many requests a second the server answers with four
// clients (304s of an unchanged feed, full answers) against Python's own static
// file server answering the same bytes and ETag in the same run; an honest
// client's latency while idle connections are held; and the server's memory
// under the attacks of tests/feed (a huge header, a huge body, clients that
// read nothing). Its own database on the private server, made afresh each run.
//   feed_bench [--entries N] [--seconds S]
#include "EntryGenerator.h"
#include "FeedCalendar.h"
#include "FeedRows.h"
#include "FeedToken.h"
#include "HostCore.h"
#include "SchemaLoader.h"
#include "SqlRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mysql.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const QString database = QStringLiteral("schedule_feed_bench");
// Also written out as 'feed' in the personnel_file insert and in the CRC32 query below, so a
// change here has to be made there too.
const QString staff = QStringLiteral("feed");

// Flushed line by line, so progress shows at once even when the output goes to a pipe or a file.
void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Drops and creates the database over a connection without one, then opens a second connection
// inside it for the schema and the rows. The rows are first collected in memory and inserted in
// batches.
bool makeDatabase(int entries, QString* error) {
    MYSQL* server = refhost::openConnection(refhost::privateServerParams(QString()));
    if (!server) {
        *error = QStringLiteral("no private server; run scripts/db start");
        return false;
    }
    mysql_query(server, ("DROP DATABASE IF EXISTS `" + database.toLatin1() + '`').constData());
    const bool created = refhost::SchemaLoader::createDatabase(server, database, error);
    refhost::closeConnection(server);
    if (!created)
        return false;
    MYSQL* connection = refhost::openConnection(refhost::privateServerParams(database));
    if (!connection || !refhost::SchemaLoader::load(connection, false, error))
        return false;
    const refhost::SqlRunner sql(connection, "feed bench");
    // A fixed day and seed give the same rows on every run, so figures from different runs compare
    // like with like.
    EntryGenerator generator(QDate(2026, 12, 16), 26);
    QList<QByteArray> values;
    int n = 0;
    // Called for the staff member's and the colleagues' rows alike, with n counting on across
    // them: rows 20, 40, 60 and so on get a password. The day argument goes unused because the row
    // already holds its date as text.
    auto take = [&](const EntryGenerator::Row& row, QDate) {
        // One entry in twenty protected, as an office keeps a few.
        const QString password = ++n % 20 == 0 ? QStringLiteral("$argon2id$bench") : QString();
        // Builds one "(v1,v2,...)" group: the empty tuple gets the opening bracket, later values a
        // comma. The order of the values must stay that of the column list in head.
        QByteArray tuple;
        for (const QString& v : {row.staffNumber, row.date, row.start, row.end, row.kind, row.title,
                                 row.content, row.remind, row.followed, password})
            tuple += (tuple.isEmpty() ? "(" : ",") + sql.literal(refhost::toGbk(v));
        values.append(tuple + ')');
    };
    // With 10,000 entries the 45 colleagues get 10,000 / 5 = 2,000 rows each, which makes 90,000
    // beside the staff member's own and 100,000 in the table.
    generator.generate(staff, entries, take);
    // Colleagues' rows around them (nine times as many), so the digest finds the
    // staff member's rows through the index as it does in an office's table.
    for (int colleague = 1; colleague <= 45; ++colleague)
        generator.generate(QStringLiteral("colleague%1").arg(colleague), entries / 5, take);
    const QByteArray head = refhost::toGbk(
        QStringLiteral("INSERT INTO zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,`日志标题`,"
                       "`日志内容`,`是否提醒`,`是否关注`,`查看密码`) VALUES "));
    bool ok = sql.execute(refhost::toGbk(
        QStringLiteral("INSERT INTO personnel_file (`员工编号`, `姓名`) VALUES ('feed', '基准测试')")));
    // A thousand rows to a statement saves round trips while keeping each statement bounded;
    // 100,000 rows take 100 statements. mid() returns what is left for a shorter last batch, and
    // the first failure ends the loop.
    for (qsizetype i = 0; ok && i < values.size(); i += 1000)
        ok = sql.execute(head + values.mid(i, 1000).join(','));
    refhost::closeConnection(connection);
    if (!ok)
        *error = QStringLiteral("cannot insert the entries");
    return ok;
}

// Takes the upper middle value of an even count, without averaging; the lists of 11 used here have
// a true middle at index 5.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// The median of 11 runs, in milliseconds.
double medianMs(const std::function<void()>& run) {
    QList<double> times;
    for (int i = 0; i < 11; ++i) {
        QElapsedTimer clock;
        clock.start();
        run();
        times.append(clock.nsecsElapsed() / 1e6);
    }
    return median(times);
}

// A kept-alive HTTP/1.1 connection from a loopback address of its own, as a
// calendar client holds one: blocking, with a receive timeout.
class Client {
public:
    // Binds to the given address before connecting, so the server sees that address as the peer.
    // The source port stays 0 and the kernel picks one. If either call fails, fd_ becomes -1 and
    // ok() tells so.
    Client(int port, const QByteArray& from) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        inet_pton(AF_INET, from.constData(), &source.sin_addr);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        // Thirty seconds without a byte end a recv() with an error, so get() returns 0 instead of
        // waiting forever on a silent server.
        const timeval wait{30, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
            ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Client() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // The destructor closes the descriptor, so a copy would close it a second time. Collections of
    // clients therefore hold them by unique_ptr.
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    bool ok() const { return fd_ >= 0; }
    // Sends raw bytes, which need not be a whole request; the memory tests below rely on that.
    // MSG_NOSIGNAL turns a connection closed by the server into a false result, where SIGPIPE
    // would end the benchmark. A partial send counts as failure.
    bool put(const QByteArray& bytes) const {
        return ok() && ::send(fd_, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL) ==
                           static_cast<ssize_t>(bytes.size());
    }
    // GET of the path; the answer's status (0: none), its body read in full.
    int get(const QByteArray& path, const QByteArray& ifNoneMatch = QByteArray()) {
        const QByteArray request =
            "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
            (ifNoneMatch.isEmpty() ? QByteArray() : "If-None-Match: " + ifNoneMatch + "\r\n") + "\r\n";
        if (!put(request))
            return 0;
        // Reads on until the blank line that ends the head. pending_ may already hold the start of
        // this answer, so it is searched before anything is received.
        qsizetype end = -1;
        while ((end = pending_.indexOf("\r\n\r\n")) < 0)
            if (!fill())
                return 0;
        const QByteArray head = pending_.left(end);
        // Skips the nine characters of "HTTP/1.1 " and reads the three digits after them.
        const int status = head.mid(9, 3).toInt();
        static const QRegularExpression length(QStringLiteral("(?i)\r\ncontent-length: *(\\d+)"));
        const auto match = length.match(QString::fromLatin1(head));
        // A 304 carries no body even when it states a length, so waiting for one would hang until
        // the timeout. An answer without Content-Length is taken as having no body too.
        const qsizetype body = status == 304 || !match.hasMatch() ? 0 : match.captured(1).toLongLong();
        // The 4 is the blank line's "\r\n\r\n", which end points at. A 200-byte head with a
        // 1,000-byte body is complete at 1,204 bytes.
        while (pending_.size() < end + 4 + body)
            if (!fill())
                return 0;
        etag_ = head.mid(head.indexOf("ETag: ") + 6).split('\r').value(0);
        body_ = pending_.mid(end + 4, body);
        // Removes just this answer, so that the next get() on the kept connection starts at its
        // own status line.
        pending_.remove(0, end + 4 + body);
        return status;
    }
    QByteArray etag() const { return etag_; }
    QByteArray body() const { return body_; }

private:
    // False when the server has closed the connection, on an error and on the receive timeout;
    // get() treats these alike as no answer.
    bool fill() {
        char chunk[262144];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        pending_.append(chunk, n);
        return true;
    }
    int fd_ = -1;
    QByteArray pending_;
    QByteArray etag_;
    QByteArray body_;
};

// Answers a second from clients each on its own connection and address for the
// given time; wrong counts answers with another status.
double requestsPerSecond(int port, const QByteArray& path, const QByteArray& ifNoneMatch, int expected,
                         int clients, double seconds, std::atomic<int>* wrong) {
    // Shared by the client threads, hence atomic, as is the caller's wrong. Wrong answers are
    // counted in done as well, so a rate should be read together with wrong.
    std::atomic<long> done{0};
    std::vector<std::thread> threads;
    QElapsedTimer clock;
    clock.start();
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            Client client(port, QStringLiteral("127.0.2.%1").arg(10 + c).toLatin1());
            // Checked between requests, so an answer under way when the time is up is still
            // finished and counted. The rate is therefore divided by the time really elapsed and
            // not by seconds.
            while (clock.elapsed() < seconds * 1000) {
                if (client.get(path, ifNoneMatch) != expected)
                    ++*wrong;
                ++done;
            }
        });
    // The threads use this function's locals by reference, so they must have ended before the
    // count is read and the function returns.
    for (std::thread& thread : threads)
        thread.join();
    return static_cast<double>(done.load()) / (static_cast<double>(clock.elapsed()) / 1000.0);
}

// An honest subscriber's full answers, one after another, while idle
// connections (from addresses of their own, 25 each) are held: the 99th percentile.
// whileHeld runs before the idle connections go.
double honestP99(int port, const QByteArray& path, int idle, int requests, int* held,
                 const std::function<void()>& whileHeld = {}) {
    std::vector<std::unique_ptr<Client>> quiet;
    for (int i = 0; i < idle; ++i) {
        auto connection =
            std::make_unique<Client>(port, QStringLiteral("127.0.3.%1").arg(1 + i / 25).toLatin1());
        // Sends the beginning of a request line and no more, which leaves the server waiting for
        // the rest. A connection that fails to open or send is dropped, so held reports the number
        // really set up.
        if (connection->ok() && connection->put("GET /feed/"))
            quiet.push_back(std::move(connection));
    }
    *held = static_cast<int>(quiet.size());
    Client honest(port, "127.0.0.2");
    QList<double> times;
    for (int i = 0; i < requests; ++i) {
        QElapsedTimer clock;
        clock.start();
        // One answer other than 200 gives up the whole measurement: the result is -1 and whileHeld
        // is not run.
        if (honest.get(path) != 200)
            return -1;
        times.append(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    // Must run before the return, since quiet closes its connections when it goes out of scope.
    if (whileHeld)
        whileHeld();
    std::sort(times.begin(), times.end());
    // For 200 requests the index is 200 * 99 / 100 = 198, the second slowest. value() gives 0
    // should there be no times.
    return times.value(static_cast<qsizetype>(times.size() * 99 / 100));
}

// The port a program says it listens on, in the first group of pattern.
int portSaid(QProcess& program, const QString& pattern) {
    const QRegularExpression said(pattern);
    // Collects the output across reads, because the line with the port may arrive in pieces. Each
    // wait lasts up to 20 seconds; when one brings nothing, or the program has ended, the result
    // is 0.
    QByteArray out;
    while (program.waitForReadyRead(20000)) {
        out += program.readAllStandardOutput();
        if (const auto match = said.match(QString::fromUtf8(out)); match.hasMatch())
            return match.captured(1).toInt();
    }
    return 0;
}

// The name is passed with its colon, as in "VmRSS:". What remains is like "51200 kB", from which
// callers take the first word and divide by 1024: 50 MiB. If the process has gone, the field is
// empty and the figure becomes 0.
QByteArray statusField(qint64 pid, const char* name) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return QByteArray();
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(static_cast<qsizetype>(qstrlen(name))).trimmed();
    return QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A thousand idle connections and more: the soft file limit up to the hard one.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        // Set before any child is started, so the feed server inherits the raised limit and can
        // hold its side of the connections too.
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    int entries = 10000;
    double seconds = 5;
    const QStringList args = app.arguments();
    // Stops one short of the end because an option needs a value after it; unknown arguments are
    // passed over.
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--entries"))
            entries = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--seconds"))
            seconds = args[i + 1].toDouble();
    }
    QString error;
    say(QStringLiteral("making %1 entries in %2").arg(entries).arg(database));
    if (!makeDatabase(entries, &error)) {
        say(error);
        return 1;
    }

    // Reading and making the calendar, in this process.
    MYSQL* connection = refhost::openConnection(refhost::privateServerParams(database));
    QList<double> readTimes, buildTimes;
    qsizetype size = 0;
    int skipped = 0;
    // Reads and builds in turn, keeping the two times apart. Each time is taken before the result
    // is looked at, and size and skipped are those of the last round.
    for (int run = 0; run < 11; ++run) {
        QElapsedTimer clock;
        clock.start();
        const auto rows = FeedRows::read(connection, staff);
        readTimes.append(clock.nsecsElapsed() / 1e6);
        if (!rows) {
            say(QStringLiteral("cannot read the rows"));
            return 1;
        }
        clock.restart();
        FeedCalendarOptions options;
        options.database = database;
        options.name = staff;
        options.stamp = QDateTime::currentDateTimeUtc();
        const FeedCalendar::Result calendar = FeedCalendar::build(*rows, options);
        buildTimes.append(clock.nsecsElapsed() / 1e6);
        size = calendar.text.size();
        skipped = calendar.skipped;
    }
    // The digest every request takes (an unchanged calendar costs this and the
    // token lookup), and the same rows through the same index under the earlier
    // CRC32 aggregate, to weigh the figure against the machine's load at the time.
    qint64 digestRows = 0;
    // Looked up once, outside the timed calls, so its cost is not part of the digest figure. Both
    // queries below are given the same index.
    const QString index = FeedRows::staffIndex(connection);
    const double digestMs = medianMs([&] {
        const auto digest = FeedRows::digest(connection, staff, index);
        // Shows as -1 rows in the report when the digest could not be read.
        digestRows = digest ? digest->rows : -1;
    });
    const refhost::SqlRunner sql(connection, "feed bench");
    const double crcMs = medianMs([&] {
        // Without an index name the FORCE INDEX clause is left out and the server chooses its own
        // way to the rows.
        sql.rows(refhost::toGbk(
            QStringLiteral(
                "SELECT COUNT(*), BIT_XOR(CRC32(CONCAT_WS(0x1F, `id`, `日志日期`, `开始时间`, `结束时间`, "
                "`事务类型`, `日志标题`, `日志内容`, `是否提醒`, `查看密码`))) FROM zg_rc%1 "
                "WHERE `职工编号` = 'feed'")
                .arg(index.isEmpty() ? QString() : QStringLiteral(" FORCE INDEX (`%1`)").arg(index))));
    });
    say(QStringLiteral("digest: %1 ms (median of 11) over %2 rows through %3 (a CRC32 aggregate: %4 ms)")
            .arg(digestMs, 0, 'f', 1)
            .arg(digestRows)
            .arg(index.isEmpty() ? QStringLiteral("the table") : index)
            .arg(crcMs, 0, 'f', 1));
    // Issued while the connection is still open; the feed server started later works on the same
    // database, and the token becomes part of the path requested from it.
    const auto token = FeedToken::issue(connection, staff, &error);
    refhost::closeConnection(connection);
    if (!token) {
        say(error);
        return 1;
    }
    // The sum of two medians, not the median of the sums, so it need not equal the total of any
    // one round.
    const double generation = median(readTimes) + median(buildTimes);
    say(QStringLiteral("generate: read %1 ms + build %2 ms = %3 ms (median of 11), %4 bytes, %5 left out")
            .arg(median(readTimes), 0, 'f', 1)
            .arg(median(buildTimes), 0, 'f', 1)
            .arg(generation, 0, 'f', 1)
            .arg(size)
            .arg(skipped));

    // export-ics as a user runs it; its peak memory from GNU time (this process's
    // own count of its children would take in what ran before it in this process).
    QProcess exporter;
    exporter.start(QStringLiteral("/usr/bin/time"),
                   {QStringLiteral("-f"), QStringLiteral("peak %M"), QStringLiteral(SCHEDULE_HOST_PROGRAM),
                    QStringLiteral("--database"), database, QStringLiteral("export-ics"),
                    QStringLiteral("--staff"), staff, QStringLiteral("--out"), QStringLiteral("/dev/null")});
    QElapsedTimer exportClock;
    exportClock.start();
    exporter.waitForFinished(120000);
    const qint64 exportMs = exportClock.elapsed();
    // GNU time writes its line to standard error, where the program's own messages may also stand,
    // so the figure is picked out by its "peak" prefix. It is in KiB; -1.0 is reported when the
    // line is not found.
    static const QRegularExpression peakLine(QStringLiteral("peak (\\d+)"));
    const auto exportPeak = peakLine.match(QString::fromUtf8(exporter.readAllStandardError()));
    say(QStringLiteral("export-ics: %1 ms wall for the whole program, peak memory %2 MiB")
            .arg(exportMs)
            .arg(exportPeak.hasMatch() ? exportPeak.captured(1).toDouble() / 1024.0 : -1.0, 0, 'f', 1));

    QProcess server;
    // Port 0 lets the kernel choose a free port, so the number has to be read from the address the
    // server prints.
    server.start(QStringLiteral(SCHEDULE_HOST_PROGRAM),
                 {QStringLiteral("--database"), database, QStringLiteral("feed"), QStringLiteral("--listen"),
                  QStringLiteral("127.0.0.1:0")});
    const int port = portSaid(server, QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/"));
    if (port == 0) {
        say(QStringLiteral("the feed did not start: ") + QString::fromUtf8(server.readAllStandardError()));
        return 1;
    }
    const QByteArray path = "/feed/" + *token + ".ics";
    Client first(port, "127.0.0.2");
    QElapsedTimer firstClock;
    // Started after the connection is made, so it times the first request alone. That answer also
    // supplies the ETag for the 304 runs and the bytes for the static server.
    firstClock.start();
    const int firstStatus = first.get(path);
    const qint64 firstMs = firstClock.elapsed();
    const QByteArray etag = first.etag();
    // Starts at 1 if the first answer failed, then collects from both load runs; it decides the
    // exit code at the end.
    std::atomic<int> wrong{firstStatus == 200 ? 0 : 1};
    const int clients = 4;
    // Sending the current ETag asks for a 304; the run after it sends none and so expects the full
    // 200. The two run one after the other, so they do not share the server's time.
    const double notModified = requestsPerSecond(port, path, etag, 304, clients, seconds, &wrong);
    const double full = requestsPerSecond(port, path, QByteArray(), 200, clients, seconds, &wrong);
    say(QStringLiteral(
            "serve: first answer %1 ms; %2 answers 304/s, %3 full answers/s (%4 clients, kept-alive)")
            .arg(firstMs)
            .arg(notModified, 0, 'f', 0)
            .arg(full, 0, 'f', 0)
            .arg(clients));

    // The floor: the same bytes and ETag from Python's static file server.
    QFile served(
        QStringLiteral("%1/feed-bench-%2.ics").arg(QDir::tempPath()).arg(QCoreApplication::applicationPid()));
    if (!served.open(QIODevice::WriteOnly) || served.write(first.body()) != first.body().size())
        say(QStringLiteral("cannot write %1").arg(served.fileName()));
    // Closing writes out what is still buffered, so the Python server finds the whole file.
    served.close();
    double floorNotModified = 0;
    double floorFull = 0;
    {
        QProcess floorServer;
        floorServer.start(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral(STATIC_FEED_SERVER), served.fileName(), QString::fromLatin1(etag)});
        const int floorPort = portSaid(floorServer, QStringLiteral("port (\\d+)"));
        if (floorPort > 0) {
            // Counted apart from wrong: a failing comparison server is reported but does not fail
            // the benchmark.
            std::atomic<int> floorWrong{0};
            // Same path, ETag, client count and duration as for the feed, so the ratio compares
            // the servers alone. If the Python server did not start, both floors stay 0 and the
            // ratios print as 0.
            floorNotModified = requestsPerSecond(floorPort, path, etag, 304, clients, seconds, &floorWrong);
            floorFull = requestsPerSecond(floorPort, path, QByteArray(), 200, clients, seconds, &floorWrong);
            if (floorWrong > 0)
                say(QStringLiteral("static floor: %1 wrong answers").arg(floorWrong.load()));
        }
        // Stopped and waited for before its file is removed, and before the feed server is
        // measured further, so it takes no processor time from what follows.
        floorServer.kill();
        floorServer.waitForFinished(5000);
        QFile::remove(served.fileName());
    }
    say(QStringLiteral(
            "static floor (python3 http.server, same bytes and ETag): %1 answers 304/s, %2 full/s; "
            "feed/floor: 304 %3, full %4")
            .arg(floorNotModified, 0, 'f', 0)
            .arg(floorFull, 0, 'f', 0)
            .arg(floorNotModified > 0 ? notModified / floorNotModified : 0, 0, 'f', 2)
            .arg(floorFull > 0 ? full / floorFull : 0, 0, 'f', 2));

    // An honest client while idle connections are held.
    auto residentMiB = [&] {
        return statusField(server.processId(), "VmRSS:").split(' ').value(0).toDouble() / 1024.0;
    };
    QStringList memory;
    int held100 = 0;
    int held1000 = 0;
    const double p99at100 = honestP99(port, path, 100, 200, &held100);
    // The memory is read from inside the call, while the thousand connections are still open;
    // after it returns they are closed.
    const double p99at1000 = honestP99(port, path, 1000, 200, &held1000, [&] {
        memory << QStringLiteral("1,000 idle connections: %1 MiB").arg(residentMiB(), 0, 'f', 0);
    });
    say(QStringLiteral("honest client, full answers: p99 %1 ms with %2 idle connections held, %3 ms with %4")
            .arg(p99at100, 0, 'f', 1)
            .arg(held100)
            .arg(p99at1000, 0, 'f', 1)
            .arg(held1000));

    // The server's memory under each attack, an honest answer after each.
    {
        Client attack(port, "127.0.0.5");
        // The X-Pad line is never ended, so the head stays incomplete however much follows.
        attack.put("GET " + path + " HTTP/1.1\r\nHost: x\r\nX-Pad: ");
        const QByteArray mebibyte(1024 * 1024, 'a');
        qint64 sent = 0;
        // Ends at 256 MiB or when a send fails, as it does once the server has closed the
        // connection. sent counts whole mebibytes accepted for sending.
        while (sent < 256LL * 1024 * 1024 && attack.put(mebibyte))
            sent += mebibyte.size();
        // Read before attack goes out of scope, so a connection the server has not closed itself
        // still counts in the figure. The two blocks below do the same.
        memory << QStringLiteral("a 256 MiB header (%1 MiB taken): %2 MiB")
                      .arg(sent / 1048576)
                      .arg(residentMiB(), 0, 'f', 0);
    }
    {
        Client attack(port, "127.0.0.5");
        // Announces 4 * 1024^3 bytes, one more than 32 bits can hold, and then sends a single
        // mebibyte: the figure shows whether memory follows the announced length or what arrives.
        attack.put("POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Length: 4294967296\r\n\r\n");
        attack.put(QByteArray(1024 * 1024, 'b'));
        memory << QStringLiteral("a 4 GiB body: %1 MiB").arg(residentMiB(), 0, 'f', 0);
    }
    {
        std::vector<std::unique_ptr<Client>> readers;
        for (int i = 0; i < 100; ++i) {
            readers.push_back(
                std::make_unique<Client>(port, QStringLiteral("127.0.4.%1").arg(1 + i / 25).toLatin1()));
            // The request is complete, but get() is not used, so nothing is ever received and the
            // answers back up towards the server.
            readers.back()->put("GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n");
        }
        // Gives the server a second to take up the hundred requests before its memory is read and
        // an ordinary client is tried.
        QThread::msleep(1000);
        Client honest(port, "127.0.0.2");
        const int status = honest.get(path);
        memory << QStringLiteral("100 clients that read nothing of the full feed: %1 MiB (honest answer %2)")
                      .arg(residentMiB(), 0, 'f', 0)
                      .arg(status);
    }
    // Has to be read before terminate(), since the process's status goes with it. VmHWM is the
    // highest resident size since the server started, so it covers every stage above.
    const double peak = statusField(server.processId(), "VmHWM:").split(' ').value(0).toDouble() / 1024.0;
    server.terminate();
    server.waitForFinished(10000);
    say(QStringLiteral("server memory: ") + memory.join(QStringLiteral("; ")) +
        QStringLiteral("; peak %1 MiB").arg(peak, 0, 'f', 0));
    say(QStringLiteral(
            "feed: 304/s %1 with %2 clients, full/s %3, static floor %4 (304/s; full/s %5); honest "
            "p99 %6 ms with %7 idle connections (%8 ms with %9); server peak %10 MiB; %11 wrong answers")
            .arg(notModified, 0, 'f', 0)
            .arg(clients)
            .arg(full, 0, 'f', 0)
            .arg(floorNotModified, 0, 'f', 0)
            .arg(floorFull, 0, 'f', 0)
            .arg(p99at100, 0, 'f', 1)
            .arg(held100)
            .arg(p99at1000, 0, 'f', 1)
            .arg(held1000)
            .arg(peak, 0, 'f', 0)
            .arg(wrong.load()));
    // Fails on an unexpected status in the first answer or the feed's two load runs. The latency
    // and memory stages are reported in the text and do not change the exit code.
    return wrong == 0 ? 0 : 1;
}
