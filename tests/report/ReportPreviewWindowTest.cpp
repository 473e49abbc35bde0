#include "report/ReportPreviewWindow.h"
#include "report/ReportPageView.h"
#include "report/ReportRenderer.h"
#include "report/ReportTable.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A plain table of many rows under three heading rows.
std::shared_ptr<const ReportTable> longTable(int rows) {
    auto table = std::make_shared<ReportTable>();
    EXPECT_TRUE(table->loadTemplate(ReportTable::emptyTemplate()));
    table->appendRows(rows);
    table->setText(1, 1, QStringLiteral("标题"));
    table->setText(3, 1, QStringLiteral("序号"));
    for (int r = 4; r <= table->rowCount(); ++r)
        table->setText(r, 1, QString::number(r - 3));
    table->setRowHeight(4, rows, 40);
    // The range is first row, first column, row count and column count. From row 3 to the end
    // there are rowCount - 2 rows.
    table->setBorders({3, 1, table->rowCount() - 2, 2}, 0x3F);
    table->setHeadingRows(3);
    ReportPrintSettings settings;
    settings.pageNumberPosition = ReportPrintSettings::BottomCentre;
    table->setPrintSettings(settings);
    return table;
}

} // namespace

TEST(ReportPreviewWindow, ShowsTheFirstPageAtOnceAndCountsPages) {
    // On the heap: the window deletes itself when closed.
    const QPointer<ReportPreviewWindow> window = new ReportPreviewWindow(longTable(6000));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("打印预览"));
    const int pages = window->renderer()->pageCount();
    EXPECT_EQ(pages, (6000 + 58) / 59); // (2970 - 400 - 3 x 60) / 40 = 59.75: 59 rows a page
    QSignalSpy firstPainted(window->pageView(), &ReportPageView::firstPagePainted);
    window->resize(800, 900);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(20);
    EXPECT_EQ(firstPainted.count(), 1);
    auto* label = window->findChild<QLabel*>(QStringLiteral("页数"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("第 1 页 / 共 %1 页").arg(pages));

    // Zoom: 100 percent is the page's size in millimetres at the screen's resolution.
    auto* zoom = window->findChild<QComboBox*>(QStringLiteral("缩放"));
    zoom->setCurrentIndex(3);
    const double pixelsPerMm = window->pageView()->logicalDpiX() / 25.4;
    EXPECT_EQ(window->pageView()->pageSize().width(), int(210 * pixelsPerMm));
    // Scrolling to a page names it.
    auto* area = window->findChild<QScrollArea*>(QStringLiteral("页面区"));
    area->verticalScrollBar()->setValue(window->pageView()->pageTop(41));
    EXPECT_EQ(window->currentPage(), 41);
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("第 42 页")));
    window->grab(); // paints the pages in view only; painting a hundred would be slow
    delete window.data();
}

TEST(ReportPreviewWindow, PrintsEveryPageToAPrinter) {
    QTemporaryDir folder;
    const ReportRenderer renderer(longTable(130));
    // 59 rows fit on a page, so 130 rows split into 59, 59 and 12.
    ASSERT_EQ(renderer.pageCount(), 3);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    // Puts the painter's origin at the corner of the paper. Otherwise the printer's margins would
    // be added to those of the report.
    printer.setFullPage(true);
    ASSERT_TRUE(renderer.paintAll(printer));
    QFile printed(folder.filePath("printed.pdf"));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // The line break in the pattern keeps "/Type /Pages", the node of the page tree, out of the
    // count.
    EXPECT_EQ(printed.readAll().count("/Type /Page\n") + 0, 3);
    EXPECT_EQ(renderer.pageNumberText(2), QStringLiteral("第 3 页 共 3 页"));
}
