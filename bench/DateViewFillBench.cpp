// One day with many entries: opens the schedule window on a generated database
// whose user has N entries on 28 December 2006, and times the date view's fill
// of that day (the query, the grid's rows and merges, the repaint) for growing N.
//   date_view_bench [--grab DIR] [N ...]   (default 500 1000 2000 4000 10000 100000)
// --grab saves the date view after each fill as DIR/date-N.png, to look at.
//   date_view_bench --print [N ...]        (default 1000 10000 100000)
// prints the filled day as 打印 does: the time to the preview's first page, the
// time of the whole PDF and the peak memory, each size in a process of its own
// so each peak is its own; the last line sums it up.
#include "HostCore.h"
#include "SchemaLoader.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "report/GridPrinter.h"
#include "report/ReportPageView.h"
#include "report/ReportPreviewWindow.h"
#include "widgets/AdvancedGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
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

// A figure of /proc/self/status in MiB: VmHWM (the peak so far) or VmRSS (now).
double statusMiB(const QByteArray& name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Starts the peak again from the memory in use now (Linux: clear_refs 5).
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct PrintFigures {
    int entries = 0;
    double firstPage = 0; // s
    double pdf = 0;       // s
    double peak = 0;      // MiB, of the process
    double ownPeak = 0;   // MiB, the print's own: its peak above the memory of the filled window
};

// The filled date view printed: preview's first page, then the whole PDF.
PrintFigures printDay(const AdvancedGrid& grid, int entries) {
    PrintFigures figures;
    figures.entries = entries;
    const double windowPeak = statusMiB("VmHWM");
    resetPeak();
    const double beforePrint = statusMiB("VmRSS");
    QElapsedTimer clock;
    clock.start();
    auto document = std::make_shared<const GridPrinter>(
        grid, [&grid](QPainter& painter, int first, int end) { grid.renderRows(painter, first, end); });
    // Closed, the window deletes itself, as the print command's does.
    auto* preview = new ReportPreviewWindow(std::shared_ptr<const PagedDocument>(document));
    bool painted = false;
    QObject::connect(preview->pageView(), &ReportPageView::firstPagePainted, [&] { painted = true; });
    preview->show();
    while (!painted && clock.elapsed() < 600000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    figures.firstPage = clock.nsecsElapsed() / 1e9;
    preview->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTemporaryDir folder;
    clock.restart();
    if (!document->saveAsPdf(folder.filePath(QStringLiteral("day.pdf"))))
        std::fprintf(stderr, "bench: the PDF could not be written\n");
    figures.pdf = clock.nsecsElapsed() / 1e9;
    const double printPeak = statusMiB("VmHWM");
    figures.peak = std::max(windowPeak, printPeak);
    figures.ownPeak = printPeak - beforePrint;
    return figures;
}

// Each size in a process of its own; the figures come back on one line each.
int printSizes(const char* program, const QList<int>& sizes) {
    std::printf("%10s %14s %10s %12s %14s\n", "entries", "first page s", "pdf s", "peak MiB", "print's MiB");
    QList<PrintFigures> all;
    for (const int n : sizes) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QString::fromLocal8Bit(program), {QStringLiteral("--print-one"), QString::number(n)});
        child.waitForFinished(-1);
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || fields.size() != 5) {
            std::fprintf(stderr, "bench: the print of %d entries failed\n", n);
            return 1;
        }
        const PrintFigures figures{fields[0].toInt(), fields[1].toDouble(), fields[2].toDouble(),
                                   fields[3].toDouble(), fields[4].toDouble()};
        all << figures;
        std::printf("%10d %14.3f %10.3f %12.1f %14.1f\n", figures.entries, figures.firstPage, figures.pdf,
                    figures.peak, figures.ownPeak);
        std::fflush(stdout);
    }
    const auto at = [&all](int entries) {
        for (const PrintFigures& figures : all)
            if (figures.entries == entries)
                return figures;
        return PrintFigures{};
    };
    const PrintFigures tenThousand = at(10000);
    const PrintFigures hundredThousand = at(100000);
    // The memory ratio is the print's own: the filled window's grows with the day
    // whether it is printed or not (date_view_bench without --print).
    if (tenThousand.entries && hundredThousand.entries)
        std::printf("grid: first page %.2f s, pdf %.1f s, peak %.0f MiB at 10,000 entries; "
                    "100k/10k time %.1f, memory %.1f\n",
                    tenThousand.firstPage, tenThousand.pdf, tenThousand.peak,
                    (hundredThousand.firstPage + hundredThousand.pdf) /
                        (tenThousand.firstPage + tenThousand.pdf),
                    hundredThousand.ownPeak / std::max(1.0, tenThousand.ownPeak));
    return 0;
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
    bool print = false;
    int printOne = 0;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--grab" && i + 1 < argc)
            grabFolder = QString::fromLocal8Bit(argv[++i]);
        else if (QByteArray(argv[i]) == "--print")
            print = true;
        else if (QByteArray(argv[i]) == "--print-one" && i + 1 < argc)
            printOne = QByteArray(argv[++i]).toInt();
        else if (const int n = QByteArray(argv[i]).toInt(); n > 0)
            sizes << n;
    }
    if (print)
        return printSizes(argv[0], sizes.isEmpty() ? QList<int>{1000, 10000, 100000} : sizes);
    if (printOne > 0)
        sizes = {printOne};
    else if (sizes.isEmpty())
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

    if (printOne == 0)
        std::printf("%10s %12s %12s %12s\n", "entries", "fill ms", "repaint ms", "grid rows");
    for (const int n : sizes) {
        if (!fillDay(connection, n))
            return 1;
        if (printOne > 0) {
            module.controller->fillDateView(QStringLiteral("2006年12月28日"));
            QApplication::processEvents();
            const PrintFigures figures = printDay(*window.controls().dateGrid, n);
            std::printf("%d %.4f %.4f %.1f %.1f\n", figures.entries, figures.firstPage, figures.pdf,
                        figures.peak, figures.ownPeak);
            continue;
        }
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
