// What a user sees of the window at a glance and reaches from the keyboard:
// scroll bars, the banner's width, the smallest size, cut texts and tab order.
#include "MainWindowFixture.h"

#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/MainWindowNames.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ImageToolBar.h"
#include "widgets/TabControl.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using MainWindowAtAGlance = MainWindowFixture;

TEST_F(MainWindowAtAGlance, NoGridScrollsContentThatFits) {
    addEntry(QStringLiteral("2006年12月28日"), QStringLiteral("部门例会"));
    openWindow();
    const struct {
        int page;
        AdvancedGrid* grid;
        const char* name;
    } views[] = {{0, window()->controls().dateGrid, "date"},
                 {1, window()->controls().weekGrid, "week"},
                 {2, window()->controls().monthGrid, "month"},
                 {0, window()->controls().calendarGrid, "calendar"}};
    for (const QSize size : {QSize(800, 600), QSize(1400, 900), QSize(1000, 700)}) {
        window()->resize(size);
        QApplication::processEvents();
        for (const auto& view : views) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3")
                             .arg(view.name)
                             .arg(size.width())
                             .arg(size.height())
                             .toStdString());
            window()->setCurrentPage(view.page);
            QApplication::processEvents();
            const QSize content = view.grid->contentSize();
            const QSize room = view.grid->maximumViewportSize();
            const bool rowsFit = content.height() <= room.height();
            const int barWidth = rowsFit ? 0 : view.grid->verticalScrollBar()->sizeHint().width();
            // Every column is on show: no horizontal scrolling, whatever the rows do.
            EXPECT_LE(content.width(), room.width() - barWidth);
            EXPECT_FALSE(view.grid->horizontalScrollBar()->isVisible());
            EXPECT_EQ(view.grid->verticalScrollBar()->isVisible(), !rowsFit);
        }
    }
}

TEST_F(MainWindowAtAGlance, TheBannerAreaEndsInTheBannersColoursAtAnyWidth) {
    openWindow();
    auto* banner = window()->findChild<QLabel*>(MainWindowNames::banner);
    ASSERT_NE(banner, nullptr);
    const QImage picture = banner->pixmap().toImage();
    ASSERT_FALSE(picture.isNull());
    for (const int width : {1400, 1920}) {
        ASSERT_GT(width - 3, picture.width());
        window()->resize(width, 700);
        QApplication::processEvents();
        const QImage shown = window()->grab().toImage();
        // The picture itself unchanged at the left, its last column carried to the right edge.
        for (const int y : {2, picture.height() / 2, picture.height() - 2}) {
            EXPECT_EQ(shown.pixelColor(picture.width() / 2, y), picture.pixelColor(picture.width() / 2, y));
            EXPECT_EQ(shown.pixelColor(width - 3, y), picture.pixelColor(picture.width() - 1, y))
                << width << " at " << y;
        }
    }
}

TEST_F(MainWindowAtAGlance, TheWindowStopsShrinkingWhereControlsWouldBeLost) {
    openWindow();
    window()->resize(600, 400);
    QApplication::processEvents();
    EXPECT_GE(window()->width(), 790);
    EXPECT_GT(window()->height(), 400);
    auto* followed = window()->findChild<QWidget*>(MainWindowNames::followedList);
    ASSERT_NE(followed, nullptr);
    EXPECT_TRUE(followed->isVisibleTo(window()));
    EXPECT_GE(followed->height(), MainWindowLayout::MinimumFollowedListHeight);
    // Every control on show lies whole inside its parent, the status bar inside the window.
    window()->setCurrentPage(3);
    QApplication::processEvents();
    for (QWidget* control : window()->findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_")) ||
            !control->isVisibleTo(window()) || control->isWindow())
            continue;
        const QRect room = control->parentWidget()->rect();
        // The tool bar runs 8 past the right edge by design; its buttons stay inside.
        // The banner is 800 wide whatever the window's width: a window cut to fit
        // its screen, frame included (the offscreen screen is 800 wide), clips it.
        if (control->objectName() == MainWindowNames::toolBar ||
            (control->objectName() == MainWindowNames::banner && window()->width() < 800))
            continue;
        EXPECT_TRUE(room.contains(control->geometry())) << control->objectName().toStdString();
    }
    QToolBar* bar = window()->findChild<QToolBar*>(MainWindowNames::toolBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_LE(bar->sizeHint().width(), window()->width() - 8);
}

