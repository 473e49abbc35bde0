#include "mainwindow/MainWindowLayout.h"

#include <QStringList>

#include <algorithm>

namespace {

int rightOf(const QRect& r) {
    return r.x() + r.width();
}
int bottomOf(const QRect& r) {
    return r.y() + r.height();
}

void place(QRect& r, int left, int top) {
    r.moveTo(left, top);
}
void setLeft(QRect& r, int left) {
    r.moveLeft(left);
}

// The year box, the month box and the today button share one row at the
// bottom of the calendar group; both layouts place the first two the same way.
void placeYearAndMonth(MainWindowLayout::Boxes& b) {
    const QRect& today = b[QStringLiteral("超级按钮_今天")];
    QRect& month = b[QStringLiteral("组合框_月份")];
    place(month, today.x() - 5 - month.width(), today.y());
    QRect& year = b[QStringLiteral("编辑框_年份")];
    place(year, 5, today.y());
    year.setWidth(month.x() - 28);
}

} // namespace

MainWindowLayout::Boxes MainWindowLayout::designBoxes() {
    return {
        {QStringLiteral("图片框1"), {16, 8, 48, 40}},
        {QStringLiteral("标签_小图"), {418, 8, 16, 45}},
        {QStringLiteral("工具条"), {8, 60, 800, 55}},
        {QStringLiteral("分组框1"), {8, 105, 793, 46}},
        {QStringLiteral("透明标签1"), {7, 16, 60, 20}},
        {QStringLiteral("编辑框_查询"), {72, 16, 408, 20}},
        {QStringLiteral("选择框_是否模糊"), {491, 16, 70, 20}},
        {QStringLiteral("超级按钮_查询"), {576, 16, 80, 20}},
        {QStringLiteral("超级按钮_筛选"), {701, 16, 80, 20}},
        {QStringLiteral("分组框2"), {1, 158, 224, 207}},
        {QStringLiteral("透明标签_当前月份"), {4, 3, 209, 24}},
        {QStringLiteral("高级表格_月历"), {8, 28, 217, 144}},
        {QStringLiteral("编辑框_年份"), {8, 180, 66, 20}},
        {QStringLiteral("组合框_月份"), {96, 180, 67, 20}},
        {QStringLiteral("超级按钮_今天"), {166, 180, 55, 20}},
        {QStringLiteral("分组框3"), {1, 374, 244, 175}},
        {QStringLiteral("超级列表框_关注日程"), {8, 16, 211, 150}},
        {QStringLiteral("分隔条_纵向"), {232, 168, 5, 419}},
        {QStringLiteral("高级选择夹"), {272, 224, 376, 320}},
        {QStringLiteral("高级表格_当前日期"), {0, 22, 559, 367}},
        {QStringLiteral("高级表格_当前星期"), {0, 22, 560, 367}},
        {QStringLiteral("高级表格_当前月份"), {0, 22, 559, 367}},
        {QStringLiteral("超级列表框_查询列表"), {0, 22, 558, 309}},
        {QStringLiteral("外形框_外形"), {4, 8, 539, 24}},
        {QStringLiteral("状态条1"), {0, 580, 800, 20}},
    };
}

MainWindowLayout::SizeChangeResult MainWindowLayout::sizeChanged(Boxes& b, int cw) {
    const int sb = b[QStringLiteral("状态条1")].y();

    QRect& banner = b[QStringLiteral("图片框1")];
    place(banner, 0, 0);
    banner.setWidth(BannerWidth);

    QRect& small = b[QStringLiteral("标签_小图")];
    small = QRect(0, 0, cw, banner.height());

    QRect& toolBar = b[QStringLiteral("工具条")];
    place(toolBar, 8, banner.height());
    toolBar.setWidth(cw);

    QRect& search = b[QStringLiteral("分组框1")];
    search = QRect(8, bottomOf(toolBar) + 5, cw - 16, 46);

    QRect& filter = b[QStringLiteral("超级按钮_筛选")];
    setLeft(filter, search.width() - filter.width() - 8);
    QRect& find = b[QStringLiteral("超级按钮_查询")];
    setLeft(find, filter.x() - 5 - filter.width());
    QRect& fuzzy = b[QStringLiteral("选择框_是否模糊")];
    setLeft(fuzzy, find.x() - 5 - fuzzy.width());
    QRect& searchText = b[QStringLiteral("编辑框_查询")];
    setLeft(searchText, rightOf(b[QStringLiteral("透明标签1")]) + 5);
    searchText.setWidth(fuzzy.x() - 5 - searchText.x());

    QRect& calendar = b[QStringLiteral("分组框2")];
    place(calendar, 8, bottomOf(search) + 5);

    QRect& followed = b[QStringLiteral("分组框3")];
    followed = QRect(calendar.x(), bottomOf(calendar) + 5, calendar.width(), sb - 7 - bottomOf(calendar) - 5);

    QRect& caption = b[QStringLiteral("透明标签_当前月份")];
    place(caption, 5, 7);
    caption.setWidth(calendar.width() - 10);
    QRect& today = b[QStringLiteral("超级按钮_今天")];
    place(today, calendar.width() - 7 - today.width(), calendar.height() - today.height() - 7);
    QRect& grid = b[QStringLiteral("高级表格_月历")];
    grid = QRect(5, bottomOf(caption), caption.width(), today.y() - bottomOf(caption) - 5);
    placeYearAndMonth(b);

    b[QStringLiteral("超级列表框_关注日程")] =
        QRect(5, 20, followed.width() - 10, followed.height() - 20 - 7);

    QRect& splitter = b[QStringLiteral("分隔条_纵向")];
    splitter = QRect(rightOf(calendar), calendar.y() + 6, 5, 0);
    splitter.setHeight(sb - 8 - splitter.y());

    QRect& tab = b[QStringLiteral("高级选择夹")];
    tab = QRect(rightOf(splitter), splitter.y(), cw - splitter.x() - splitter.width() - 8, 0);
    tab.setHeight(sb - tab.y() - 8);

    fitTabContents(b);

    SizeChangeResult result;
    result.followedVisible = followed.y() > bottomOf(search);
    QRect& statusBar = b[QStringLiteral("状态条1")];
    statusBar.setWidth(cw);
    result.paneWidth = statusBar.width() / 3;
    return result;
}

