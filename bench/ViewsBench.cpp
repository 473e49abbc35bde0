// Opens the schedule window through the module's real export, as a host does, for
// three users of a 1,000,000-row zg_rc (100, 10,000 and 100,000 entries of their
// own), and measures the opening, the user's actions on the date, week and
// month pages, the searches and the query list's page buttons: the statements
// the server received and its own time for them (slow log), the wall time from
// the action to the end of the last frame it caused, and beside it a repaint of
// the regions the action repainted (for the opening: its reads run again from
// here with their round trips, and a copy of the window in plain Qt widgets
// built and painted, see WindowReplica).
//   views_bench [--regenerate] [--journal FILE] [--frames DIR] [--openings N] [--user N] [--prewarm]
// --journal records the host calls of one month switch on the date page (10,000
// entries) into FILE; --frames saves, per page, the frame the screen shows after
// the last month switch at 10,000 entries (what was painted, not a fresh render);
// --openings opens the window N times for the 10,000-entry user and does nothing
// else, for a profiler to see the opening alone; --user runs the one user of N
// entries (100, 10000 or 100000) and prints his tables only; --prewarm shows a
// host-like window of plain Qt controls first, so the cold opening is the module's
// first use in the process, not Qt's.
#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "HostCore.h"
#include "ModuleLibrary.h"
#include "PaintWatch.h"
#include "SlowLog.h"
#include "StatementPlans.h"
#include "WindowDriver.h"
#include "WindowReplica.h"
#include "data/ScheduleStatements.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <mysql.h>
#include <optional>