namespace {

// The control the focus is on, by its name (tool buttons and the tab bar by their texts).
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("(none)");
    if (auto* button = qobject_cast<QToolButton*>(focus))
        return button->text();
    if (qobject_cast<QTabBar*>(focus))
        return QStringLiteral("tabs");
    return focus->objectName();
}

} // namespace

TEST_F(MainWindowAtAGlance, KeyboardMovesBetweenPagesAndTabGoesThroughEveryControl) {
    openWindow();
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    TabControl* pages = window()->controls().tabControl;
    const struct {
        QKeyCombination keys;
        int page;
    } moves[] = {{Qt::CTRL | Qt::Key_Tab, 1},
                 {Qt::CTRL | Qt::Key_PageDown, 2},
                 {Qt::CTRL | Qt::Key_Tab, 3},
                 {Qt::CTRL | Qt::Key_Tab, 0},
                 {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 3},
                 {Qt::CTRL | Qt::Key_PageUp, 2},
                 {Qt::CTRL | Qt::Key_PageUp, 1},
                 {Qt::CTRL | Qt::Key_PageUp, 0}};
    // From the search box and from a grid alike.
    window()->findChild<QWidget*>(MainWindowNames::searchBox)->setFocus();
    for (const auto& move : moves) {
        if (move.page == 3)
            window()->controls().calendarGrid->setFocus();
        QTest::keyClick(QApplication::focusWidget(), move.keys.key(), move.keys.keyboardModifiers());
        EXPECT_EQ(pages->currentPage(), move.page) << move.keys.toCombined();
    }

    // Tab from the first tool button round the window, on the query list page.
    window()->setCurrentPage(3);
    QApplication::processEvents();
    window()->controls().toolBar->buttonWidget(0)->setFocus();
    QStringList visited{focusName()};
    for (int i = 0; i < 25; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusName();
    }
    // 修改 and 删除 are disabled off the date page; the pager's buttons are
    // disabled without a search, its jump box has no pages.
    const QStringList expected{
        QStringLiteral("新建"),        QStringLiteral("上周"),        QStringLiteral("下周"),
        QStringLiteral("今天"),        QStringLiteral("打印"),        QStringLiteral("帮助"),
        QStringLiteral("关于"),        QStringLiteral("退出"),        MainWindowNames::searchBox,
        MainWindowNames::fuzzyBox,     MainWindowNames::searchButton, MainWindowNames::filterButton,
        MainWindowNames::yearBox,      MainWindowNames::monthBox,     MainWindowNames::todayButton,
        MainWindowNames::calendarGrid, MainWindowNames::followedList, QStringLiteral("tabs"),
        MainWindowNames::queryList};
    EXPECT_EQ(visited.mid(0, expected.size()), expected) << visited.join(' ').toStdString();
}

TEST_F(MainWindowAtAGlance, EveryToolBarCaptionShowsAtTheDesignSize) {
    openWindow();
    window()->resize(800, 600);
    QApplication::processEvents();
    ASSERT_EQ(window()->width(), 800);
    const ImageToolBar* bar = window()->controls().toolBar;
    for (int i = 0; i < bar->itemCount(); ++i)
        if (const QToolButton* button = bar->isSeparator(i) ? nullptr : bar->buttonWidget(i)) {
            SCOPED_TRACE(bar->buttonLongText(i).toStdString());
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            EXPECT_LE(button->geometry().right(), bar->contentsRect().right());
        }
}