int MainWindowLayout::splitterPosition(int p, int cw) {
    const double limit = 0.4 * cw;
    if (p <= 200)
        return 200;
    if (p < limit)
        return p;
    if (limit <= 205)
        return 200;
    return static_cast<int>(limit - 5);
}

void MainWindowLayout::splitterMoved(Boxes& b, int requested, int cw) {
    QRect& splitter = b[QStringLiteral("分隔条_纵向")];
    setLeft(splitter, splitterPosition(requested, cw));

    QRect& calendar = b[QStringLiteral("分组框2")];
    calendar.setWidth(splitter.x() - calendar.x());
    QRect& followed = b[QStringLiteral("分组框3")];
    followed.setWidth(calendar.width());

    QRect& caption = b[QStringLiteral("透明标签_当前月份")];
    place(caption, 5, 7);
    caption.setWidth(calendar.width() - 10);
    QRect& grid = b[QStringLiteral("高级表格_月历")];
    grid = QRect(5, bottomOf(caption), caption.width(), calendar.height() - 30 - bottomOf(caption));
    QRect& today = b[QStringLiteral("超级按钮_今天")];
    place(today, calendar.width() - 5 - today.width(), bottomOf(grid) + 5);
    placeYearAndMonth(b);

    b[QStringLiteral("超级列表框_关注日程")] = QRect(5, 20, followed.width() - 10, followed.height() - 30);

    QRect& tab = b[QStringLiteral("高级选择夹")];
    place(tab, rightOf(splitter), splitter.y());
    tab.setWidth(cw - splitter.x() - splitter.width() - 8);

    fitTabContents(b);
}

void MainWindowLayout::fitTabContents(Boxes& b) {
    const QRect& tab = b[QStringLiteral("高级选择夹")];
    for (const char* name : {"高级表格_当前日期", "高级表格_当前星期", "高级表格_当前月份"})
        b[QString::fromUtf8(name)] = QRect(5, 28, tab.width() - 10, tab.height() - 33);

    QRect& pagerBar = b[QStringLiteral("外形框_外形")];
    int left = tab.width() - 5 - pagerBar.width();
    if (left < 5)
        left = 5;
    place(pagerBar, left, tab.height() - 2 - pagerBar.height());

    b[QStringLiteral("超级列表框_查询列表")] = QRect(5, 28, tab.width() - 10, pagerBar.y() - 28);
}

QSize MainWindowLayout::minimumClientSize(const Boxes& b, int toolBarWidth) {
    auto box = [&](const char* name) { return b.value(QString::fromUtf8(name)); };
    // Widths: the banner; the tool bar starts at 8; the search bar's buttons, box and
    // margins; the calendar group, splitter and a tab control that holds the
    // pager bar with its 5 on each side.
    const int toolBar = box("工具条").height() > 0 ? 8 + toolBarWidth : 0;
    const int search = 16 + rightOf(box("透明标签1")) + 5 + MinimumSearchWidth + 5 +
                       box("选择框_是否模糊").width() + 5 + box("超级按钮_查询").width() + 5 +
                       box("超级按钮_筛选").width() + 8;
    const int tabs =
        8 + box("分组框2").width() + box("分隔条_纵向").width() + 5 + box("外形框_外形").width() + 5 + 8;
    // Heights: banner, tool bar, the search bar (always 46 after a size change),
    // the calendar group, the followed group around its list, the status bar.
    const int height = box("图片框1").height() + box("工具条").height() + 5 + 46 + 5 +
                       box("分组框2").height() + 5 + 20 + MinimumFollowedListHeight + 7 + 7 +
                       box("状态条1").height();
    // The banner is laid out 800 wide whatever the window's width.
    return {std::max({BannerWidth, toolBar, search, tabs}), height};
}
