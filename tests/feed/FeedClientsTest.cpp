// Real calendar clients subscribed to the feed: vdirsyncer syncs the feed URL
// (its http storage) into a folder, and khal lists the day from that folder.
// Each runs with a home and configuration of its own in a temporary folder.
#include "FeedFixture.h"
#include "FeedProcess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Returns false for an empty text as well as for a file that cannot be opened, because at least
// one byte has to be written. WriteOnly truncates, so an older file at the path is replaced. The
// file closes on return, so the text is on disk before a client that reads it starts.
bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
}

} // namespace

// The steps build on each other: rows go in before the server is asked for them, the token exists
// before the URL that carries it goes into the configuration, and discover runs before sync. A
// failed ASSERT stops the test where a later step would only repeat the failure.
TEST(FeedClients, VdirsyncerSyncsTheFeedAndKhalListsTheDaysEntries) {
    FeedFixture feed;
    ASSERT_TRUE(feed.ok());
    // An empty password means an open entry, which is why the first two rows can leave the field
    // out.
    struct Day {
        QString start, end, title;
        QString password = QString();
    };
    // The day as the schedule window lists it, a protected entry among them.
    const QList<Day> day{
        {QStringLiteral("08:30"), QStringLiteral("09:30"), QStringLiteral("部门例会")},
        {QStringLiteral("10:00"), QStringLiteral("11:30"), QStringLiteral("客户回访：华信科技")},
        {QStringLiteral("14:00"), QStringLiteral("15:00"), QStringLiteral("年终奖金分配方案"),
         QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA")},
        {QStringLiteral("16:00"), QStringLiteral("17:00"), QStringLiteral("a,b;c\\d \"引号\""), QString()}};
    // Lines in the format khal is asked for below. The first row gives "08:30-09:30 部门例会"; the
    // third has a password, so it gives "14:00-15:00 受保护的日程" instead of its own title. The rows
    // above are already in time order, and the final comparison depends on that order.
    QStringList expected;
    for (const Day& d : day) {
        FeedRow row;
        row.start = d.start;
        row.end = d.end;
        row.title = d.title;
        row.content = QStringLiteral("内容\r\n第二行");
        row.password = d.password;
        // insert() returns 0 on failure. Stopping here keeps a missing row from looking like a
        // fault of the clients later.
        ASSERT_GT(feed.insert(row), 0);
        expected.append(
            QStringLiteral("%1-%2 %3")
                .arg(d.start, d.end, d.password.isEmpty() ? d.title : QStringLiteral("受保护的日程")));
    }
    // Readable, so it is synced and counts as the one extra item in the folder, but it lies a day
    // after the one khal lists and must not appear there.
    FeedRow otherDay;
    otherDay.date = QStringLiteral("2026年5月21日");
    otherDay.title = QStringLiteral("第二天的日程");
    feed.insert(otherDay);
    // A month without a day cannot be placed in a calendar, so this row must yield no item: the
    // folder gets 4 + 1 = 5 files from the six rows.
    FeedRow unreadable;
    unreadable.date = QStringLiteral("2026年5月");
    unreadable.title = QStringLiteral("没有日子");
    feed.insert(unreadable);

    // Only the 43 characters of the token come back, without the path or suffix, so both are put
    // around it again for the URL.
    const QString token = feed.issueToken();
    ASSERT_FALSE(token.isEmpty());
    // Declared after the fixture and therefore destroyed before it: the server is stopped while
    // the database object still exists.
    FeedProcess server(feed.options());
    ASSERT_TRUE(server.ok());
    const QString url = server.base() + QStringLiteral("/feed/") + token + QStringLiteral(".ics");

    // Everything the clients write (status, cache, items) lands below this folder, which is
    // removed with its contents at the end of the test.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("calendar"));
    // The folder exists before either client runs, so neither has to create it or ask about it.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString vdirsyncerConfig = home.filePath(QStringLiteral("vdirsyncer.conf"));
    // "collections = null" syncs the two storages directly as a single collection, so the items
    // land in the folder itself and not in a subfolder. The status folder outlives the first sync,
    // and the second one needs it to tell that nothing changed. The three values are filled in by
    // one arg() call, so a percent sign inside one of them would not be taken for a place marker.
    ASSERT_TRUE(writeFile(vdirsyncerConfig, QStringLiteral("[general]\n"
                                                           "status_path = \"%1/status/\"\n\n"
                                                           "[pair feed]\n"
                                                           "a = \"feed_remote\"\n"
                                                           "b = \"feed_local\"\n"
                                                           "collections = null\n\n"
                                                           "[storage feed_remote]\n"
                                                           "type = \"http\"\n"
                                                           "url = \"%2\"\n\n"
                                                           "[storage feed_local]\n"
                                                           "type = \"filesystem\"\n"
                                                           "path = \"%3/\"\n"
                                                           "fileext = \".ics\"\n")
                                                .arg(home.path(), url, folder)));
    const QString khalConfig = home.filePath(QStringLiteral("khal.conf"));
    // arg() replaces only markers with digits, so %H, %M, %Y and the like reach khal untouched.
    // The date format has to agree with the "2026-05-20" given to khal list, and the time format
    // with the pattern that picks out the entry lines. Both zones are the same, so khal does not
    // shift the hours it prints.
    ASSERT_TRUE(writeFile(khalConfig, QStringLiteral("[calendars]\n"
                                                     "[[feed]]\n"
                                                     "path = %1/\n"
                                                     "[sqlite]\n"
                                                     "path = %2/khal.db\n"
                                                     "[locale]\n"
                                                     "timeformat = %H:%M\n"
                                                     "dateformat = %Y-%m-%d\n"
                                                     "longdateformat = %Y-%m-%d\n"
                                                     "datetimeformat = %Y-%m-%d %H:%M\n"
                                                     "longdatetimeformat = %Y-%m-%d %H:%M\n"
                                                     "local_timezone = Asia/Shanghai\n"
                                                     "default_timezone = Asia/Shanghai\n")
                                          .arg(folder, home.path())));
    // Home and XDG folders point into the temporary folder, which keeps the clients from reading
    // or changing the configuration of whoever runs the test. The UTF-8 locale is needed because
    // the titles are printed in Chinese.
    const QMap<QString, QString> environment{
        {QStringLiteral("HOME"), home.path()},
        {QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config"))},
        {QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data"))},
        {QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache"))},
        {QStringLiteral("LANG"), QStringLiteral("C.UTF-8")},
        {QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}};
    const QStringList noProxy{QStringLiteral("http_proxy"),  QStringLiteral("HTTP_PROXY"),
                              QStringLiteral("https_proxy"), QStringLiteral("HTTPS_PROXY"),
                              QStringLiteral("all_proxy"),   QStringLiteral("ALL_PROXY")};
    // Both output streams are printed before the caller checks the exit code, so the test log
    // shows what a client said even when the next ASSERT ends the test.
    auto run = [&](const QString& program, const QStringList& arguments) {
        const ProcessRun done = ProcessRunner::run(program, arguments, environment, noProxy);
        std::cout << "$ " << program.toStdString() << ' ' << arguments.join(QLatin1Char(' ')).toStdString()
                  << '\n'
                  << done.out.toStdString() << done.err.toStdString();
        return done;
    };

    // vdirsyncer refuses to sync a pair it has not discovered yet, even one without collections.
    const ProcessRun discover = run(QStringLiteral("vdirsyncer"),
                                    {QStringLiteral("-c"), vdirsyncerConfig, QStringLiteral("discover")});
    ASSERT_EQ(discover.exitCode, 0) << discover.err.toStdString();
    const ProcessRun sync =
        run(QStringLiteral("vdirsyncer"), {QStringLiteral("-c"), vdirsyncerConfig, QStringLiteral("sync")});
    ASSERT_EQ(sync.exitCode, 0) << sync.err.toStdString();
    // Every readable entry became an item of its own.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.ics")}, QDir::Files).size(), day.size() + 1);

    // "1d" from 20 May limits the list to that day, which is what leaves the next day's entry out.
    const ProcessRun list = run(QStringLiteral("khal"), {QStringLiteral("-c"), khalConfig,
                                                         QStringLiteral("list"), QStringLiteral("--format"),
                                                         QStringLiteral("{start-time}-{end-time} {title}"),
                                                         QStringLiteral("2026-05-20"), QStringLiteral("1d")});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    // khal also prints a heading for the day. Only lines that start like "08:30-09:30 " are kept,
    // so headings and blank lines do not enter the comparison.
    static const QRegularExpression entryLine(QStringLiteral("^\\d\\d:\\d\\d-\\d\\d:\\d\\d "));
    const QStringList shown = QString::fromUtf8(list.out).split(QLatin1Char('\n')).filter(entryLine);
    // Compares whole titles and their order: a protected title that leaked, or an escaped comma,
    // semicolon or backslash that was not turned back, would fail here.
    EXPECT_EQ(shown, expected);

    // A second sync of the unchanged feed changes nothing.
    const ProcessRun again =
        run(QStringLiteral("vdirsyncer"), {QStringLiteral("-c"), vdirsyncerConfig, QStringLiteral("sync")});
    // vdirsyncer logs "Copying" for an item it uploads or updates, and both streams are searched
    // for it. An item whose UID or text differed from one download to the next would be copied
    // again.
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_FALSE(again.out.contains("Copying") || again.err.contains("Copying")) << again.err.toStdString();
}
