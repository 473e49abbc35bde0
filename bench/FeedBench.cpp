// The calendar feed at 10,000 entries: how long reading and making the
// calendar takes, how many requests a second the server answers (full answers
// and 304s of an unchanged feed), and the peak memory of the programs that do it.
// Its own database on the private server, made afresh on every run.
//   feed_bench [--entries N] [--seconds S]
#include "EntryGenerator.h"
#include "FeedCalendar.h"
#include "FeedRows.h"
#include "FeedToken.h"
#include "HostCore.h"
#include "SchemaLoader.h"
#include "SqlRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <mysql.h>

namespace {

const QString database = QStringLiteral("schedule_feed_bench");
// The CRC32 query in main() spells this value out as 'feed', so the two must change together.
const QString staff = QStringLiteral("feed");

// Flushes after each line so that progress shows at once even when the output goes to a pipe or a
// file.
void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Fills the database in three steps: create it over a connection that names no database, load the
// schema over a second connection that does, then insert the rows in batches. The rows are
// gathered in memory first, so the generator's callback needs no connection and the batch size is
// independent of the generator.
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
    // A fixed day and seed give the same rows on each run, so figures from different runs can be
    // compared.
    EntryGenerator generator(QDate(2026, 12, 16), 26);
    QList<QByteArray> values;
    int n = 0;
    // Turns one row into a parenthesised tuple of SQL literals. The order of the values must match
    // the column list in head below. The counter n runs on across staff members, so rows 20, 40,
    // 60 and so on get a password; of the first 10,000 rows, 500 do.
    auto take = [&](const EntryGenerator::Row& row, QDate) {
        // One entry in twenty protected, as an office keeps a few.
        const QString password = ++n % 20 == 0 ? QStringLiteral("$argon2id$bench") : QString();
        QByteArray tuple;
        for (const QString& v : {row.staffNumber, row.date, row.start, row.end, row.kind, row.title,
                                 row.content, row.remind, row.followed, password})
            tuple += (tuple.isEmpty() ? "(" : ",") + sql.literal(refhost::toGbk(v));
        values.append(tuple + ')');
    };
    // The measured user's rows come first and use the full count. With 10,000 entries, the 45
    // colleagues then get 2,000 each, which makes 100,000 rows in the table.
    generator.generate(staff, entries, take);
    // Colleagues' rows around them (nine times as many), so the digest finds the
    // staff member's rows through the index as it does in an office's table.
    for (int colleague = 1; colleague <= 45; ++colleague)
        generator.generate(QStringLiteral("colleague%1").arg(colleague), entries / 5, take);
    const QByteArray head = refhost::toGbk(
        QStringLiteral("INSERT INTO zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,`日志标题`,"
                       "`日志内容`,`是否提醒`,`是否关注`,`查看密码`) VALUES "));
    bool ok = true;
    // Sends 1,000 rows per statement, because one statement with all the rows could exceed the
    // packet size the server accepts. mid() returns what is left for the last, shorter batch, and
    // the first failure ends the loop.
    for (qsizetype i = 0; ok && i < values.size(); i += 1000)
        ok = sql.execute(head + values.mid(i, 1000).join(','));
    refhost::closeConnection(connection);
    if (!ok)
        *error = QStringLiteral("cannot insert the entries");
    return ok;
}

// Sorts its own copy, so the caller's list keeps its order. Of 11 values it takes index 5, the
// sixth; of an even number, the upper of the two middle ones. An empty list gives 0.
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
        // Nanoseconds divided by a million keep the fractions of a millisecond that elapsed()
        // would cut off.
        times.append(clock.nsecsElapsed() / 1e6);
    }
    return median(times);
}

