/*
 * Prints a grid to a PDF and to a preview window and checks which rows are drawn for which page.
 * The printer does no row drawing of its own here: it calls back with a painter and a half-open
 * row range, and the grid renders those rows. The tests record these ranges to prove that pages
 * neither overlap nor leave gaps, and that the preview draws only a small part of a long grid. The
 * finished PDFs are read back with the external tools pdftotext and pdfinfo.
 */
#include "report/GridPrinter.h"
#include "report/ReportPageView.h"
#include "report/ReportPreviewWindow.h"
#include "widgets/AdvancedGrid.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The callback keeps a reference to the grid and the raw `drawn` pointer, so both must outlive the
// printer. With a null `drawn` the rows are rendered but not recorded.
GridPrinter printerFor(const AdvancedGrid& grid, QList<std::pair<int, int>>* drawn = nullptr) {
    return GridPrinter(grid, [&grid, drawn](QPainter& painter, int firstRow, int endRow) {
        if (drawn)
            drawn->append({firstRow, endRow});
        grid.renderRows(painter, firstRow, endRow);
    });
}

// The final "-" sends the text to standard output. If the tool cannot start, the result is empty,
// so a check for contained text fails instead of passing unnoticed.
QString pdfText(const QString& path) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace

TEST(GridPrinter, SavesAPdfOfTheGridUnderItsTitle) {
    AdvancedGrid grid(4, 3);
    grid.setCellText(0, 0, QStringLiteral("1"));
    grid.setCellText(1, 1, QStringLiteral("日程户"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
    // The third argument is the title, which must turn up in the pdfinfo output below.
    const GridPrinter printer(
        grid, [&grid](QPainter& painter, int first, int end) { grid.renderRows(painter, first, end); },
        QStringLiteral("当前日期"));
    ASSERT_TRUE(printer.saveAsPdf(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    // The text reads as shown (the text maps repaired as the report's are).
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("日程户"))) << pdfText(pdf).toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("当前日期")));
}

// A busy day: each page draws its own rows once, so a whole print costs the
// rows once, not the rows for every page.
TEST(GridPrinter, EachPageDrawsOnlyItsOwnRows) {
    AdvancedGrid grid(3000, 2);
    for (int row = 0; row < grid.rowCount(); ++row)
        grid.setCellText(row, 1, QStringLiteral("第%1行").arg(row + 1));
    grid.mergeCells(40, 0, 80, 0); // across a page break
    QList<std::pair<int, int>> drawn;
    const GridPrinter printer = printerFor(grid, &drawn);
    ASSERT_GT(printer.pageCount(), 10);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("busy.pdf"));
    ASSERT_TRUE(printer.saveAsPdf(pdf));
    // One callback per page: a page drawn twice or in several pieces would make the list longer.
    ASSERT_EQ(drawn.size(), printer.pageCount());
    // Each range must start where the last one ended and hold at least one row. Ending at 3000
    // then proves that the rows were covered once, without gaps.
    int next = 0;
    for (const auto& [first, end] : drawn) {
        EXPECT_EQ(first, next);
        EXPECT_GT(end, first);
        next = end;
    }
    EXPECT_EQ(next, grid.rowCount());
    const QString text = pdfText(pdf);
    // Row texts count from one, so 第41行 belongs to row index 40, where the merge starts.
    for (const char* row : {"第1行", "第41行", "第1500行", "第3000行"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(row))) << row;
}

// The preview pages lazily too: opening it draws the pages in view, not all.
TEST(GridPrinter, PreviewIsModalUnderItsTitleAndDrawsOnlyThePagesShown) {
    AdvancedGrid grid(3000, 2);
    QList<std::pair<int, int>> drawn;
    const GridPrinter printer = printerFor(grid, &drawn);
    QString seenTitle;
    bool modal = false;
    // Stays -1 if no preview window is found, which fails the lower bound below.
    int pagesDrawn = -1;
    // preview() blocks until its window closes, so the timer is queued first and fires inside the
    // preview's own event loop.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<ReportPreviewWindow*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        modal = true;
        seenTitle = preview->windowTitle();
        // grab() paints the window at once, so the pages in view have been drawn before they are
        // counted.
        preview->grab();
        pagesDrawn = int(drawn.size());
        preview->close();
    });
    printer.preview(&grid);
    EXPECT_TRUE(modal);
    EXPECT_EQ(seenTitle, QStringLiteral("打印预览"));
    EXPECT_GE(pagesDrawn, 1);
    EXPECT_LT(pagesDrawn, printer.pageCount() / 10);
}
