// Not a test: report pages that show the paging and alignment, saved as PNG.
//   print_report_pictures DIR PREFIX
#include "print/ReportBuilder.h"
#include "print/ReportLists.h"
#include "print/ReportProgressWindow.h"
#include "report/ReportRenderer.h"
#include "report/ReportTable.h"
#include "widgets/ReportListView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// Renders three sample reports straight to PNG, one page each, without a person at the screen.
// Each block in main makes a list, turns it into options, runs a ReportBuilder on them and hands
// the builder to savePage, which reads the built report back from the progress window's data
// source and paints one page. The options hold only a plain pointer to the list, so each block
// declares the list before the builder and it is destroyed after it. A timer started before the
// first build answers message boxes, which would otherwise stop the run.
ReportListView* makeList(int rows) {
    auto* list = new ReportListView;
    list->addColumn(QStringLiteral("日程名称"), 160);
    list->addColumn(QStringLiteral("地点"), 100, ReportListView::AlignCentreCode);
    list->addColumn(QStringLiteral("数量"), 60, ReportListView::AlignRightCode);
    for (int r = 1; r <= rows; ++r)
        list->addItem({QStringLiteral("日程%1").arg(r), QStringLiteral("会议室"), QString::number(r * 7)}, r);
    return list;
}

// Gives the common starting options; the blocks in main override paper, font size, rows per page
// or footer on the returned copy.
ReportOptions optionsFor(ReportListView* list) {
    ReportOptions options;
    options.source = list;
    options.title = QStringLiteral("日程查询报表");
    options.titleFont.size = ReportLists::pointsToTenthMm(16);
    // Indices into the three columns that makeList adds, so the two must change together.
    options.columns = {0, 1, 2};
    options.lineType = 1;
    options.paper = 2;
    options.fontSize = 30;
    options.totals = {ReportLists::noTotals()};
    options.pageNumberPosition = 5;
    return options;
}

// Call it only after buildReport, since the table is made from what the build left in the data
// source. A negative page means the last one, so the caller need not know how many pages came out.
void savePage(ReportBuilder& builder, int page, const QString& path) {
    auto table = std::make_shared<const ReportTable>(builder.progressWindow()->dataSource());
    const ReportRenderer renderer(table);
    // The renderer measures in tenths of a millimetre: a page 2100 units wide becomes 840 pixels.
    const double pxPerTenthMm = 0.4; // 4 px a millimetre
    QImage image(int(renderer.pageWidth() * pxPerTenthMm), int(renderer.pageHeight() * pxPerTenthMm),
                 QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    // With 2 pages, -1 gives index 1 and the red label reads "page 2 of 2".
    const int index = page < 0 ? renderer.pageCount() - 1 : page;
    renderer.paintPage(painter, index, QRectF(0, 0, image.width(), image.height()));
    painter.setPen(Qt::red);
    painter.drawText(8, image.height() - 8,
                     QStringLiteral("page %1 of %2").arg(index + 1).arg(renderer.pageCount()));
    // The painter lets go of the image before it is written.
    painter.end();
    image.save(path);
    std::printf("%s: %d pages\n", qPrintable(path), renderer.pageCount());
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString prefix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTimer answer; // the scaling question on the small paper: 确定
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    // The timer keeps firing inside the nested event loop of a modal box, so a question raised in
    // the middle of a build gets its answer within about 10 ms.
    answer.start(10);
    { // A1: 20 rows, 10 a page, a footer: the last page.
        std::unique_ptr<ReportListView> list(makeList(20));
        ReportOptions options = optionsFor(list.get());
        options.rowsPerPage = 10;
        options.footerParts = {QStringLiteral("制表人"), QStringLiteral("审核")};
        ReportBuilder builder;
        builder.buildReport(options);
        savePage(builder, -1, dir + "/" + prefix + "a1-last-page.png");
    }
    { // A2: 6 rows on 151 x 97 mm (landscape), font 60, automatic paging, a
        // footer, built twice: page 1.
        std::unique_ptr<ReportListView> list(makeList(6));
        ReportOptions options = optionsFor(list.get());
        options.paper = 8;
        options.orientation = 1;
        options.fontSize = 60;
        options.footerParts = {QStringLiteral("制表人"), QStringLiteral("审核")};
        ReportBuilder builder;
        builder.buildReport(options);
        // The same builder runs again with unchanged options, so the picture shows what a second
        // build leaves behind.
        builder.buildReport(options);
        savePage(builder, 0, dir + "/" + prefix + "a2-first-page.png");
    }
    { // A5: left, centred and right list columns.
        std::unique_ptr<ReportListView> list(makeList(5));
        ReportOptions options = optionsFor(list.get());
        ReportBuilder builder;
        builder.buildReport(options);
        savePage(builder, 0, dir + "/" + prefix + "a5-page.png");
    }
    return 0;
}
