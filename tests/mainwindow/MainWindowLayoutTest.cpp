#include "mainwindow/MainWindowLayout.h"

#include <gtest/gtest.h>

namespace {

using Boxes = MainWindowLayout::Boxes;

// The window as created: banner 60 high (the configured default), status bar
// at the bottom of a client area of the given size.
Boxes created(int width, int height) {
    Boxes b = MainWindowLayout::designBoxes();
    b[QStringLiteral("图片框1")].setHeight(60);
    b[QStringLiteral("状态条1")] = QRect(0, height - 20, width, 20);
    return b;
}

struct Expected {
    const char* name;
    QRect rect;
};

void expectBoxes(const Boxes& b, std::initializer_list<Expected> expected) {
    for (const Expected& e : expected)
        EXPECT_EQ(b.value(QString::fromUtf8(e.name)), e.rect) << e.name;
}

} // namespace

TEST(MainWindowLayout, SizeChangeAtDesignSize) {
    Boxes b = created(800, 600);
    const auto result = MainWindowLayout::sizeChanged(b, 800);
    expectBoxes(b, {
                       {"图片框1", {0, 0, 800, 60}},
                       {"标签_小图", {0, 0, 800, 60}},
                       {"工具条", {8, 60, 800, 55}},
                       {"分组框1", {8, 120, 784, 46}},
                       {"超级按钮_筛选", {696, 16, 80, 20}},
                       {"超级按钮_查询", {611, 16, 80, 20}},
                       {"选择框_是否模糊", {536, 16, 70, 20}},
                       {"编辑框_查询", {72, 16, 459, 20}},
                       {"分组框2", {8, 171, 224, 207}},
                       {"分组框3", {8, 383, 224, 190}},
                       {"透明标签_当前月份", {5, 7, 214, 24}},
                       {"超级按钮_今天", {162, 180, 55, 20}},
                       {"高级表格_月历", {5, 31, 214, 144}},
                       {"组合框_月份", {90, 180, 67, 20}},
                       {"编辑框_年份", {5, 180, 62, 20}},
                       {"超级列表框_关注日程", {5, 20, 214, 163}},
                       {"分隔条_纵向", {232, 177, 5, 395}},
                       {"高级选择夹", {237, 177, 555, 395}},
                       {"高级表格_当前日期", {5, 28, 545, 362}},
                       {"高级表格_当前星期", {5, 28, 545, 362}},
                       {"高级表格_当前月份", {5, 28, 545, 362}},
                       {"外形框_外形", {11, 369, 539, 24}},
                       {"超级列表框_查询列表", {5, 28, 545, 341}},
                       {"状态条1", {0, 580, 800, 20}},
                   });
    EXPECT_TRUE(result.followedVisible);
    EXPECT_EQ(result.paneWidth, 266);
}

TEST(MainWindowLayout, HiddenToolBarMovesTheSearchBarUp) {
    Boxes b = created(800, 600);
    b[QStringLiteral("工具条")].setHeight(0);
    b[QStringLiteral("分组框1")].setHeight(0);
    MainWindowLayout::sizeChanged(b, 800);
    expectBoxes(b, {{"分组框1", {8, 65, 784, 46}}, {"分组框2", {8, 116, 224, 207}}});
}

TEST(MainWindowLayout, NarrowWindowKeepsThePagerBarAtLeftFive) {
    Boxes b = created(300, 600);
    MainWindowLayout::sizeChanged(b, 300);
    EXPECT_EQ(b[QStringLiteral("高级选择夹")].width(), 55);
    EXPECT_EQ(b[QStringLiteral("外形框_外形")], QRect(5, 369, 539, 24));
    EXPECT_EQ(b[QStringLiteral("超级列表框_查询列表")], QRect(5, 28, 45, 341));
}

TEST(MainWindowLayout, SplitterPositions) {
    struct Case {
        int requested, clientWidth, left;
    };
    const Case cases[] = {{150, 1000, 200}, {300, 1000, 300}, {450, 1000, 395}, {250, 500, 200},
                          {200, 1000, 200}, {201, 1000, 201}, {399, 1000, 399}, {400, 1000, 395},
                          {600, 510, 200},  {600, 520, 203}};
    for (const Case& c : cases)
        EXPECT_EQ(MainWindowLayout::splitterPosition(c.requested, c.clientWidth), c.left)
            << c.requested << " in " << c.clientWidth;
}

TEST(MainWindowLayout, SplitterMoveLaysOutBothSides) {
    Boxes b = created(1000, 600);
    MainWindowLayout::sizeChanged(b, 1000);
    MainWindowLayout::splitterMoved(b, 300, 1000);
    expectBoxes(b, {
                       {"分隔条_纵向", {300, 177, 5, 395}},
                       {"分组框2", {8, 171, 292, 207}},
                       {"分组框3", {8, 383, 292, 190}},
                       {"透明标签_当前月份", {5, 7, 282, 24}},
                       {"高级表格_月历", {5, 31, 282, 146}},
                       // 5 from the right and below the grid, unlike the size change
                       {"超级按钮_今天", {232, 182, 55, 20}},
                       {"组合框_月份", {160, 182, 67, 20}},
                       {"编辑框_年份", {5, 182, 132, 20}},
                       {"超级列表框_关注日程", {5, 20, 282, 160}},
                       {"高级选择夹", {305, 177, 687, 395}},
                       {"高级表格_当前月份", {5, 28, 677, 362}},
                       {"外形框_外形", {143, 369, 539, 24}},
                   });
}

TEST(MainWindowLayout, MinimumSizeKeepsEveryControlUsable) {
    struct Case {
        const char* what;
        int bannerHeight;
        int toolBarHeight;
        int toolBarWidth;
    };
    const Case cases[] = {
        {"design", 60, 55, 780}, {"wide tool bar", 60, 55, 900}, {"no tool bar", 0, 0, 780}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes b = MainWindowLayout::designBoxes();
        b[QStringLiteral("图片框1")] = QRect(0, 0, 800, c.bannerHeight);
        b[QStringLiteral("工具条")].setHeight(c.toolBarHeight);
        const QSize least = MainWindowLayout::minimumClientSize(b, c.toolBarWidth);
        b[QStringLiteral("状态条1")] = QRect(0, least.height() - 20, least.width(), 20);
        const auto result = MainWindowLayout::sizeChanged(b, least.width());
        EXPECT_TRUE(result.followedVisible);
        EXPECT_EQ(b.value(QStringLiteral("超级列表框_关注日程")).height(),
                  MainWindowLayout::MinimumFollowedListHeight);
        EXPECT_GE(b.value(QStringLiteral("编辑框_查询")).width(), MainWindowLayout::MinimumSearchWidth);
        const QRect tab = b.value(QStringLiteral("高级选择夹"));
        const QRect pager = b.value(QStringLiteral("外形框_外形"));
        EXPECT_GE(pager.x(), 5);
        EXPECT_LE(pager.x() + pager.width(), tab.width() - 5);
        if (c.toolBarHeight > 0)
            EXPECT_GE(least.width() - 8, c.toolBarWidth);
        EXPECT_GE(least.width(), 800); // the banner
        // The status bar's bottom is the client area's bottom, below everything else.
        EXPECT_LE(b.value(QStringLiteral("分组框3")).bottom(), b.value(QStringLiteral("状态条1")).top());
    }
}