namespace {

// How the host's statement of a page's rows begins its column list.
const QString pageRowsColumns = QStringLiteral("SELECT z.`id`, z.`日志标题`");

// Tool-bar positions of 上周 and 下周.
constexpr int weekBackButton = 4;
constexpr int weekOnButton = 5;

double procStatusMiB(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Hands freed memory back and starts the process's peak resident size again from
// its size now (Linux 4.0 and later).
void forgetPeakSinceNow() {
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

class Bench {
public:
    Bench(MYSQL* connection, SlowLog& log, ModuleLibrary::OpenFn open, QString journalPath, QString framesDir)
        : connection_(connection), log_(log), open_(open), journalPath_(std::move(journalPath)),
          framesDir_(std::move(framesDir)), thread_(mysql_thread_id(connection)) {
        clock_.start();
        watch_ = std::make_unique<PaintWatch>(clock_);
    }

    // Enough repetitions of each action that one slow frame of a busy machine
    // does not move a median.
    static constexpr int openingsPerUser = 5;
    static constexpr int tabChanges = 8;
    static constexpr int daysChosen = 12;
    static constexpr int weekSteps = 12;
    static constexpr int pageRounds = 3;
    static constexpr int searchRuns = 5;

    void runUser(int entries, int openings = openingsPerUser, bool withLastActions = true) {
        const QString staff = BenchDatabase::staffFor(entries);
        for (int opening = 0; opening < openings; ++opening) {
            const bool withActions = withLastActions && opening == openings - 1;
            QTimer::singleShot(0, [this, entries, withActions] { drive(entries, withActions); });
            log_.mark();
            watch_->reset();
            openStart_ = clock_.nsecsElapsed();
            open_(reinterpret_cast<std::intptr_t>(connection_), refhost::toGbk(staff).constData(), "008");
        }
    }

    // The first opening in this process against the later ones of the same user,
    // which it is left out of.
    void printColdOpening() const {
        if (!cold_)
            return;
        const double warm = BenchFigures::median(warmOpeningsMs_);
        std::printf("\ncold opening (the first in this process%s, %d entries): wall %.2f ms, server %.2f ms; "
                    "warm median of the %lld later openings %.2f ms; cold/warm %.2f\n",
                    prewarmed ? ", after a host's first window" : "", cold_->entries, cold_->wallMs,
                    cold_->serverMs, static_cast<long long>(warmOpeningsMs_.size()), warm,
                    warm > 0 ? cold_->wallMs / warm : 0.0);
    }

    BenchFigures figures;
    StatementPlans plans;
    double peakMiB = 0;
    bool prewarmed = false;

private:
    // Runs inside the window's modal loop once the window is up.
    void drive(int entries, bool withActions) {
        QWidget* window = WindowDriver::findOpenWindow();
        if (!window) {
            QTimer::singleShot(0, [this, entries, withActions] { drive(entries, withActions); });
            return;
        }
        watch_->settle();
        BenchFigures::Sample opening;
        opening.page = QStringLiteral("opening");
        opening.action = QStringLiteral("open window");
        opening.entries = entries;
        opening.wallMs = (std::max(watch_->lastFrameEnd(), openStart_) - openStart_) / 1e6;
        opening.frames = watch_->frames();
        finish(opening, window, true);
        if (!cold_)
            cold_ = opening;
        else if (entries == cold_->entries)
            warmOpeningsMs_.append(opening.wallMs);
        if (opening.statements == 0)
            std::fprintf(stderr, "bench: the slow log holds no statement of the opening\n");

        WindowDriver driver(window);
        if (withActions) {
            actions(driver, entries);
            searches(driver, entries);
            listPages(driver, entries);
        }
        peakMiB = std::max(peakMiB, procStatusMiB("VmHWM:"));
        std::printf("%d entries: window open, resident %.1f MiB, peak without the bench's window copy "
                    "%.1f MiB\n",
                    entries, procStatusMiB("VmRSS:"), peakMiB);
        driver.close();
    }

    void actions(WindowDriver& driver, int entries) {
        const int year = QDate::currentDate().year() - 1;
        driver.typeYear(QString::number(year));
        watch_->settle();
        if (!journalPath_.isEmpty() && entries == 10000)
            journalOneSwitch(driver);
        const char* pages[] = {"date", "week", "month"};
        for (int page = 0; page < 3; ++page) {
            const QString name = QString::fromLatin1(pages[page]);
            // From the query list's page, which shows nothing of the day.
            for (int k = 0; k < tabChanges; ++k) {
                driver.clickTab(3);
                watch_->settle();
                measure(name, "tab change", entries, [&] { driver.clickTab(page); });
            }
            for (int month = 0; month < 12; ++month)
                measure(name, "month switch", entries, [&] { driver.chooseMonth(month); });
            if (!framesDir_.isEmpty() && entries == 10000)
                QGuiApplication::primaryScreen()
                    ->grabWindow(driver.window()->winId())
                    .save(QDir(framesDir_).absoluteFilePath(name + QStringLiteral("-page.png")));
            for (int k = 0; k < daysChosen; ++k) {
                const int row = 1 + k % 5;
                int column = (2 + k) % 7;
                while (column < 7 && driver.calendarText(row, column).isEmpty())
                    ++column;
                if (column < 7)
                    measure(name, "day chosen", entries, [&] { driver.clickCalendarCell(row, column); });
            }
            for (int k = 0; k < weekSteps; ++k)
                measure(name, "week step", entries, [&] {
                    driver.clickToolBarButton(k < weekSteps / 2 ? weekBackButton : weekOnButton);
                });
        }
    }

    // The page buttons of the query list, over all of the user's entries (an empty
    // search: the opening leaves the buttons off).
    void listPages(WindowDriver& driver, int entries) {
        driver.search(QString(), false);
        watch_->settle();
        for (int round = 0; round < pageRounds; ++round) {
            measure(QStringLiteral("list"), "next page", entries,
                    [&] { driver.clickButton("超级按钮_下页"); });
            measure(QStringLiteral("list"), "previous page", entries,
                    [&] { driver.clickButton("超级按钮_上页"); });
            measure(QStringLiteral("list"), "last page", entries,
                    [&] { driver.clickButton("超级按钮_尾页"); });
            measure(QStringLiteral("list"), "first page", entries,
                    [&] { driver.clickButton("超级按钮_首页"); });
        }
    }

    // Enter in the search box, exact and fuzzy, beside one run of the module's
    // own search statement: what no host could do with less.
    void searches(WindowDriver& driver, int entries) {
        const QString staff = BenchDatabase::staffFor(entries);
        const QString exact = latestTitle(staff);
        const QString fuzzy = QStringLiteral("部门例会");
        const ScheduleStatements statements;
        for (int k = 0; k < searchRuns; ++k) {
            measure(QStringLiteral("search"), "exact", entries, [&] { driver.search(exact, false); });
            measure(QStringLiteral("search"), "fuzzy", entries, [&] { driver.search(fuzzy, true); });
            runAlone("exact statement", entries, statements.exactSearch(staff, exact).text);
            runAlone("fuzzy statement", entries, statements.fuzzySearch(staff, fuzzy).text);
            // What the screen needs of a fuzzy search: its count and its first page.
            const QString found = statements.fuzzySearch(staff, fuzzy).text;
            runAlone("fuzzy count", entries, QStringLiteral("SELECT COUNT(*) FROM (%1) q").arg(found));
            runAlone("fuzzy page", entries,
                     QStringLiteral("SELECT * FROM (%1) q ORDER BY q.`id` LIMIT 20").arg(found));
        }
    }

    // The title of the user's latest entry: an exact search that finds something.
    QString latestTitle(const QString& staff) {
        QString title;
        const QByteArray sql = refhost::toGbk(
            QStringLiteral("SELECT `日志标题` FROM zg_rc WHERE `职工编号`='%1' ORDER BY `id` DESC LIMIT 1")
                .arg(staff));
        log_.mark();
        if (mysql_real_query(connection_, sql.constData(), static_cast<unsigned long>(sql.size())) == 0)
            if (MYSQL_RES* r = mysql_store_result(connection_)) {
                if (MYSQL_ROW row = mysql_fetch_row(r))
                    title = refhost::fromGbk(row[0]);
                mysql_free_result(r);
            }
        log_.since(thread_);
        return title;
    }

    // A statement on the window's connection with every row read, as a sample of its own.
    void runAlone(const char* action, int entries, const QString& statement) {
        log_.mark();
        const QByteArray sql = refhost::toGbk(statement);
        const qint64 start = clock_.nsecsElapsed();
        if (mysql_real_query(connection_, sql.constData(), static_cast<unsigned long>(sql.size())) == 0)
            if (MYSQL_RES* r = mysql_use_result(connection_)) {
                while (mysql_fetch_row(r)) {
                }
                mysql_free_result(r);
            }
        BenchFigures::Sample sample;
        sample.page = QStringLiteral("search");
        sample.action = QString::fromLatin1(action);
        sample.entries = entries;
        sample.wallMs = (clock_.nsecsElapsed() - start) / 1e6;
        // The server logs a statement once its last row is read, a moment after the
        // client has it: the entry is waited for, so it is not taken for the next one's.
        QElapsedTimer waited;
        waited.start();
        while (sample.statements == 0 && waited.elapsed() < 2000) {
            for (const SlowLog::Statement& s : log_.since(thread_)) {
                ++sample.statements;
                sample.serverMs += s.seconds * 1000;
            }
            if (sample.statements == 0)
                QThread::msleep(1);
        }
        figures.add(sample);
    }

    // The host calls of one month switch on the date page, for comparing the
    // module's behaviour before and after a change.
    void journalOneSwitch(WindowDriver& driver) {
        driver.chooseMonth(2);
        watch_->settle();
        QFile::remove(journalPath_);
        qputenv("REFHOST_JOURNAL", journalPath_.toUtf8());
        driver.chooseMonth(3);
        qunsetenv("REFHOST_JOURNAL");
        watch_->settle();
        std::printf("journal of one month switch written to %s\n", journalPath_.toUtf8().constData());
    }

    void measure(const QString& page, const char* action, int entries, const std::function<void()>& act) {
        log_.mark();
        watch_->reset();
        const qint64 start = clock_.nsecsElapsed();
        act();
        const qint64 returned = clock_.nsecsElapsed();
        watch_->settle();
        BenchFigures::Sample sample;
        sample.page = page;
        sample.action = QString::fromLatin1(action);
        sample.entries = entries;
        sample.wallMs = (std::max(returned, watch_->lastFrameEnd()) - start) / 1e6;
        sample.frames = watch_->frames();
        finish(sample, WindowDriver::findOpenWindow());
    }

    // Server figures of the sample, then the repaint that makes its floor; an
    // opening's floor runs its reads again from here, round trips and all, and
    // builds and paints a copy of the window.
    void finish(BenchFigures::Sample& sample, QWidget* window, bool opening = false) {
        // A page move needs no more of the server than the statement of the page's rows.
        const bool pageMove = sample.page == QLatin1String("list");
        if (pageMove || opening)
            sample.floorServerMs = 0;
        QStringList reads;
        for (const SlowLog::Statement& s : log_.since(thread_)) {
            ++sample.statements;
            sample.serverMs += s.seconds * 1000;
            if (pageMove && s.text.contains(pageRowsColumns))
                sample.floorServerMs += s.seconds * 1000;
            if (opening) {
                if (isRead(s.text))
                    reads.append(s.text);
                else
                    sample.floorServerMs += s.seconds * 1000;
            }
            plans.collect(
                s.text,
                QStringLiteral("%1 %2, %3 entries").arg(sample.page, sample.action).arg(sample.entries),
                sample.entries, s.rowsExamined);
        }
        if (window && opening) {
            sample.floorServerMs += readAgainMs(reads);
            // The copy is the bench's, not the module's: the peak so far is taken
            // before it, and the peak is counted afresh once it is gone.
            peakMiB = std::max(peakMiB, procStatusMiB("VmHWM:"));
            sample.repaintMs = WindowReplica::buildAndPaint(window, *watch_, clock_);
            forgetPeakSinceNow();
        } else if (window) {
            // The floor repaints what the action repainted, region by region (an
            // update of the window alone repaints neither the tab page nor the
            // item views' cells).
            const QList<PaintWatch::Painted> painted = watch_->painted();
            watch_->reset();
            const qint64 start = clock_.nsecsElapsed();
            for (const PaintWatch::Painted& p : painted)
                if (p.widget)
                    p.widget->update(p.region);
            watch_->settle();
            sample.repaintMs = (std::max(watch_->lastFrameEnd(), start) - start) / 1e6;
        }
        figures.add(sample);
    }

    // A statement that only reads, so that running it again changes nothing.
    static bool isRead(const QString& text) {
        const QString head = text.trimmed().left(64).toUpper();
        return head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("EXPLAIN")) ||
               head.startsWith(QLatin1String("SHOW")) ||
               (head.startsWith(QLatin1String("SET STATEMENT")) &&
                text.contains(QLatin1String(" FOR SELECT")));
    }

    // The reads once more on the window's connection, every row fetched: the
    // statements with their round trips, as the client waits for them.
    double readAgainMs(const QStringList& reads) {
        const qint64 start = clock_.nsecsElapsed();
        for (const QString& text : reads) {
            const QByteArray sql = refhost::toGbk(text);
            if (mysql_real_query(connection_, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
                continue;
            if (MYSQL_RES* r = mysql_store_result(connection_)) {
                while (mysql_fetch_row(r)) {
                }
                mysql_free_result(r);
            }
        }
        const double ms = (clock_.nsecsElapsed() - start) / 1e6;
        log_.since(thread_); // the runs again are the bench's, not the next action's
        return ms;
    }

    MYSQL* connection_;
    SlowLog& log_;
    ModuleLibrary::OpenFn open_;
    QString journalPath_;
    QString framesDir_;
    unsigned long thread_;
    QElapsedTimer clock_;
    std::unique_ptr<PaintWatch> watch_;
    qint64 openStart_ = 0;
    std::optional<BenchFigures::Sample> cold_;
    QList<double> warmOpeningsMs_;
};

// What a host has done before it opens the module: shown a window of its own
// with the common controls, so the process has paid for Qt's first use.
void showHostLikeWindow() {
    QDialog window;
    window.setWindowTitle(QStringLiteral("主窗口"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("职工编号"), &window));
    layout->addWidget(new QLineEdit(QStringLiteral("日程"), &window));
    auto* combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("一"), QStringLiteral("二")});
    layout->addWidget(combo);
    auto* tree = new QTreeWidget(&window);
    tree->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("时间")});
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("例会"), QStringLiteral("08:30")}));
    layout->addWidget(tree);
    auto* table = new QTableWidget(3, 3, &window);
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("周一")));
    layout->addWidget(table);
    layout->addWidget(new QPushButton(QStringLiteral("确定"), &window));
    window.resize(640, 480);
    window.show();
    window.grab();
    QApplication::processEvents();
    window.close();
    QApplication::processEvents();
}

