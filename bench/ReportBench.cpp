// The report of a long search result: 10,000 rows x 8 columns with a serial
// column, one formula column, column sums, header and footer on A4 portrait with
// automatic paging. Measures the time to the first preview page shown and the
// time to write the whole PDF, and compares both, and the peak memory, with
// LibreOffice converting the same table as CSV to PDF.
//   report_bench [--rows N] [--keep DIR] [--no-libreoffice]
// --keep leaves the PDF, the CSV and a picture of the preview window in DIR.
#include "print/ReportBuilder.h"
#include "print/ReportLists.h"
#include "print/ReportProgressWindow.h"
#include "report/ReportPageView.h"
#include "report/ReportPreviewWindow.h"
#include "report/ReportRenderer.h"
#include "report/ReportTable.h"
#include "widgets/ReportListView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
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

QString csvField(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The report's table as CSV: every row, every column.
bool writeCsv(const ReportTable& table, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    for (int r = 1; r <= table.rowCount(); ++r) {
        QStringList fields;
        for (int c = 1; c <= table.columnCount(); ++c)
            fields << csvField(table.getText(r, c));
        out << fields.join(QLatin1Char(',')) << '\n';
    }
    return true;
}

// Seconds LibreOffice takes to convert csv to PDF; -1 when it cannot.
double convertWithLibreOffice(const QString& soffice, const QString& csv, const QString& profile,
                              const QString& outDir) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(soffice,
                  {QStringLiteral("-env:UserInstallation=file://") + profile, QStringLiteral("--headless"),
                   QStringLiteral("--infilter=CSV:44,34,76,1"), QStringLiteral("--convert-to"),
                   QStringLiteral("pdf"), QStringLiteral("--outdir"), outDir, csv});
    if (!process.waitForFinished(30 * 60 * 1000) || process.exitCode() != 0) {
        std::fprintf(stderr, "libreoffice: %s\n", process.readAll().constData());
        return -1;
    }
    return timer.nsecsElapsed() / 1e9;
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
    timer.start();
    builder.buildReport(options);
    while (firstPage < 0 && timer.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    auto* preview = qobject_cast<ReportPreviewWindow*>(builder.previewWindow());
    if (!preview || firstPage < 0) {
        std::fprintf(stderr, "report_bench: no preview page was shown\n");
        return 1;
    }
    const int pages = preview->renderer().pageCount();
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

    double officeSeconds = -1;
    double officePeak = -1;
    const QString csv = folder + QStringLiteral("/report.csv");
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (libreOffice && !soffice.isEmpty() && writeCsv(builder.progressWindow()->dataSource(), csv)) {
        const QString profile = folder + QStringLiteral("/libreoffice-profile");
        const QString warmUp = folder + QStringLiteral("/warm-up.csv");
        QFile small(warmUp);
        if (small.open(QIODevice::WriteOnly))
            small.write("a,b\n1,2\n");
        small.close();
        // The first start makes the profile: not part of the conversion.
        convertWithLibreOffice(soffice, warmUp, profile, folder + QStringLiteral("/warm-up"));
        officeSeconds =
            convertWithLibreOffice(soffice, csv, profile, folder + QStringLiteral("/libreoffice"));
        officePeak = peakMiB(RUSAGE_CHILDREN);
    }

    std::printf("rows %d, columns %d, pages %d, pdf %.1f MiB\n", rows,
                builder.progressWindow()->dataSource().columnCount(), pages, pdfBytes / 1048576.0);
    std::printf("%-34s %10s\n", "measure", "value");
    std::printf("%-34s %10.3f\n", "first preview page shown (s)", buildSeconds);
    std::printf("%-34s %10.3f\n", "whole PDF written (s)", pdfSeconds);
    std::printf("%-34s %10.1f\n", "peak memory, this process (MiB)", ourPeak);
    std::printf("%-34s %10.3f\n", "LibreOffice CSV to PDF (s)", officeSeconds);
    std::printf("%-34s %10.1f\n", "peak memory, LibreOffice (MiB)", officePeak);
    if (officeSeconds <= 0) {
        std::printf("report: first page %.3f s, pdf %.3f s, libreoffice - s, first/L -, pdf/L -, peak %.0f "
                    "MiB vs - MiB\n",
                    buildSeconds, pdfSeconds, ourPeak);
        return libreOffice ? 1 : 0;
    }
    std::printf(
        "report: first page %.3f s, pdf %.3f s, libreoffice %.3f s, first/L %.3f, pdf/L %.3f, peak %.0f MiB "
        "vs %.0f MiB\n",
        buildSeconds, pdfSeconds, officeSeconds, buildSeconds / officeSeconds, pdfSeconds / officeSeconds,
        ourPeak, officePeak);
    return 0;
}
