// schedule-host as a user runs it: init-db, and what it does with bad input.
#include "HostCore.h"
#include "ProcessRunner.h"
#include "TestDatabase.h"

#include <QUuid>
#include <gtest/gtest.h>
#include <mysql.h>

namespace {

// Runs the schedule-host program as a separate process and judges it by its exit status, its
// output and the database it leaves behind. Each test passes an argument list to launch and reads
// the result from an Outcome. Tests that create a database hold a LauncherDatabase, which makes up
// a name, lets init-db do the creating, and then looks into the result over connections of its own
// rather than through the program. The argument tests need no such database, since their command
// lines are expected to end in a usage error or the help text.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Blocks until the program has ended. The braces fill Outcome by position, so the order of its
// fields must stay status, out, err. Both streams are decoded as UTF-8, which lets tests compare
// Chinese text directly.
Outcome launch(const QStringList& arguments) {
    const ProcessRun run = ProcessRunner::run(QStringLiteral(SCHEDULE_HOST_PROGRAM), arguments);
    return {run.exitCode, QString::fromUtf8(run.out), QString::fromUtf8(run.err)};
}

// A database the launcher creates itself, dropped at the end.
class LauncherDatabase {
public:
    // Only makes up a name; nothing exists on the server until a test runs init-db with it. Twelve
    // hex digits of a random UUID keep parallel or aborted runs from meeting in one database.
    LauncherDatabase()
        : name_(QStringLiteral("t_launcher_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12))) {}
    // Connects without selecting a database, because this one may never have been created when a
    // test failed early; IF EXISTS covers the same case. The name consists of ASCII letters,
    // digits and underscores, so toLatin1 loses nothing and the backquotes need no escaping.
    ~LauncherDatabase() {
        if (MYSQL* server = refhost::openConnection(refhost::privateServerParams(QString()))) {
            mysql_query(server, ("DROP DATABASE IF EXISTS `" + name_.toLatin1() + '`').constData());
            refhost::closeConnection(server);
        }
    }
    QString name() const { return name_; }
    // Runs one statement on a fresh connection and returns the first column of the first row. A
    // failed statement, one without a result set, an empty result and a NULL all give an empty
    // string, so a count of "0" also shows that the table exists. A failed connection gives a text
    // no expectation matches, and toInt turns it into 0.
    QString scalar(const QString& sql) {
        MYSQL* c = refhost::openConnection(refhost::privateServerParams(name_));
        if (!c)
            return QStringLiteral("(no connection)");
        QString value;
        // The SQL contains Chinese column names, so it is sent as GBK bytes, with their length
        // given explicitly.
        const QByteArray bytes = refhost::toGbk(sql);
        if (mysql_real_query(c, bytes.constData(), bytes.size()) == 0) {
            if (MYSQL_RES* r = mysql_store_result(c)) {
                // A missing row and a NULL column are separate cases, and both leave value empty.
                // The text is converted here because the row's memory belongs to the result and is
                // gone after mysql_free_result.
                if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0])
                    value = refhost::fromGbk(row[0]);
                mysql_free_result(r);
            }
        }
        refhost::closeConnection(c);
        return value;
    }

private:
    QString name_;
};

} // namespace

TEST(LauncherCommands, InitDbCreatesAGbkDatabaseOnceAndNeverDuplicates) {
    LauncherDatabase db;
    const Outcome first = launch(
        {QStringLiteral("--database"), db.name(), QStringLiteral("init-db"), QStringLiteral("--demo")});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    // Kept as text so that the count after the second init-db can be compared with it exactly.
    const QString rows = db.scalar(QStringLiteral("select count(*) from zg_rc"));
    EXPECT_GT(rows.toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select default_character_set_name from information_schema.schemata "
                                       "where schema_name = database()")),
              QStringLiteral("gbk"));
    // The day lookups, the followed entries of a month, the query list's pages of
    // one user, the reminder check of a day and the exact search.
    EXPECT_EQ(
        db.scalar(QStringLiteral(
            "select group_concat(columns order by index_name separator ' | ') from (select index_name, "
            "group_concat(column_name order by seq_in_index) as columns from information_schema.statistics "
            "where table_schema = database() and table_name = 'zg_rc' and index_name <> 'PRIMARY' "
            "group by index_name) i")),
        QStringLiteral("日志内容,职工编号 | 职工编号,日志日期 | 职工编号,是否关注,日志日期 | 职工编号,id | "
                       "职工编号,是否提醒,日志日期 | 日志标题,职工编号"));
    EXPECT_GE(
        db.scalar(QStringLiteral(
                      "select character_maximum_length from information_schema.columns where "
                      "table_schema = database() and table_name = 'zg_rc' and column_name = '查看密码'"))
            .toInt(),
        128);

    // The same command line again, on a database that is now filled: it must succeed, say so, and
    // leave the row counts as they were.
    const Outcome second = launch(
        {QStringLiteral("--database"), db.name(), QStringLiteral("init-db"), QStringLiteral("--demo")});
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains(QStringLiteral("nothing changed"))) << second.out.toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zg_rc")), rows);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from personnel_file")), QStringLiteral("5"));
}

