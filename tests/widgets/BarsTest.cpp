// Tool bar, status bar and splitter.
#include "widgets/ImageToolBar.h"
#include "widgets/StatusBar.h"
#include "widgets/VerticalSplitter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(ImageToolBar, IndicesCountSeparatorsAndStatesAreAddedAndRemovedByValue) {
    QTemporaryDir dir;
    // Four 32x32 cells side by side make pictures 0 to 3, so picture 3 below exists and 99 does
    // not.
    QImage sheet(32 * 4, 32, QImage::Format_ARGB32);
    sheet.fill(Qt::darkCyan);
    sheet.setText(QStringLiteral("ImageGroupCell"), QStringLiteral("32x32"));
    ASSERT_TRUE(sheet.save(dir.filePath("bar.png")));

    ImageToolBar bar;
    bar.setImageGroup(ImageGroup(dir.filePath("bar.png")));
    EXPECT_EQ(bar.addButton(0, QStringLiteral("新建日程"), QStringLiteral("新建")), 0);
    // The separator takes index 1, so the next button gets 2. The picture number has no say in the
    // index: picture 3 lands at 2 and picture 99 at 3.
    EXPECT_EQ(bar.addSeparatorItem(), 1);
    EXPECT_EQ(bar.addButton(3, QStringLiteral("打印"), QString()), 2);
    EXPECT_EQ(bar.addButton(99, QStringLiteral("帮助"), QString()), 3); // no such picture
    bar.show();

    EXPECT_TRUE(bar.isSeparator(1));
    EXPECT_EQ(bar.buttonText(0), QStringLiteral("新建"));
    EXPECT_EQ(bar.buttonWidget(0)->toolTip(), QStringLiteral("新建日程"));
    EXPECT_EQ(bar.buttonText(2), QStringLiteral("打印"));
    EXPECT_FALSE(bar.buttonWidget(0)->icon().isNull());
    // A button whose picture number lies past the sheet is still added and counted, only with a
    // null icon.
    EXPECT_TRUE(bar.buttonWidget(3)->icon().isNull());

    QSignalSpy clicked(&bar, &ImageToolBar::buttonClicked);
    QTest::mouseClick(bar.buttonWidget(2), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    // The signal carries the item's index with separators counted, hence 2 for the second button.
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);

    bar.addButtonState(0, ImageToolBar::DisabledState);
    bar.addButtonState(0, ImageToolBar::DisabledState); // adding twice changes nothing
    EXPECT_FALSE(bar.isButtonEnabled(0));
    EXPECT_EQ(bar.buttonState(0), 20);
    QTest::mouseClick(bar.buttonWidget(0), Qt::LeftButton);
    // The count stays at 1 because a disabled button gives no click.
    EXPECT_EQ(clicked.count(), 1);
    bar.removeButtonState(0, ImageToolBar::DisabledState);
    EXPECT_TRUE(bar.isButtonEnabled(0));
    // One removal clears the state that was added twice, so additions are not counted.
    EXPECT_EQ(bar.buttonState(0), 0);

    bar.addButtonState(2, ImageToolBar::HiddenState);
    EXPECT_FALSE(bar.isButtonVisible(2));
    EXPECT_TRUE(bar.isButtonEnabled(2));
    bar.removeButtonState(2, ImageToolBar::HiddenState);
    EXPECT_TRUE(bar.isButtonVisible(2));

    bar.setTextsShown(false);
    EXPECT_EQ(bar.buttonWidget(0)->toolButtonStyle(), Qt::ToolButtonIconOnly);
    bar.setTextsShown(true);
    EXPECT_NE(bar.buttonWidget(0)->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST(StatusBar, ThreePanesOfEqualWidth) {
    StatusBar bar;
    bar.resize(800, 20);
    bar.show();
    bar.setPaneText(0, QStringLiteral("操作员：张三"));
    // Panes run from 0 to 2; text for pane 3 is dropped and reading it gives an empty text.
    bar.setPaneText(3, QStringLiteral("ignored"));
    EXPECT_EQ(bar.paneText(0), QStringLiteral("操作员：张三"));
    EXPECT_EQ(bar.paneText(3), QString());
    // 800 / 3 is 266 in whole pixels, and the 2 left over go to no pane.
    for (int pane = 0; pane < StatusBar::PaneCount; ++pane)
        EXPECT_EQ(bar.paneWidth(pane), 266) << pane;
}

TEST(VerticalSplitter, ReportsTheDraggedPositionAndLeavesPlacementToTheWindow) {
    QWidget window;
    window.resize(1000, 600);
    VerticalSplitter splitter(&window);
    splitter.setGeometry(232, 168, 5, 419);
    window.show();
    QSignalSpy moved(&splitter, &VerticalSplitter::positionChanged);

    // The press at x = 2 fixes where the handle is held; the release at 82 lies 80 further, so the
    // position is 232 + 80 = 312.
    QTest::mousePress(&splitter, Qt::LeftButton, {}, QPoint(2, 100));
    QTest::mouseMove(&splitter, QPoint(40, 100));
    QTest::mouseRelease(&splitter, Qt::LeftButton, {}, QPoint(82, 100));
    // The whole drag gives one signal, with the position of the release: the move to 40 would have
    // given 270.
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 312);
    EXPECT_EQ(splitter.x(), 232);
}
