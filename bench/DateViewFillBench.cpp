// One day with many entries: opens the schedule window on a generated database
// whose user has N entries on 28 December 2006, and times the date view's fill
// of that day (the query, the grid's rows and merges, the repaint) for growing N.
//   date_view_bench [--grab DIR] [N ...]   (default 500 1000 2000 4000 10000 100000)
// --grab saves the date view after each fill as DIR/date-N.png, to look at.
#include "HostCore.h"
#include "SchemaLoader.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "widgets/AdvancedGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <mysql.h>

namespace {

const char* databaseName = "schedule_bench_dateview";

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

bool createDatabase() {
    MYSQL* server = refhost::openConnection(refhost::privateServerParams(QString()));
    if (!server)
        return false;
    QString error;
    run(server, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(QString::fromLatin1(databaseName)));
    bool ok = refhost::SchemaLoader::createDatabase(server, QString::fromLatin1(databaseName), &error) &&
              run(server, QStringLiteral("USE `%1`").arg(QString::fromLatin1(databaseName))) &&
              refhost::SchemaLoader::load(server, false, &error) &&
              run(server, QStringLiteral("insert into host_permission (`职工编号`,`菜单编号`,`权限`) "
                                         "values ('1001','008','01,03,04,05')"));
    if (!error.isEmpty())
        std::fprintf(stderr, "bench: %s\n", error.toUtf8().constData());
    refhost::closeConnection(server);
    return ok;
}

void dropDatabase() {
    if (MYSQL* server = refhost::openConnection(refhost::privateServerParams(QString()))) {
        run(server, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(QString::fromLatin1(databaseName)));
        refhost::closeConnection(server);
    }
}

bool fillDay(MYSQL* connection, int entries) {
    return run(connection, QStringLiteral("delete from zg_rc")) &&
           run(connection, QStringLiteral("insert into zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,"
                                          "`事务类型`,`日志标题`,`日志内容`,`是否提醒`,`是否关注`) "
                                          "select '1001', '2006年12月28日', '08:00', '09:30', '0', "
                                          "concat('日程', seq), '内容', '假', '假' from seq_1_to_%1")
                               .arg(entries));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("REFHOST_HEADLESS", "1");
    qputenv("REFHOST_SERVER_TIME", "2006-12-28 10:00:00");
    qunsetenv("REFHOST_JOURNAL");
    QApplication application(argc, argv);
    QList<int> sizes;
    QString grabFolder;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--grab" && i + 1 < argc)
            grabFolder = QString::fromLocal8Bit(argv[++i]);
        else if (const int n = QByteArray(argv[i]).toInt(); n > 0)
            sizes << n;
    }
    if (sizes.isEmpty())
        sizes = {500, 1000, 2000, 4000, 10000, 100000};

    if (!createDatabase())
        return 1;
    MYSQL* connection =
        refhost::openConnection(refhost::privateServerParams(QString::fromLatin1(databaseName)));
    if (!connection)
        return 1;
    ModuleState& module = ModuleState::instance();
    module.context.connectionHandle = reinterpret_cast<std::intptr_t>(connection);
    module.context.staffNumber = QStringLiteral("1001");
    module.context.menuNumber = QStringLiteral("008");

    MainWindow window(*module.controller);
    window.created();
    window.show();
    QApplication::processEvents();

    std::printf("%10s %12s %12s %12s\n", "entries", "fill ms", "repaint ms", "grid rows");
    for (const int n : sizes) {
        if (!fillDay(connection, n))
            return 1;
        QElapsedTimer clock;
        clock.start();
        module.controller->fillDateView(QStringLiteral("2006年12月28日"));
        const qint64 filled = clock.nsecsElapsed();
        QApplication::processEvents();
        std::printf("%10d %12.1f %12.1f %12d\n", n, filled / 1e6, (clock.nsecsElapsed() - filled) / 1e6,
                    window.controls().dateGrid->rowCount());
        std::fflush(stdout);
        if (!grabFolder.isEmpty())
            window.controls().dateGrid->grab().save(QStringLiteral("%1/date-%2.png").arg(grabFolder).arg(n));
    }

    refhost::closeConnection(connection);
    dropDatabase();
    return 0;
}