// Sequential requests on one kept-alive connection for the given time.
double requestsPerSecond(QNetworkAccessManager& manager, const QUrl& url, const QByteArray& ifNoneMatch,
                         int expected, double seconds, int* wrong) {
    QElapsedTimer clock;
    clock.start();
    int done = 0;
    // The time is checked between requests, so the last one may run past the limit. The rate is
    // therefore divided by the time really elapsed and not by the seconds asked for.
    while (clock.elapsed() < seconds * 1000) {
        QNetworkRequest request(url);
        // Keeps answers from coming out of a client cache, which would measure this process
        // instead of the server.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        if (!ifNoneMatch.isEmpty())
            request.setRawHeader("If-None-Match", ifNoneMatch);
        QNetworkReply* reply = manager.get(request);
        // A local event loop waits for the reply, so the next request starts after this one has
        // finished. finished() is delivered through the event loop, so connecting after get() does
        // not miss it.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // A request that fails without an HTTP answer has no status code and reads as 0, so it
        // counts as wrong. It still counts in done.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != expected)
            ++*wrong;
        reply->readAll();
        reply->deleteLater();
        ++done;
    }
    return done / (clock.elapsed() / 1000.0);
}

// Reads one field from the kernel's status file of a process and returns the text after its name,
// such as "51200 kB" for "VmHWM:". The name must include the colon. The process must still be
// running; if the file cannot be opened or lacks the field, the result is empty.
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