// A zg_rc of an earlier installation whose 查看密码 cannot hold a stored hash is
// refused at once, not at the first protected store.
TEST(LauncherCommands, InitDbRefusesAPasswordColumnTooNarrowForTheHash) {
    LauncherDatabase db;
    // Without --demo the table starts empty, which the count at the end relies on.
    ASSERT_EQ(launch({QStringLiteral("--database"), db.name(), QStringLiteral("init-db")}).status, 0);
    // The two sides of the limit: 96 characters must be refused with status 1, 97 accepted with
    // status 0. The narrow width comes first, so the second round also shows that widening the
    // column is enough to make the same database acceptable.
    for (const auto& [width, status] : {std::pair{96, 1}, std::pair{97, 0}}) {
        db.scalar(
            QStringLiteral("alter table zg_rc modify `查看密码` varchar(%1) not null default ''").arg(width));
        const Outcome again = launch({QStringLiteral("--database"), db.name(), QStringLiteral("init-db")});
        EXPECT_EQ(again.status, status) << width << again.out.toStdString() << again.err.toStdString();
        // Only the round with width 96 gets here, which is why the expected message can name that
        // number outright.
        if (status != 0) {
            EXPECT_TRUE(again.err.contains(QStringLiteral("holds only 96 characters")))
                << again.err.toStdString();
            EXPECT_TRUE(again.err.contains(QStringLiteral("ALTER TABLE zg_rc MODIFY")))
                << again.err.toStdString();
        }
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("0")); // still there
}

TEST(LauncherCommands, BadArgumentsGetUsageAndNoCrash) {
    const QList<QStringList> cases{
        {},
        {QStringLiteral("fly")},
        {QStringLiteral("--password"), QStringLiteral("secret"), QStringLiteral("open")},
        {QStringLiteral("--password=secret"), QStringLiteral("info")},
        {QStringLiteral("--staff")},
        {QStringLiteral("remind"), QStringLiteral("--every"), QStringLiteral("0")},
        {QStringLiteral("remind"), QStringLiteral("--every"), QStringLiteral("x")},
        {QStringLiteral("open"), QStringLiteral("--date")},
        {QStringLiteral("call")},
        {QStringLiteral("--port"), QStringLiteral("99999"), QStringLiteral("open")},
        {QStringLiteral("--host"), QStringLiteral("db:x"), QStringLiteral("open")},
        {QStringLiteral("--host"), QStringLiteral(":3306"), QStringLiteral("open")},
        {QStringLiteral("--socket"), QStringLiteral(","), QStringLiteral("open")},
        {QStringLiteral("--database"), QStringLiteral("a;drop"), QStringLiteral("init-db")},
        // Wider than every staff column: the host's log records would fail.
        {QStringLiteral("--staff"), QString(21, QLatin1Char('9')), QStringLiteral("remind")},
        {QStringLiteral("--staff"), QString(21, QChar(0x5F20)), QStringLiteral("open")},
        {QStringLiteral("--screenshots"), QStringLiteral("/tmp/p"), QStringLiteral("--window-size"),
         QStringLiteral("800"), QStringLiteral("open")},
        {QStringLiteral("--window-size"), QStringLiteral("800x600"), QStringLiteral("open")},
        {QStringLiteral("--screenshots"), QStringLiteral("/tmp/p"), QStringLiteral("--window-size"),
         QStringLiteral("100000x100000"), QStringLiteral("open")},
    };
    // Status 2 stands for a command line that is refused; a well-formed command that fails, such
    // as init-db with no reachable server, ends with 1.
    for (const QStringList& args : cases) {
        const Outcome run = launch(args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString() << ": " << run.err.toStdString();
        // The name "a;drop" may be answered with its own message instead of the usage text.
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage")) ||
                    run.err.contains(QStringLiteral("invalid database name")))
            << args.join(' ').toStdString();
        // Two cases carry this word as a password. Other arguments may be quoted back in the
        // error, but this one must not reach stderr.
        EXPECT_FALSE(run.err.contains(QStringLiteral("secret")));
    }
}

