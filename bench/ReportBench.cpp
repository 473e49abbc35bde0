// The report of a long search result: 10,000 rows x 8 columns with a serial
// column, one formula column, column sums, header and footer on A4 portrait with
// automatic paging. Measures the time to the first preview page shown and the
// whole work from the print request to the finished PDF, and compares them, the
// memory (each program's peak, and beyond its idle footprint) and the PDF with LibreOffice
// printing the same report: the same table as a spreadsheet with the module's
// column widths, row heights, fonts, title, header and footer rows, paper and
// margins (see FlatSpreadsheet), timed from its start to its PDF, as a user
// waits for it.
//   report_bench [--rows N] [--keep DIR] [--no-libreoffice]
// --keep leaves both PDFs, the spreadsheet and a picture of the preview window in DIR.
#include "FlatSpreadsheet.h"
#include "print/ReportBuilder.h"
#include "print/ReportLists.h"
#include "print/ReportProgressWindow.h"
#include "report/ReportPageView.h"
#include "report/ReportPreviewWindow.h"
#include "report/ReportRenderer.h"
#include "report/ReportTable.h"
#include "widgets/ReportListView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QMap>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <random>
#include <sys/resource.h>

namespace {

double peakMiB(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

QString chineseText(std::mt19937& random, int minimum, int maximum) {
    static const QString pool =
        QStringLiteral("会议讨论项目进度安排客户拜访总结报告培训学习计划预算审核合同签订出差准备材料整理"
                       "部门例会年度考核方案设计市场调研产品发布招聘面试财务结算系统维护数据分析质量检查");
    std::uniform_int_distribution<int> length(minimum, maximum);
    std::uniform_int_distribution<int> pick(0, int(pool.size()) - 1);
    QString text;
    const int count = length(random);
    for (int i = 0; i < count; ++i)
        text += pool[pick(random)];
    return text;
}

ReportListView* makeList(int rows) {
    auto* list = new ReportListView;
    const struct {
        const char* title;
        int width;
        int alignment;
    } columns[] = {{"日程名称", 90, 0}, {"日期", 70, 0},  {"开始时间", 40, 2}, {"结束时间", 40, 2},
                   {"类别", 40, 0},     {"内容", 200, 0}, {"地点", 60, 0},     {"数量", 40, 1}};
    for (const auto& column : columns)
        list->addColumn(QString::fromUtf8(column.title), column.width, column.alignment);
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> day(1, 28), hour(8, 17), amount(1, 500);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        const int start = hour(random);
        auto* item = new QTreeWidgetItem(QStringList{
            chineseText(random, 10, 40), QStringLiteral("2026年12月%1日").arg(day(random)),
            QStringLiteral("%1:00").arg(start, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1:30").arg(start + 1, 2, 10, QLatin1Char('0')),
            r % 3 ? QStringLiteral("工作事务") : QStringLiteral("个人事务"), chineseText(random, 10, 40),
            chineseText(random, 10, 40), QString::number(amount(random))});
        item->setData(0, Qt::UserRole, r + 1);
        items.append(item);
    }
    list->addTopLevelItems(items);
    return list;
}

// Resident memory now, MiB.
double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

int pdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

// The family of the first font the module's PDF embeds, as fontconfig names it
// from the font's PostScript name; empty when it cannot tell.
QString embeddedFamily(const QString& pdf) {
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression baseFont(QStringLiteral("/BaseFont\\s*/([A-Za-z0-9+-]+)"));
    const QRegularExpressionMatch match = baseFont.match(QString::fromLatin1(file.readAll()));
    if (!match.hasMatch())
        return {};
    QString postScriptName = match.captured(1);
    postScriptName = postScriptName.mid(postScriptName.indexOf(QLatin1Char('+')) + 1); // a subset's tag
    QProcess fcList;
    fcList.start(QStringLiteral("fc-list"), {QStringLiteral(":postscriptname=") + postScriptName,
                                             QStringLiteral("-f"), QStringLiteral("%{family[0]}\\n")});
    if (!fcList.waitForFinished(10000))
        return {};
    return QString::fromUtf8(fcList.readAllStandardOutput()).split(QLatin1Char('\n')).first().trimmed();
}

struct OfficeRun {
    double seconds = -1; // from its start to the PDF; -1 when it failed
    double peakMiB = 0;  // the largest resident size of its processes, sampled
    double lastMiB = 0;  // the largest of their sizes when last seen, the document done
};

// A field of /proc/PID/status as a number (kB for sizes); -1 when it is not there.
qint64 statusField(const QString& pid, const QByteArray& key) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The resident size (MiB) of each process descended from root, by pid.
QMap<qint64, double> sizesOfDescendants(qint64 root) {
    QMap<qint64, double> sizes;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        qint64 ancestor = pid.toLongLong();
        for (int depth = 0; ancestor > 1 && ancestor != root && depth < 16; ++depth)
            ancestor = statusField(QString::number(ancestor), "PPid:");
        const qint64 kilobytes = ancestor == root ? statusField(pid, "VmRSS:") : -1;
        if (kilobytes > 0)
            sizes.insert(pid.toLongLong(), kilobytes / 1024.0);
    }
    return sizes;
}

// LibreOffice from its start to the PDF of the document, as a user waits for it;
// its processes' sizes are sampled while they run, since they are gone at the end.
OfficeRun convertWithLibreOffice(const QString& soffice, const QString& document, const QString& profile,
                                 const QString& outDir) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + profile,
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                            QStringLiteral("pdf"), QStringLiteral("--outdir"), outDir, document});
    OfficeRun run;
    QMap<qint64, double> lastSizes;
    const qint64 root = process.processId();
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 30 * 60 * 1000) {
        const QMap<qint64, double> now = sizesOfDescendants(root);
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            run.peakMiB = std::max(run.peakMiB, it.value());
            lastSizes.insert(it.key(), it.value());
        }
        // Every 10 ms: a peak of the start-up lasts a few tens of milliseconds.
        process.waitForFinished(10);
    }
    // Each process's size when last seen: the office's own with the document done.
    for (double size : lastSizes)
        run.lastMiB = std::max(run.lastMiB, size);
    if (process.state() != QProcess::NotRunning || process.exitCode() != 0) {
        std::fprintf(stderr, "libreoffice: %s\n", process.readAll().constData());
        return run;
    }
    run.seconds = timer.nsecsElapsed() / 1e9;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rows = 10000;
    QString keep;
    bool libreOffice = true;
    const QStringList arguments = app.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--rows") && i + 1 < arguments.size())
            rows = arguments[++i].toInt();
        else if (arguments[i] == QStringLiteral("--keep") && i + 1 < arguments.size())
            keep = arguments[++i];
        else if (arguments[i] == QStringLiteral("--no-libreoffice"))
            libreOffice = false;
    }
    QTemporaryDir work;
    const QString folder = keep.isEmpty() ? work.path() : keep;
    QDir().mkpath(folder);

    std::unique_ptr<ReportListView> list(makeList(rows));
    const QStringList formulas = {QStringLiteral("金额"), QStringLiteral("[数量]*12.5")};
    ReportOptions options;
    options.source = list.get();
    options.title = QStringLiteral("日程查询报表");
    options.titleFont.size = ReportLists::pointsToTenthMm(16);
    options.titleFont.bold = true;
    options.headerParts = {QStringLiteral("部门：行政部"), QStringLiteral("日程查询结果"),
                           QStringLiteral("2026年12月")};
    options.footerParts = {QStringLiteral("制表人："), QStringLiteral("审核人：")};
    options.columns = {0, 1, 2, 3, 4, 5, 6, 7};
    options.serialColumn = true;
    options.lineType = 1;
    options.paper = 2;
    options.fontSize = 30;
    options.totals = {ReportLists::sumTotals(), QStringLiteral("数量"), QStringLiteral("金额")};
    options.pageNumberPosition = 5;
    options.colours = {1, ReportLists::builtInHeadingColour, ReportLists::builtInRowColour, 0};
    options.formulaColumns = &formulas;

    // What the process holds before the print request: its idle footprint.
    const double idleMiB = residentMiB();
    // Time to the first preview page shown: the whole build, the preview window
    // and its first paint.
    ReportBuilder builder;
    QElapsedTimer timer;
    double firstPage = -1;
    QObject::connect(&builder, &ReportBuilder::previewOpened, [&](QWidget* window) {
        if (auto* preview = qobject_cast<ReportPreviewWindow*>(window))
            QObject::connect(preview->pageView(), &ReportPageView::firstPagePainted,
                             [&] { firstPage = timer.nsecsElapsed() / 1e9; });
    });
    // The table is wider than the page between its margins: the module asks before
    // it shrinks the table, and the bench answers 确定 as the user would.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
    });
    answerer.start(5);
    timer.start();
    builder.buildReport(options);
    while (firstPage < 0 && timer.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    auto* preview = qobject_cast<ReportPreviewWindow*>(builder.previewWindow());
    if (!preview || firstPage < 0) {
        std::fprintf(stderr, "report_bench: no preview page was shown\n");
        return 1;
    }
    const int pages = preview->renderer()->pageCount();
    const double buildSeconds = firstPage;
    if (!keep.isEmpty()) {
        preview->resize(900, 1000);
        preview->grab().save(folder + QStringLiteral("/preview.png"));
    }

    const QString pdf = folder + QStringLiteral("/report.pdf");
    timer.restart();
    if (!preview->savePdf(pdf)) {
        std::fprintf(stderr, "report_bench: the PDF could not be written\n");
        return 1;
    }
    const double pdfSeconds = timer.nsecsElapsed() / 1e9;
    const double ourPeak = peakMiB(RUSAGE_SELF);
    const qint64 pdfBytes = QFileInfo(pdf).size();

    const double wholeSeconds = buildSeconds + pdfSeconds;
    const double ourNet = std::max(0.0, ourPeak - idleMiB);
    const int ourPages = pdfPages(pdf);
    const ReportTable& table = builder.progressWindow()->dataSource();
    // The family the module's pages are drawn in: its report fonts are Windows
    // names that a font installed here stands in for.
    QString family = embeddedFamily(pdf);
    if (family.isEmpty())
        family = QFontInfo(QFont(table.style(1, 1).fontName)).family();

    double officeSeconds = -1;
    double officeBeyondStart = -1;
    double officePeak = -1;
    double officeNet = -1;
    double officeIdle = -1;
    int officePages = 0;
    qint64 officeBytes = 0;
    const QString sheet = folder + QStringLiteral("/report.fods");
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (libreOffice && !soffice.isEmpty() && FlatSpreadsheet::write(table, family, sheet)) {
        const QString profile = folder + QStringLiteral("/libreoffice-profile");
        ReportTable one;
        one.appendRows(1);
        one.insertColumns(1, 1);
        one.setText(1, 1, QStringLiteral("1"));
        const QString small = folder + QStringLiteral("/idle.fods");
        FlatSpreadsheet::write(one, family, small);
        // The first start makes the profile: not part of the work. The second, of a
        // one-cell sheet, is LibreOffice's idle footprint.
        convertWithLibreOffice(soffice, small, profile, folder + QStringLiteral("/warm-up"));
        const OfficeRun idle =
            convertWithLibreOffice(soffice, small, profile, folder + QStringLiteral("/idle"));
        const OfficeRun work =
            convertWithLibreOffice(soffice, sheet, profile, folder + QStringLiteral("/libreoffice"));
        officeSeconds = work.seconds;
        // Its work on the report alone: beyond what a start and a one-cell sheet take.
        if (work.seconds > 0 && idle.seconds > 0)
            officeBeyondStart = std::max(0.0, work.seconds - idle.seconds);
        officePeak = work.peakMiB;
        // Beyond its idle footprint, what it holds with the document done (its
        // largest size comes from a moment of its start-up, alike for one cell).
        officeNet = std::max(0.0, work.lastMiB - idle.lastMiB);
        officeIdle = idle.lastMiB;
        std::printf(
            "LibreOffice resident MiB: idle run largest %.1f, last %.1f; report largest %.1f, last %.1f\n",
            idle.peakMiB, idle.lastMiB, work.peakMiB, work.lastMiB);
        const QString officePdf = folder + QStringLiteral("/libreoffice/report.pdf");
        officePages = pdfPages(officePdf);
        officeBytes = QFileInfo(officePdf).size();
    }

    std::printf("rows %d, columns %d, pages %d (PDF %d), pdf %.2f MiB; LibreOffice pages %d, pdf %.2f MiB\n",
                rows, table.columnCount(), pages, ourPages, pdfBytes / 1048576.0, officePages,
                officeBytes / 1048576.0);
    std::printf("%-44s %10s\n", "measure", "value");
    std::printf("%-44s %10.3f\n", "first preview page shown (s)", buildSeconds);
    std::printf("%-44s %10.3f\n", "whole PDF written (s)", pdfSeconds);
    std::printf("%-44s %10.3f\n", "print request to finished PDF (s)", wholeSeconds);
    std::printf("%-44s %10.1f\n", "idle footprint, this process (MiB)", idleMiB);
    std::printf("%-44s %10.1f\n", "peak memory beyond idle, this process (MiB)", ourNet);
    std::printf("%-44s %10.1f\n", "peak resident, this process (MiB)", ourPeak);
    std::printf("%-44s %10.3f\n", "LibreOffice, start to PDF (s)", officeSeconds);
    std::printf("%-44s %10.3f\n", "LibreOffice, beyond a one-cell start (s)", officeBeyondStart);
    std::printf("%-44s %10.1f\n", "peak resident, LibreOffice (MiB)", officePeak);
    std::printf("%-44s %10.1f\n", "idle footprint, LibreOffice (MiB)", officeIdle);
    std::printf("%-44s %10.1f\n", "peak memory beyond idle, LibreOffice (MiB)", officeNet);
    if (officeSeconds <= 0) {
        std::printf(
            "report: first page %.3f s, pdf %.3f s, libreoffice - s, first/L -, pdf/L -, pdf/L-work -, "
            "peak %.0f MiB vs - MiB\n",
            buildSeconds, wholeSeconds, ourPeak);
        return libreOffice ? 1 : 0;
    }
    // pdf: the whole work from the print request, against LibreOffice's whole
    // conversion (its start included, as a user waits for it) and against its work
    // beyond a one-cell start; peak: each program's largest resident size.
    std::printf("report: first page %.3f s, pdf %.3f s, libreoffice %.3f s, first/L %.3f, pdf/L %.3f, "
                "pdf/L-work %.3f, peak %.0f MiB vs %.0f MiB\n",
                buildSeconds, wholeSeconds, officeSeconds, buildSeconds / officeSeconds,
                wholeSeconds / officeSeconds, officeBeyondStart > 0 ? wholeSeconds / officeBeyondStart : 0.0,
                ourPeak, officePeak);
    return 0;
}
