// Cut texts in grid cells and list columns show whole as tooltips.
#include "widgets/AdvancedGrid.h"
#include "widgets/ReportListView.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// The tooltip a user resting the mouse on the middle of a cell sees; empty when none.
QString tipAt(QAbstractItemView* view, const QRect& cell) {
    QToolTip::hideText();
    // A tip still up after the wait shows in the text the caller checks.
    static_cast<void>(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    const QPoint at = cell.center();
    QHelpEvent event(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

TEST(CutTextTip, GridCellsShowTheirWholeTextOnlyWhenItIsCut) {
    AdvancedGrid grid(2, 3);
    grid.resize(400, 100);
    for (int c = 0; c < 3; ++c)
        grid.setColumnWidth(c, 60);
    const QString longText = QStringLiteral("2026年12月14日共计12条");
    grid.setCellText(0, 0, longText);
    grid.setCellText(0, 1, QStringLiteral("短"));
    // The same text over a merge of two columns fits.
    grid.mergeCells(1, 1, 1, 2);
    grid.setCellText(1, 1, QStringLiteral("12月14日共计"));
    grid.show();
    QApplication::processEvents();
    const QModelIndex cut = grid.model()->index(0, 0);
    EXPECT_EQ(tipAt(&grid, grid.visualRect(cut)), longText);
    EXPECT_EQ(tipAt(&grid, grid.visualRect(grid.model()->index(0, 1))), QString());
    EXPECT_EQ(tipAt(&grid, grid.visualRect(grid.model()->index(1, 1))), QString());
    // Widened, the first cell's text fits and the tip goes.
    grid.setColumnWidth(0, 300);
    EXPECT_EQ(tipAt(&grid, grid.visualRect(cut)), QString());
}

TEST(CutTextTip, ListColumnsShowTheirWholeTextOnlyWhenItIsCut) {
    ReportListView list;
    list.setColumns({QStringLiteral("日程标题"), QStringLiteral("是否提醒")}, {80, 60});
    list.resize(300, 200);
    const QString title = QStringLiteral("与王经理电话沟通合同细节");
    list.addItem({title, QStringLiteral("提醒")}, 7);
    list.show();
    QApplication::processEvents();
    const QTreeWidgetItem* item = list.topLevelItem(0);
    EXPECT_EQ(tipAt(&list, list.visualItemRect(item).intersected(QRect(0, 0, 80, 1000))), title);
    EXPECT_EQ(tipAt(&list, list.visualRect(list.model()->index(0, 1))), QString());
}