// The catalogue's statements that the views do not run, built as the module
// builds them, for one user with 100,000 entries.
void collectCatalogue(StatementPlans& plans, MYSQL* connection) {
    const QString staff = BenchDatabase::staffFor(100000);
    int id = 1;
    const QByteArray sql =
        refhost::toGbk(QStringLiteral("SELECT MAX(`id`) FROM zg_rc WHERE `职工编号`='%1'").arg(staff));
    if (mysql_real_query(connection, sql.constData(), static_cast<unsigned long>(sql.size())) == 0)
        if (MYSQL_RES* r = mysql_store_result(connection)) {
            if (MYSQL_ROW row = mysql_fetch_row(r))
                id = row[0] ? std::atoi(row[0]) : 1;
            mysql_free_result(r);
        }
    const ScheduleStatements s;
    const QDate day = QDate::currentDate().addDays(-1);
    const QString key = QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day());
    const QString origin = QStringLiteral("catalogue, 100000 entries");
    for (const SqlStatement& statement :
         {s.reminderCandidates(day.year(), day.month(), day.day(), staff), s.reminderOff(id),
          s.userName(staff), s.initialList(), s.dayEntries(key, staff), s.dayCountForWeek(key, staff),
          s.dayCountForMonth(staff, key), s.followedEntries(staff, day.year(), day.month()),
          s.allEntries(staff), s.exactSearch(staff, QStringLiteral("部门例会")),
          s.fuzzySearch(staff, QStringLiteral("部门例会")), s.viewPassword(id, staff),
          s.deleteEntry(id, staff), s.entryForDialog(id, staff)})
        plans.collect(statement.text, origin);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("REFHOST_HEADLESS", "1");
    qunsetenv("REFHOST_JOURNAL");
    QApplication application(argc, argv);
    // A blinking caret would paint frames of its own between the actions.
    QApplication::setCursorFlashTime(0);
    bool regenerate = false;
    QString journalPath, framesDir;
    int openingsOnly = 0;
    int onlyUser = 0;
    bool prewarm = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        regenerate = regenerate || arg == "--regenerate";
        if (arg == "--journal" && i + 1 < argc)
            journalPath = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[++i]));
        if (arg == "--frames" && i + 1 < argc)
            framesDir = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[++i]));
        if (arg == "--openings" && i + 1 < argc)
            openingsOnly = std::max(1, QByteArray(argv[++i]).toInt());
        if (arg == "--user" && i + 1 < argc)
            onlyUser = QByteArray(argv[++i]).toInt();
        prewarm = prewarm || arg == "--prewarm";
    }
    if (onlyUser && !BenchDatabase::userSizes().contains(onlyUser)) {
        std::fprintf(stderr, "bench: --user takes 100, 10000 or 100000\n");
        return 2;
    }

    MYSQL* server = refhost::openConnection(refhost::privateServerParams(QString()));
    if (!server)
        return 1;
    QString error;
    if (!BenchDatabase(server).prepare(regenerate, &error)) {
        std::fprintf(stderr, "bench: %s\n", error.toUtf8().constData());
        return 1;
    }

    ModuleLibrary module;
    if (!module.load(&error)) {
        std::fprintf(stderr, "bench: %s\n", error.toUtf8().constData());
        return 1;
    }
    auto open = module.resolve<ModuleLibrary::OpenFn>("外部接口_日程管理", &error);
    if (!open) {
        std::fprintf(stderr, "bench: %s\n", error.toUtf8().constData());
        return 1;
    }

    MYSQL* connection = refhost::openConnection(
        refhost::privateServerParams(QString::fromLatin1(BenchDatabase::runDatabase)));
    if (!connection)
        return 1;
    const QString logPath = QDir(qEnvironmentVariable("SCHEDULE_BENCH_DIR", QDir::tempPath()))
                                .absoluteFilePath(QStringLiteral("schedule-bench-slow.log"));
    auto log = std::make_unique<SlowLog>(server, logPath);
    if (!log->start(&error) || !SlowLog::logEveryStatement(connection)) {
        std::fprintf(stderr, "bench: slow log: %s\n", error.toUtf8().constData());
        return 1;
    }

    // The log is read and switched off again before the connections close.
    {
        Bench bench(connection, *log, open, journalPath, framesDir);
        if (prewarm)
            showHostLikeWindow();
        bench.prewarmed = prewarm;
        if (openingsOnly) {
            bench.runUser(10000, openingsOnly, false);
            bench.figures.printTables();
            bench.printColdOpening();
        } else if (onlyUser) {
            bench.runUser(onlyUser);
            bench.figures.printTables();
            bench.figures.printSearchTable();
        } else {
            for (int entries : BenchDatabase::userSizes())
                bench.runUser(entries);
            mysql_select_db(server, BenchDatabase::runDatabase);
            collectCatalogue(bench.plans, server);
            const int fullScans = bench.plans.print(server, 100000);
            bench.figures.printTables();
            bench.figures.printSearchTable();
            bench.printColdOpening();
            std::printf("\n%s\n", bench.figures.pagesLine().toUtf8().constData());
            std::printf("%s\n", bench.figures.searchLine().toUtf8().constData());
            std::printf("%s\n", bench.figures.finalLine(fullScans, bench.peakMiB).toUtf8().constData());
        }
    }
    log.reset();
    refhost::closeConnection(connection);
    refhost::closeConnection(server);
    return 0;
}
