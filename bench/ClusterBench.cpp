// A month switch and a store on a cluster node against the private server:
//   cluster_bench SOCKET
// The same 3,000 entries of one user on each server (database
// schedule_bench_cluster); a month switch is the statements the month page runs
// (a count for every day shown and the followed list), a store the module's
// insert. The medians of each, and node / private server as the ratio. Only
// the server's part: the window's drawing is the same on both.
#include "HostCore.h"
#include "SchemaLoader.h"
#include "data/ScheduleStatements.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <mysql.h>

extern "C" {
std::intptr_t 外部接口_多项查询(std::intptr_t handle, const char* sql);
int 外部接口_执行语句(std::intptr_t handle, const char* sql);
}

using refhost::toGbk;

namespace {

const QString database = QStringLiteral("schedule_bench_cluster");
const QString staff = QStringLiteral("B1");

EntryValues entry(const QDate& day, int i) {
    return EntryValues{staff,
                       QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day()),
                       QStringLiteral("09:00"),
                       QStringLiteral("10:00"),
                       QStringLiteral("0"),
                       QStringLiteral("条目%1").arg(i),
                       QStringLiteral("内容"),
                       QStringLiteral("假"),
                       i % 7 == 0 ? QStringLiteral("真") : QStringLiteral("假"),
                       QString()};
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

double timed(const std::function<void()>& action, int repetitions) {
    QList<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer clock;
        clock.start();
        action();
        times.append(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

struct Figures {
    double monthSwitch = 0;
    double store = 0;
};

std::optional<Figures> measure(const QString& socket) {
    refhost::ConnectionParams params = refhost::privateServerParams(QString());
    if (!socket.isEmpty())
        params.socket = socket;
    MYSQL* server = refhost::openConnection(params);
    if (!server)
        return std::nullopt;
    mysql_query(server, ("DROP DATABASE IF EXISTS " + database.toLatin1()).constData());
    QString error;
    const bool created = refhost::SchemaLoader::createDatabase(server, database, &error);
    refhost::closeConnection(server);
    params.database = database;
    MYSQL* connection = created ? refhost::openConnection(params) : nullptr;
    if (!connection || !refhost::SchemaLoader::load(connection, false, &error)) {
        std::fprintf(stderr, "cluster_bench: %s\n", error.toUtf8().constData());
        return std::nullopt;
    }
    const auto handle = reinterpret_cast<std::intptr_t>(connection);
    const ScheduleStatements statements;
    const QDate first(2026, 1, 1);
    mysql_query(connection, "START TRANSACTION");
    for (int i = 0; i < 3000; ++i)
        外部接口_执行语句(handle,
                          toGbk(statements.insertEntry(entry(first.addDays(i % 365), i)).text).constData());
    mysql_query(connection, "COMMIT");

    int month = 0;
    Figures figures;
    figures.monthSwitch = timed(
        [&] {
            const QDate start(2026, 1 + month++ % 12, 1);
            for (int d = 0; d < 42; ++d) { // the six weeks the month page shows
                const QDate day = start.addDays(d - start.dayOfWeek() % 7);
                const QString key =
                    QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day());
                mysql_free_result(reinterpret_cast<MYSQL_RES*>(外部接口_多项查询(
                    handle, toGbk(statements.dayCountForMonth(staff, key).text).constData())));
            }
            mysql_free_result(reinterpret_cast<MYSQL_RES*>(外部接口_多项查询(
                handle,
                toGbk(statements.followedEntries(staff, start.year(), start.month()).text).constData())));
        },
        36);
    int stored = 0;
    figures.store = timed(
        [&] {
            外部接口_执行语句(
                handle,
                toGbk(statements.insertEntry(entry(first.addDays(stored), 10000 + stored)).text).constData());
            ++stored;
        },
        200);
    refhost::closeConnection(connection);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: cluster_bench NODE-SOCKET\n");
        return 2;
    }
    const auto own = measure(QString());
    const auto node = measure(QString::fromLocal8Bit(argv[1]));
    if (!own || !node)
        return 1;
    std::printf("private server: month switch %.2f ms, store %.2f ms\n", own->monthSwitch, own->store);
    std::printf("cluster node:   month switch %.2f ms, store %.2f ms\n", node->monthSwitch, node->store);
    std::printf("cluster: month switch %.2f x, store %.2f x the private server\n",
                node->monthSwitch / own->monthSwitch, node->store / own->store);
    return 0;
}