// The line is read from the left: the first fault is the one told, --help
// ends the reading, and a command's own options come after its word.
TEST(LauncherCommands, TheLineIsReadFromTheLeft) {
    struct Case {
        QStringList arguments;
        int status;
        const char* firstLine; // of stderr, or of stdout for help
    };
    // Position decides the outcome. In "--staff -p" the -p is taken as the staff value, so what is
    // missing is a command, while "info -p" meets it as an option and gets the password message. A
    // repeated option is checked each time: "--every 5 --every -1" fails on the second value
    // although the first was good.
    const QList<Case> cases{
        {{QStringLiteral("--staff=1002"), QStringLiteral("info")}, 2, "unexpected argument \"--staff=1002\""},
        {{QStringLiteral("-staff"), QStringLiteral("1002"), QStringLiteral("info")},
         2,
         "unexpected argument \"-staff\""},
        {{QStringLiteral("--port"), QStringLiteral("99999"), QStringLiteral("--bogus"),
          QStringLiteral("info")},
         2,
         "--port needs a port number"},
        {{QStringLiteral("--bogus"), QStringLiteral("--port"), QStringLiteral("99999"),
          QStringLiteral("info")},
         2,
         "unexpected argument \"--bogus\""},
        {{QStringLiteral("--demo"), QStringLiteral("init-db")}, 2, "unexpected argument \"--demo\""},
        {{QStringLiteral("info"), QStringLiteral("--demo")}, 2, "unexpected argument \"--demo\""},
        {{QStringLiteral("init-db"), QStringLiteral("info")}, 2, "unexpected argument \"info\""},
        {{QStringLiteral("--"), QStringLiteral("info")}, 2, "unexpected argument \"--\""},
        {{QStringLiteral("remind"), QStringLiteral("--every"), QStringLiteral("5"), QStringLiteral("--every"),
          QStringLiteral("-1")},
         2,
         "--every needs a number of seconds greater than 0"},
        {{QStringLiteral("feed"), QStringLiteral("--workers"), QStringLiteral("4"),
          QStringLiteral("--workers")},
         2,
         "--workers needs a whole number from 1 to 16"},
        {{QStringLiteral("--bogus"), QStringLiteral("--help")}, 2, "unexpected argument \"--bogus\""},
        {{QStringLiteral("--help"), QStringLiteral("--bogus")}, 0, "usage: schedule-host [OPTIONS] COMMAND"},
        {{QStringLiteral("init-db"), QStringLiteral("--demo"), QStringLiteral("-h")},
         0,
         "usage: schedule-host [OPTIONS] COMMAND"},
        {{QStringLiteral("--staff"), QStringLiteral("-p")}, 2, "no command given"},
        {{QStringLiteral("info"), QStringLiteral("-p")},
         2,
         "a password is never taken on the command line; "
         "use SCHEDULE_DB_PASSWORD or --password-file"},
    };
    for (const Case& c : cases) {
        const Outcome run = launch(c.arguments);
        const QString& told = c.status == 0 ? run.out : run.err;
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        // Takes the text before the first newline and drops the program's prefix. The help line
        // keeps its "schedule-host" because a space follows it there, not a colon.
        EXPECT_EQ(told.section(QLatin1Char('\n'), 0, 0).remove(QStringLiteral("schedule-host: ")),
                  QString::fromUtf8(c.firstLine))
            << c.arguments.join(' ').toStdString();
    }
}

// The nodes of a cluster: a list of servers, tried in the order given.
TEST(LauncherCommands, ServersAreTriedInTheOrderGiven) {
    LauncherDatabase db;
    // The socket of the private test server, the one address in the list below that is expected to
    // answer.
    const QString own = refhost::privateServerParams(QString()).socket;
    const Outcome run = launch({QStringLiteral("--host"), QStringLiteral("127.0.0.1:1"),
                                QStringLiteral("--socket"), QStringLiteral("/nonexistent/mysqld.sock,") + own,
                                QStringLiteral("--database"), db.name(), QStringLiteral("init-db")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // scalar connects to the private server directly, so finding the empty table there proves
    // which server init-db reached.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("0"));

    // With no server left to try, the status is 1, not 2, since the arguments themselves are
    // valid.
    const Outcome none =
        launch({QStringLiteral("--socket"), QStringLiteral("/nonexistent/a.sock,/nonexistent/b.sock"),
                QStringLiteral("--database"), db.name(), QStringLiteral("init-db")});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("/nonexistent/a.sock:")) &&
                none.err.contains(QStringLiteral("/nonexistent/b.sock:")))
        << "each server and why it failed: " << none.err.toStdString();
}
