#include "report/GridPrinter.h"
#include "widgets/AdvancedGrid.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

GridPrinter printerFor(const AdvancedGrid& grid) {
    return GridPrinter(grid, [&grid](QPainter& painter) { grid.renderGrid(painter); });
}

} // namespace

TEST(GridPrinter, SavesAPdfOfTheGrid) {
    AdvancedGrid grid(4, 3);
    grid.setCellText(0, 0, QStringLiteral("1"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
    ASSERT_TRUE(printerFor(grid).saveAsPdf(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

TEST(GridPrinter, PagesTallGridsAndPreviewOpensUnderItsTitle) {
    AdvancedGrid grid(200, 2);
    for (int row = 0; row < 200; ++row)
        grid.setCellText(row, 1, QStringLiteral("第%1行").arg(row + 1));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tall.pdf"));
    ASSERT_TRUE(printerFor(grid).saveAsPdf(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 4000 pixels of rows never fit one page: every row is printed, page after page.
    EXPECT_GT(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);

    QString seenTitle;
    bool sawPreview = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(window); preview && preview->isVisible()) {
                sawPreview = true;
                seenTitle = preview->windowTitle();
                preview->reject();
            }
        }
    });
    printerFor(grid).preview(&grid);
    EXPECT_TRUE(sawPreview);
    EXPECT_EQ(seenTitle, QStringLiteral("打印预览"));
}
