// Opens the schedule window on a generated database (1,000,000 rows in zg_rc,
// 10,000 of them the signed-in user's) and switches the month twelve times on
// the date page and twelve times on the month page. For every operation it
// reports the wall time, the statements the server received and the time the
// server spent on them (the session's own profile), so the module's share of the
// time stands beside the server's.
#include "HostCore.h"
#include "SchemaLoader.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "widgets/TabControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>
#include <functional>
#include <mysql.h>

namespace {

// The name is shared by generating, reusing and dropping the database; an existing one of this
// name is dropped when the rows are generated.
const char* databaseName = "schedule_bench";

// Runs one statement whose rows do not matter. A result set must still be fetched and freed, or
// the connection would refuse the next statement; statements without one give null here. A failure
// is printed together with its SQL and returned as false.
bool run(MYSQL* connection, const QString& sql) {
    const QByteArray bytes = refhost::toGbk(sql);
    if (mysql_real_query(connection, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0) {
        std::fprintf(stderr, "bench: %s\n  in: %s\n", mysql_error(connection), sql.toUtf8().constData());
        return false;
    }
    if (MYSQL_RES* r = mysql_store_result(connection))
        mysql_free_result(r);
    return true;
}

// Reads the session's own statement counter, the second column of the row. This query raises the
// counter as well, which is why main() works out an overhead. If the query fails, the result is 0.
long long questions(MYSQL* connection) {
    long long value = 0;
    const char* sql = "SHOW SESSION STATUS LIKE 'Questions'";
    if (mysql_query(connection, sql) == 0)
        if (MYSQL_RES* r = mysql_store_result(connection)) {
            if (MYSQL_ROW row = mysql_fetch_row(r))
                value = std::atoll(row[1]);
            mysql_free_result(r);
        }
    return value;
}

// The session's profile keeps the last 100 statements; each measurement sums
// those newer than the ones already counted, leaving out its own.
void startProfiling(MYSQL* c) {
    mysql_query(c, "SET profiling_history_size = 100");
    mysql_query(c, "SET profiling = 1");
}

// Seconds the server spent on the statements profiled since the last call, and their count.
std::pair<double, int> newProfiles(MYSQL* c) {
    // Kept between calls so that each call starts where the last one stopped. Profile numbers
    // belong to a session, so this function suits one connection per process.
    static long long lastSeen = 0;
    double seconds = 0;
    int count = 0;
    if (mysql_query(c, "SHOW PROFILES") == 0)
        if (MYSQL_RES* r = mysql_store_result(c)) {
            while (MYSQL_ROW row = mysql_fetch_row(r)) {
                const long long id = std::atoll(row[0]);
                if (id <= lastSeen)
                    continue;
                // Advanced before the filter below, so the bench's own statements are passed over
                // once and not looked at again.
                lastSeen = id;
                const QByteArray query(row[2]);
                if (query.startsWith("SHOW SESSION STATUS") || query.startsWith("SHOW PROFILES") ||
                    query.startsWith("SET profiling"))
                    continue;
                // The columns are the number, the duration in seconds and the text of the
                // statement.
                seconds += std::atof(row[1]);
                ++count;
            }
            mysql_free_result(r);
        }
    return {seconds, count};
}

// Rebuilds the database and fills it on the server from a sequence table, so a million rows need
// not cross the connection. Each date part uses a different divisor: row 500 belongs to staff 1001
// and falls in year 2005 + 5 % 4 = 2006, month 1 + 1 = 2, day 1. The staff number and menu number
// inserted here must match those main() gives the module.
bool generate(MYSQL* server) {
    QString error;
    run(server, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(QString::fromLatin1(databaseName)));
    if (!refhost::SchemaLoader::createDatabase(server, QString::fromLatin1(databaseName), &error)) {
        std::fprintf(stderr, "bench: %s\n", error.toUtf8().constData());
        return false;
    }
    run(server, QStringLiteral("USE `%1`").arg(QString::fromLatin1(databaseName)));
    if (!refhost::SchemaLoader::load(server, false, &error)) {
        std::fprintf(stderr, "bench: schema: %s\n", error.toUtf8().constData());
        return false;
    }
    // Every hundredth row is the user's; the others belong to 999 colleagues.
    // Dates spread over 2005 to 2008, so the user has about 7 entries a day.
    const bool ok =
        run(server,
            QStringLiteral(
                "insert into zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,`日志标题`,"
                "`日志内容`,`是否提醒`,`是否关注`) "
                "select if(seq % 100 = 0, '1001', concat('2', lpad(seq % 999, 3, '0'))), "
                "concat(2005 + (seq div 100) % 4, '年', 1 + (seq div 400) % 12, '月', "
                "1 + (seq div 4800) % 28, '日'), '08:00', '09:30', seq % 2, "
                "concat('日程', seq), '生成的内容', if(seq % 3 = 0, '真', '假'), "
                "if(seq % 5 = 0, '真', '假') from seq_1_to_1000000")) &&
        run(server,
            QStringLiteral("insert into personnel_file (`员工编号`,`姓名`) values ('1001','张伟')")) &&
        run(server, QStringLiteral("insert into host_permission (`职工编号`,`菜单编号`,`权限`) "
                                   "values ('1001','008','01,03,04,05')")) &&
        run(server, QStringLiteral("analyze table zg_rc"));
    // The statements are chained, so the first failure skips the rest. The table is analysed last,
    // when its rows are in place, so that the optimizer plans with current statistics.
    return ok;
}

// One measured operation. The module's own share is not stored; it is worked out as wallMs -
// serverMs when the table is printed.
struct Figures {
    QString name;
    double wallMs = 0;
    double paintMs = 0; // the repaint that follows, part of wallMs
    int statements = 0;
    double serverMs = 0;
};

} // namespace

int main(int argc, char** argv) {
    // Qt reads this when QApplication is constructed, so it must be set before that. A platform
    // chosen by the caller is kept, which allows a run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("REFHOST_HEADLESS", "1");
    qunsetenv("REFHOST_JOURNAL");
    QApplication application(argc, argv);
    bool keep = false, reuse = false;
    for (int i = 1; i < argc; ++i) {
        keep = keep || QByteArray(argv[i]) == "--keep";
        reuse = reuse || QByteArray(argv[i]) == "--reuse";
    }

    MYSQL* server = refhost::openConnection(refhost::privateServerParams(QString()));
    if (!server)
        return 1;
    QElapsedTimer clock;
    clock.start();
    // If the database is not there, USE fails and the rows are generated after all, even with
    // --reuse.
    if (reuse && run(server, QStringLiteral("USE `%1`").arg(QString::fromLatin1(databaseName)))) {
        std::printf("reusing %s\n", databaseName);
    } else {
        if (!generate(server))
            return 1;
        std::printf("generated 1000000 rows (10000 for staff 1001) in %.1f s\n", clock.elapsed() / 1000.0);
    }
    refhost::closeConnection(server);

    MYSQL* connection =
        refhost::openConnection(refhost::privateServerParams(QString::fromLatin1(databaseName)));
    if (!connection)
        return 1;
    // The module works on the bench's own connection, passed as an integer handle. Session
    // counters and profiles therefore include the statements the module sends.
    ModuleState& module = ModuleState::instance();
    module.context.connectionHandle = reinterpret_cast<std::intptr_t>(connection);
    module.context.staffNumber = QStringLiteral("1001");
    module.context.menuNumber = QStringLiteral("008");

    // The meta statements of one measurement, counted by Questions but not by the module.
    startProfiling(connection);
    newProfiles(connection);
    // The calls between the two readings copy those measure() makes after its first reading: one
    // newProfiles() and one questions(). That is normally 2 statements. If that sequence changes
    // in measure(), it has to change here too.
    const long long q0 = questions(connection);
    newProfiles(connection);
    const long long overhead = questions(connection) - q0;

    QList<Figures> all;
    // Runs one operation and records its figures. The first newProfiles() discards whatever was
    // profiled earlier, and the counter is read before the clock starts, so neither falls into the
    // measured time.
    auto measure = [&](const QString& name, const std::function<void()>& operation) {
        newProfiles(connection);
        const long long before = questions(connection);
        QElapsedTimer t;
        t.start();
        operation();
        const qint64 beforePaint = t.nsecsElapsed();
        // Painting is queued by Qt, so pending events are handled here to bring the repaint into
        // the wall time.
        QApplication::processEvents();
        Figures f;
        f.wallMs = t.nsecsElapsed() / 1e6;
        f.paintMs = (t.nsecsElapsed() - beforePaint) / 1e6;
        const auto [seconds, profiled] = newProfiles(connection);
        f.name = name;
        f.serverMs = seconds * 1000;
        // An operation with 5 statements raises the counter by 7 with an overhead of 2, which
        // leaves 5.
        f.statements = static_cast<int>(questions(connection) - before - overhead);
        // The history holds 100 statements, so an operation that sends more loses the oldest. The
        // server time is then too low and the module's share too high, which this message points
        // out.
        if (profiled < f.statements)
            std::fprintf(stderr, "bench: %s: %d of %d statements profiled\n", name.toUtf8().constData(),
                         profiled, f.statements);
        all << f;
    };

    // Held outside the lambda because the window opened in the first measurement is used by the
    // later ones.
    std::unique_ptr<MainWindow> window;
    measure(QStringLiteral("open window"), [&] {
        window = std::make_unique<MainWindow>(*module.controller);
        window->created();
        window->show();
    });
    // A year the generated dates cover, so the months have entries to load.
    window->yearBox()->setText(QStringLiteral("2006"));
    // The page is changed outside measure(), so the switch call itself is not timed. Months count
    // from 0 for the window and from 1 in the label.
    for (int page : {0, 2}) {
        window->setCurrentPage(page);
        for (int m = 0; m < 12; ++m)
            measure(QStringLiteral("%1 page, month %2").arg(page == 0 ? "date" : "month").arg(m + 1),
                    [&] { window->selectMonth(m); });
    }
    // The window goes before the connection it works on is closed.
    window.reset();

    std::printf("\n%-22s %10s %9s %11s %10s %10s %8s\n", "operation", "wall ms", "paint ms", "statements",
                "server ms", "module ms", "ratio");
    double wallSum = 0, serverSum = 0, paintSum = 0;
    int statementSum = 0;
    for (const Figures& f : all) {
        const double module = f.wallMs - f.serverMs;
        // An operation without server time gets a ratio of 0 instead of a division by zero.
        std::printf("%-22s %10.2f %9.2f %11d %10.2f %10.2f %8.2f\n", f.name.toUtf8().constData(), f.wallMs,
                    f.paintMs, f.statements, f.serverMs, module, f.serverMs > 0 ? module / f.serverMs : 0.0);
        wallSum += f.wallMs;
        paintSum += f.paintMs;
        serverSum += f.serverMs;
        statementSum += f.statements;
    }
    // The ratio comes from the summed times, not from an average of the rows' ratios, so long
    // operations weigh more.
    std::printf("%-22s %10.2f %9.2f %11d %10.2f %10.2f %8.2f\n", "total", wallSum, paintSum, statementSum,
                serverSum, wallSum - serverSum, serverSum > 0 ? (wallSum - serverSum) / serverSum : 0.0);
    std::printf(
        "\nwall ms includes the repaint (paint ms); module ms = wall time outside the server (module, "
        "host libraries, client library, painting); ratio = module ms / server ms\n");

    // The database is dropped over a new connection after the measured one is closed. With --keep
    // it stays for a later --reuse run.
    refhost::closeConnection(connection);
    if (!keep)
        if (MYSQL* s = refhost::openConnection(refhost::privateServerParams(QString()))) {
            run(s, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(QString::fromLatin1(databaseName)));
            refhost::closeConnection(s);
        }
    ModuleState::destroy();
    return 0;
}
