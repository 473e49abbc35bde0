// A month switch and a store on a cluster node against the private server:
//   cluster_bench SOCKET
// The same 3,000 entries of one user on each server (database
// schedule_bench_cluster). A month switch is the user's: the month chosen on
// the schedule window's month page, until the page is drawn again; a store is
// the module's insert through the host. The medians of each, and node / private
// server as the ratios, over rounds taken in turn.
#include "HostCore.h"
#include "ModuleLibrary.h"
#include "SchemaLoader.h"
#include "WindowDriver.h"
#include "data/ScheduleStatements.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTimer>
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
    return EntryValues{.staffNumber = staff,
                       .date = QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day()),
                       .start = QStringLiteral("09:00"),
                       .end = QStringLiteral("10:00"),
                       .kind = QStringLiteral("0"),
                       .title = QStringLiteral("条目%1").arg(i),
                       .content = QStringLiteral("内容"),
                       .remind = QStringLiteral("假"),
                       .followed = i % 7 == 0 ? QStringLiteral("真") : QStringLiteral("假"),
                       .password = QString()};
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

std::optional<Figures> measure(const QString& socket, ModuleLibrary::OpenFn open) {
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
    // The user may open the window, with his own entries as the default scheme.
    for (const QString& sql :
         {QStringLiteral("INSERT INTO personnel_file (`员工编号`,`姓名`) VALUES ('%1','用户%1')"),
          QStringLiteral(
              "INSERT INTO host_permission (`职工编号`,`菜单编号`,`权限`) VALUES ('%1','008','01,03,04,05')"),
          QStringLiteral(
              "INSERT INTO host_filter_scheme (`所有者`,`职工编号`,`方案编号`,`方案名称`,`条件`,`是否默认`) "
              "VALUES ('008_001','%1','%1-01','我的日程','`职工编号`=''%1''',1)")})
        外部接口_执行语句(handle, toGbk(sql.arg(staff)).constData());
    const ScheduleStatements statements;
    const QDate first(2026, 1, 1);
    mysql_query(connection, "START TRANSACTION");
    for (int i = 0; i < 3000; ++i)
        外部接口_执行语句(handle,
                          toGbk(statements.insertEntry(entry(first.addDays(i % 365), i)).text).constData());
    mysql_query(connection, "COMMIT");

    Figures figures;
    // Inside the window's modal loop once it is up; closing it ends the call.
    std::function<void()> drive = [&] {
        QWidget* window = WindowDriver::findOpenWindow();
        if (!window) {
            QTimer::singleShot(0, drive);
            return;
        }
        WindowDriver driver(window);
        driver.typeYear(QStringLiteral("2026"));
        driver.clickTab(2);
        QApplication::processEvents();
        int month = 0;
        figures.monthSwitch = timed(
            [&] {
                driver.chooseMonth(month++ % 12);
                window->repaint();
            },
            36);
        driver.close();
    };
    QTimer::singleShot(0, drive);
    open(handle, toGbk(staff).constData(), "008");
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
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: cluster_bench NODE-SOCKET\n");
        return 2;
    }
    ModuleLibrary module;
    QString error;
    const auto open =
        module.load(&error) ? module.resolve<ModuleLibrary::OpenFn>("外部接口_日程管理", &error) : nullptr;
    if (!open) {
        std::fprintf(stderr, "cluster_bench: %s\n", error.toUtf8().constData());
        return 1;
    }
    // Rounds taken in turn on both servers, so that a machine busy with other
    // work weighs on both alike; the median round of each counts.
    constexpr int rounds = 5;
    QList<double> ownSwitch, ownStore, nodeSwitch, nodeStore;
    for (int round = 0; round < rounds; ++round) {
        const auto own = measure(QString(), open);
        const auto node = measure(QString::fromLocal8Bit(argv[1]), open);
        if (!own || !node)
            return 1;
        ownSwitch.append(own->monthSwitch);
        ownStore.append(own->store);
        nodeSwitch.append(node->monthSwitch);
        nodeStore.append(node->store);
    }
    std::printf("private server: month switch %.2f ms, store %.2f ms\n", median(ownSwitch), median(ownStore));
    std::printf("cluster node:   month switch %.2f ms, store %.2f ms\n", median(nodeSwitch),
                median(nodeStore));
    std::printf("cluster: month switch %.2f x, store %.2f x the private server\n",
                median(nodeSwitch) / median(ownSwitch), median(nodeStore) / median(ownStore));
    return 0;
}