// Measures in a fixed order: the database is made, the calendar is built in this process, the
// export program runs, and finally the server is started and queried. The later steps rely on the
// database and on the token issued before the connection closes. A failed setup step ends the run
// with exit code 1.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int entries = 10000;
    double seconds = 5;
    const QStringList args = app.arguments();
    // The bound i + 1 leaves an option without a value unread, so its default stays. A value that
    // is not a number becomes 0.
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
    // Reading and building are timed separately so that the report can show which of them
    // dominates.
    QList<double> readTimes, buildTimes;
    qsizetype size = 0;
    int skipped = 0;
    for (int run = 0; run < 11; ++run) {
        QElapsedTimer clock;
        clock.start();
        const auto rows = FeedRows::read(connection, staff);
        readTimes.append(clock.nsecsElapsed() / 1e6);
        if (!rows) {
            say(QStringLiteral("cannot read the rows"));
            return 1;
        }
        // Restarted after the null check, so the build time contains neither the query nor the
        // check.
        clock.restart();
        FeedCalendarOptions options;
        options.database = database;
        options.name = staff;
        options.stamp = QDateTime::currentDateTimeUtc();
        const FeedCalendar::Result calendar = FeedCalendar::build(*rows, options);
        buildTimes.append(clock.nsecsElapsed() / 1e6);
        // The size and the left-out count are overwritten on each pass; the report shows those of
        // the last one.
        size = calendar.text.size();
        skipped = calendar.skipped;
    }
    // The digest every request takes (an unchanged calendar costs this and the
    // token lookup), and the same rows through the same index under the earlier
    // CRC32 aggregate, to weigh the figure against the machine's load at the time.
    qint64 digestRows = 0;
    // Looked up once outside the timed runs, so the search for the index is not part of the
    // digest's figure. An empty name means no index: the query below then carries no FORCE INDEX
    // hint and the report says "the table".
    const QString index = FeedRows::staffIndex(connection);
    const double digestMs = medianMs([&] {
        const auto digest = FeedRows::digest(connection, staff, index);
        // A failed digest shows up as -1 rows in the report instead of stopping the run.
        digestRows = digest ? digest->rows : -1;
    });
    const refhost::SqlRunner sql(connection, "feed bench");
    const double crcMs = medianMs([&] {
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
    // Issued while the connection is open; the token becomes part of the feed's address further
    // down.
    const auto token = FeedToken::issue(connection, staff, &error);
    refhost::closeConnection(connection);
    if (!token) {
        say(error);
        return 1;
    }
    // The sum of two medians, which need not equal the median of the summed runs.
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
    // GNU time replaces %M with the peak resident size in KiB and writes it to standard error,
    // which is why that stream is searched below. The calendar itself goes to /dev/null.
    exporter.start(QStringLiteral("/usr/bin/time"),
                   {QStringLiteral("-f"), QStringLiteral("peak %M"), QStringLiteral(SCHEDULE_HOST_PROGRAM),
                    QStringLiteral("--database"), database, QStringLiteral("export-ics"),
                    QStringLiteral("--staff"), staff, QStringLiteral("--out"), QStringLiteral("/dev/null")});
    QElapsedTimer exportClock;
    exportClock.start();
    exporter.waitForFinished(120000);
    const qint64 exportMs = exportClock.elapsed();
    static const QRegularExpression peakLine(QStringLiteral("peak (\\d+)"));
    const auto exportPeak = peakLine.match(QString::fromUtf8(exporter.readAllStandardError()));
    // Dividing by 1024 turns KiB into MiB: 51200 becomes 50.0. Without a peak line, -1.0 is
    // printed.
    say(QStringLiteral("export-ics: %1 ms wall for the whole program, peak memory %2 MiB")
            .arg(exportMs)
            .arg(exportPeak.hasMatch() ? exportPeak.captured(1).toDouble() / 1024.0 : -1.0, 0, 'f', 1));

    // Port 0 lets the system choose a free port, so the run does not collide with another server.
    // The port chosen is read back from the address the server prints.
    QProcess server;
    server.start(QStringLiteral(SCHEDULE_HOST_PROGRAM),
                 {QStringLiteral("--database"), database, QStringLiteral("feed"), QStringLiteral("--listen"),
                  QStringLiteral("127.0.0.1:0")});
    static const QRegularExpression serving(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/"));
    int port = 0;
    QByteArray out;
    // Output may arrive in pieces, so it is collected and searched again after each read. The
    // slash at the end of the pattern keeps a port number that is cut in two from matching early.
    // The loop gives up when 20 seconds pass without output or the process ends.
    while (port == 0 && server.waitForReadyRead(20000)) {
        out += server.readAllStandardOutput();
        if (const auto match = serving.match(QString::fromUtf8(out)); match.hasMatch())
            port = match.captured(1).toInt();
    }
    if (port == 0) {
        say(QStringLiteral("the feed did not start: ") + QString::fromUtf8(server.readAllStandardError()));
        return 1;
    }
    const QUrl url(
        QStringLiteral("http://127.0.0.1:%1/feed/%2.ics").arg(port).arg(QString::fromLatin1(*token)));
    QNetworkAccessManager manager;
    // The server is on this machine, so a proxy set for the system must not stand between them.
    manager.setProxy(QNetworkProxy::NoProxy);
    // The first answer makes the text; an ETag comes with it.
    QNetworkReply* first = manager.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(first, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QElapsedTimer firstClock;
    firstClock.start();
    loop.exec();
    const qint64 firstMs = firstClock.elapsed();
    const QByteArray etag = first->rawHeader("ETag");
    first->deleteLater();
    int wrong = 0;
    const double full = requestsPerSecond(manager, url, QByteArray(), 200, seconds, &wrong);
    // Sends the ETag of the first answer back, so an unchanged feed should answer 304. With an
    // empty ETag the header would be left out, and the full answers would then count as wrong.
    const double notModified = requestsPerSecond(manager, url, etag, 304, seconds, &wrong);
    // Read before terminate(), because the process's entry under /proc goes away with it. VmHWM is
    // the highest resident size since the process started, so it covers both rounds of requests.
    const QByteArray peak = statusField(server.processId(), "VmHWM:");
    server.terminate();
    server.waitForFinished(10000);
    say(QStringLiteral("serve: first answer %1 ms; %2 full answers/s, %3 answers 304/s (one client, "
                       "kept-alive); %4 wrong answers; server peak memory %5")
            .arg(firstMs)
            .arg(full, 0, 'f', 1)
            .arg(notModified, 0, 'f', 1)
            .arg(wrong)
            .arg(QString::fromLatin1(peak)));
    // Repeats the main figures on a single line.
    say(QStringLiteral(
            "feed: %1 entries generated in %2 ms, %3 requests/s full, %4 requests/s 304, server peak %5")
            .arg(entries)
            .arg(generation, 0, 'f', 1)
            .arg(full, 0, 'f', 1)
            .arg(notModified, 0, 'f', 1)
            .arg(QString::fromLatin1(peak)));
    // The exit code reports wrong status codes in the two timed rounds; slow figures do not make
    // the run fail. The first request's status is not part of the count.
    return wrong == 0 ? 0 : 1;
}
