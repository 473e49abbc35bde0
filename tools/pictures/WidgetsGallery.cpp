// Renders every control with the reference host's skin into PNG files (one per
// control and one of all together) in the gallery folder of the build, for a look
// by eye; the checks make sure the real pictures were used.
#include "report/GridPrinter.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/ImageGroup.h"
#include "widgets/ImageToolBar.h"
#include "widgets/PictureButton.h"
#include "widgets/ReportListView.h"
#include "widgets/StatusBar.h"
#include "widgets/TransparentLabel.h"
#include "widgets/VerticalSplitter.h"

#include <schedule/query_list_columns.h>

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QGroupBox>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Both folders are compile-time macros holding string literals, so the build has to define them or
// this does not compile.
const QString skinDir = QStringLiteral(SKIN_DIR);
const QString galleryDir = QStringLiteral(GALLERY_DIR);

// Creates the folder on every call, so each test can run alone and in any order. The result is
// false when the PNG cannot be written, which the tests turn into a failure.
bool save(QWidget& widget, const QString& name) {
    QDir().mkpath(galleryDir);
    return widget.grab().save(QDir(galleryDir).filePath(name + QStringLiteral(".png")));
}

QColor rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

} // namespace

// Lays out four captions in rows and four states in columns, puts the states on after the sheet is
// shown, and then compares the pictures of the first row.
TEST(Gallery, PictureButtonsInEveryState) {
    const ImageGroup group(QDir(skinDir).filePath(QStringLiteral("buttons.png")));
    ASSERT_FALSE(group.isNull()) << skinDir.toStdString();

    QWidget sheet;
    sheet.setStyleSheet(QString());
    sheet.resize(420, 130);
    struct Spec {
        const char* caption;
        int normal;
        QSize size;
    };
    // The number is the first of three consecutive pictures in the group: 查询 takes 36, 37 and 38,
    // 今 天 takes 138, 139 and 140.
    const Spec specs[] = {
        {"查询", 36, {80, 20}}, {"筛选", 39, {80, 20}}, {"今 天", 138, {55, 20}}, {"首页", 36, {31, 20}}};
    QList<PictureButton*> all;
    for (int row = 0; row < 4; ++row) {
        for (int state = 0; state < 4; ++state) {
            auto* button = new PictureButton(QString::fromUtf8(specs[row].caption), &sheet);
            ASSERT_TRUE(button->setStatePictures(group, specs[row].normal, specs[row].normal + 1,
                                                 specs[row].normal + 2));
            // Columns start at x 10, 110, 210 and 310, rows at y 10, 40, 70 and 100. The last row
            // ends at 120, inside the sheet's 130; a fifth row would need a taller sheet.
            button->setGeometry(10 + state * 100, 10 + row * 30, specs[row].size.width(),
                                specs[row].size.height());
            // Filled row by row, so the button for a row and a state is at row * 4 + state; the
            // loop below relies on this.
            all.append(button);
        }
    }
    sheet.show();
    for (int row = 0; row < 4; ++row) {
        // Hovering is imitated by sending the enter event directly, since no real pointer moves
        // over the sheet. Column 0 stays normal, 1 is hovered, 2 is held down and 3 is disabled.
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QCoreApplication::sendEvent(all[row * 4 + 1], &enter);
        all[row * 4 + 2]->setDown(true);
        all[row * 4 + 3]->setEnabled(false);
    }
    // Hover and pressed must differ from normal: three pictures, not one.
    const QImage normal = all[0]->grab().toImage();
    // Buttons 0 to 2 share caption, size and pictures, so a difference can come only from the
    // state. The disabled button is not compared.
    EXPECT_NE(normal, all[1]->grab().toImage());
    EXPECT_NE(normal, all[2]->grab().toImage());
    EXPECT_TRUE(save(sheet, QStringLiteral("picture-buttons")));
}

TEST(Gallery, MonthCalendarAndViewGrids) {
    QWidget sheet;
    sheet.resize(560, 440);
    // Seven rows are one for the weekday headings and six for weeks, the most that a month can
    // touch.
    auto* calendar = new AdvancedGrid(7, 7, &sheet);
    calendar->setGeometry(10, 10, 217, 144);
    calendar->setFixedRowCount(1);
    calendar->setGridBackground(rgb(255, 251, 193));
    for (int c = 0; c < 7; ++c)
        calendar->setColumnWidth(c, 30);
    calendar->setRangeBackground(0, 0, 0, 6, rgb(135, 138, 182));
    calendar->setRangeAlignment(0, 0, 6, 6, Qt::AlignCenter);
    const QStringList weekdays{"日", "一", "二", "三", "四", "五", "六"};
    for (int c = 0; c < 7; ++c)
        calendar->setCellText(0, c, weekdays[c]);
    for (int day = 1; day <= 31; ++day) { // December 2006 starts on a Friday
        // Slots count cells from the first Sunday, with the 1st in slot 5. Day 1 lands in row 1,
        // column 5 (五); day 28 has slot 32 and lands in row 5, column 4; day 31 has slot 35 and
        // starts row 6.
        const int slot = day + 5 - 1;
        calendar->setCellText(slot / 7 + 1, slot % 7, QString::number(day));
    }
    calendar->setRangeBackground(5, 0, 5, 7, rgb(233, 216, 160));
    // Row 5 is the week of the 24th to the 30th, and this cell is the 28th. It is coloured after
    // its row, as the row's colour would otherwise go over it.
    calendar->setCellBackground(5, 4, rgb(200, 157, 47));
    // Row 3, column 3 is slot 17, the 13th, away from the highlighted week so that both can be
    // seen.
    calendar->selectCell(3, 3);

    // Ten entries of two rows each: title above, time below, with the number in the first column
    // merged over both rows.
    auto* dateView = new AdvancedGrid(20, 2, &sheet);
    dateView->setGeometry(240, 10, 300, 200);
    dateView->setFixedColumnCount(1);
    dateView->setGridBackground(rgb(255, 255, 231));
    dateView->setFixedBackground(rgb(237, 237, 242));
    dateView->setColumnWidth(0, 22);
    // The 43 taken off is the 22 of the first column plus 21 to spare.
    dateView->setColumnWidth(1, 300 - 43); // as the window fits it: no horizontal scrolling
    dateView->setRangeAlignment(0, 0, 19, 0, Qt::AlignCenter);
    const QStringList titles{"部门例会",      "09:00 - 10:30", "客户来访",
                             "14:00 - 15:00", "项目评审",      "16:00 - 17:30"};
    for (int i = 0; i < 20; i += 2) {
        // The number goes into the upper cell, which stays visible, and the id into the lower one,
        // which the merge covers.
        dateView->mergeCells(i, 0, i + 1, 0);
        dateView->setCellText(i, 0, QString::number(i / 2 + 1));
        dateView->setCellText(i + 1, 0, QString::number(100 + i / 2)); // covered id
        // Six texts fill the first three entries; the other seven keep only their numbers. The
        // list must have an even length, because the next text is read without a check of its own.
        if (i < titles.size()) {
            dateView->setCellText(i, 1, titles[i]);
            dateView->setCellText(i + 1, 1, titles[i + 1]);
        }
    }
    dateView->selectCell(2, 1);
    // Text in a cell covered by a merge must still be readable: row 3 belongs to the pair starting
    // at 2, so its id is 100 + 1.
    EXPECT_EQ(dateView->cellText(3, 0), QStringLiteral("101"));

    // One heading row and six weeks of two rows each, the date above and the count of entries
    // below.
    auto* monthView = new AdvancedGrid(13, 7, &sheet);
    monthView->setGeometry(10, 220, 530, 206);
    monthView->setFixedRowCount(1);
    monthView->setReadOnly(true);
    monthView->setGridBackground(rgb(255, 255, 231));
    monthView->setRangeBackground(0, 0, 0, 6, rgb(135, 138, 182));
    monthView->setRangeAlignment(0, 0, 12, 6, Qt::AlignCenter);
    for (int c = 0; c < 7; ++c) {
        monthView->setColumnWidth(c, 74);
        monthView->setCellText(0, c, QStringLiteral("星期") + weekdays[c]);
    }
    // Odd rows hold dates and even rows counts, so each pass shades and sizes one week's pair.
    for (int r = 1; r < 13; r += 2) {
        monthView->setRangeBackground(r, 0, r, 6, rgb(237, 237, 242));
        monthView->setRowHeight(r, 14);
        monthView->setRowHeight(r + 1, 16);
    }
    for (int day = 1; day <= 31; ++day) {
        const int slot = day + 5 - 1;
        // The same slots as in the calendar, with two rows to a week: day 28 has slot 32 and goes
        // to row 4 * 2 + 1 = 9, column 4.
        monthView->setCellText((slot / 7) * 2 + 1, slot % 7, QStringLiteral("12月%1日").arg(day));
        // Made-up counts between 1 and 3 on every fourth day: day 28 gives 28 % 3 + 1 = 2.
        if (day % 4 == 0)
            monthView->setCellText((slot / 7) * 2 + 2, slot % 7, QStringLiteral("共计%1条").arg(day % 3 + 1));
    }
    // Rows 9 and 10 of column 4 are the date and count cells of the 28th, the day also marked in
    // the calendar.
    monthView->setCellBackground(9, 4, rgb(225, 225, 255));
    monthView->setCellBackground(10, 4, rgb(255, 255, 200));
    sheet.show();

    EXPECT_TRUE(save(*calendar, QStringLiteral("grid-calendar")));
    EXPECT_TRUE(save(*dateView, QStringLiteral("grid-date-view")));
    EXPECT_TRUE(save(*monthView, QStringLiteral("grid-month-view")));
    EXPECT_TRUE(save(sheet, QStringLiteral("grids")));
    // Scrolled only after the pictures above are taken, so those show the top of the list.
    dateView->verticalScrollBar()->setValue(dateView->verticalScrollBar()->maximum());
    EXPECT_TRUE(save(*dateView, QStringLiteral("grid-date-view-scrolled")));
    // The grid's own rendering (what its print shows).
    QImage printed(monthView->contentSize(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    printed.fill(Qt::white);
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&printed);
        monthView->renderGrid(painter);
    }
    EXPECT_TRUE(printed.save(QDir(galleryDir).filePath(QStringLiteral("grid-month-view-print.png"))));
    // The callback draws just the range of rows it is handed, so the grid itself needs to know
    // nothing of pages. The folder exists by now because the saves above created it.
    EXPECT_TRUE(GridPrinter(*dateView, [dateView](QPainter& painter, int firstRow, int endRow) {
                    dateView->renderRows(painter, firstRow, endRow);
                }).saveAsPdf(QDir(galleryDir).filePath(QStringLiteral("grid-date-view.pdf"))));
}

// Puts the remaining controls together in one window, then saves some of them alone and the window
// as a whole.
TEST(Gallery, ReportListToolBarAndBars) {
    const ImageGroup tools(QDir(skinDir).filePath(QStringLiteral("toolbar.png")));
    ASSERT_FALSE(tools.isNull());

    QWidget window;
    window.resize(820, 420);
    auto* bar = new ImageToolBar(&window);
    bar->setGeometry(8, 4, 800, 55);
    bar->setImageGroup(tools);
    struct Tool {
        int picture;
        const char* longText;
        const char* shortText;
    };
    // An entry with a null long text is a separator; its picture number of -1 is never used. The
    // last four buttons have an empty short text, which is passed on as it is.
    const Tool buttons[] = {{89, "新建日程", "新建"}, {90, "修改日程", "修改"}, {86, "删除日程", "删除"},
                            {-1, nullptr, nullptr},   {87, "上周", "上周"},     {88, "下周", "下周"},
                            {85, "今天", "今天"},     {-1, nullptr, nullptr},   {3, "打印", ""},
                            {0, "帮助", ""},          {4, "关于", ""},          {9, "退出", ""}};
    for (const Tool& tool : buttons) {
        if (!tool.longText)
            bar->addSeparatorItem();
        else
            bar->addButton(tool.picture, QString::fromUtf8(tool.longText), QString::fromUtf8(tool.shortText));
    }
    // Disables 修改日程 and 删除日程. Both stand before the first separator, so these positions hold
    // whether or not separators are counted.
    bar->addButtonState(1, ImageToolBar::DisabledState);
    bar->addButtonState(2, ImageToolBar::DisabledState);

    auto* group = new QGroupBox(QStringLiteral("查询条件"), &window);
    group->setGeometry(8, 64, 800, 46);
    auto* label = new TransparentLabel(QStringLiteral("查询条件："), group);
    label->setGeometry(7, 18, 60, 20);
    auto* edit = new ByteLimitedLineEdit(group);
    edit->setGeometry(72, 18, 300, 20);
    // The limit is in bytes, not characters; a Chinese character takes two or three depending on
    // the encoding, so the two typed below stay well within 30.
    edit->setByteLimit(30);
    edit->setText(QStringLiteral("例会"));
    auto* secret = new ByteLimitedLineEdit(group);
    secret->setGeometry(380, 18, 120, 20);
    secret->setPasswordEcho(true);
    secret->setText(QStringLiteral("secret"));

    auto* splitter = new VerticalSplitter(&window);
    splitter->setGeometry(232, 116, 5, 270);

    auto* list = new ReportListView(&window);
    list->setGeometry(244, 116, 564, 270);
    // The window's headings, at the widths of this narrower pane.
    QStringList titles;
    for (const ScheduleListColumn& column : scheduleQueryListColumns)
        titles << QString::fromUtf8(column.title);
    // One width for each heading, so a change to the shared column table needs a change here and
    // in the rows below. They add up to 540, which leaves 24 of the pane's 564 for the frame and a
    // scroll bar.
    list->setColumns(titles, {110, 80, 80, 70, 70, 70, 60});
    list->setColumnAlignment(6, ReportListView::AlignCentreCode);
    const char* rows[][7] = {{"部门例会", "12-01", "12-28 08:45", "09:00", "10:30", "未开始", "重要"},
                             {"客户来访", "12-03", "12-28 13:45", "14:00", "15:00", "进行中", "一般"},
                             {"项目评审", "12-05", "12-28 15:45", "16:00", "17:30", "已结束", "重要"},
                             {"年终总结", "12-10", "12-29 09:45", "10:00", "11:30", "未开始", "一般"}};
    for (int i = 0; i < 4; ++i) {
        QStringList texts;
        for (const char* text : rows[i])
            texts.append(QString::fromUtf8(text));
        // The rows carry 100 to 103 as their second argument, kept apart from the row index 0 to 3
        // used for selecting.
        list->addItem(texts, 100 + i);
    }
    list->setSelectedIndex(1);

    auto* followed = new ReportListView(&window);
    followed->setGeometry(8, 116, 218, 270);
    followed->setColumns({"日程标题", "是否提醒", "日程类别"}, {80, 60, 70});
    followed->setCheckBoxes(true);
    followed->addItem({QStringLiteral("部门例会"), QStringLiteral("是"), QStringLiteral("会议")}, 1);
    followed->addItem({QStringLiteral("客户来访"), QStringLiteral("否"), QStringLiteral("接待")}, 2);
    followed->setItemChecked(0, true);

    auto* status = new StatusBar(&window);
    status->setGeometry(0, 396, 820, 22);
    status->setPaneText(0, QStringLiteral("操作员：张三"));
    status->setPaneText(1, QStringLiteral("当前时间：2006-12-28 09:12"));
    window.show();

    // A quick check that a picture from the group really reached the first button; saving alone
    // would succeed with blank buttons too.
    EXPECT_FALSE(bar->buttonWidget(0)->icon().isNull());
    EXPECT_TRUE(save(*bar, QStringLiteral("toolbar")));
    EXPECT_TRUE(save(*list, QStringLiteral("report-list")));
    EXPECT_TRUE(save(window, QStringLiteral("controls")));
    // Switched off last, so that the earlier pictures of the bar and of the window keep their
    // texts.
    bar->setTextsShown(false);
    EXPECT_TRUE(save(*bar, QStringLiteral("toolbar-pictures-only")));
}

TEST(Gallery, TooltipOfACutListTitle) {
    ReportListView list;
    list.setColumns({QStringLiteral("日程标题"), QStringLiteral("是否提醒"), QStringLiteral("日程类别")},
                    {80, 60, 70});
    list.resize(230, 120);
    // Twelve characters in a column 80 pixels wide: at under 7 pixels each they would fit, so at
    // ordinary font sizes the title is cut.
    const QString title = QStringLiteral("与王经理电话沟通合同细节");
    list.addItem({title, QStringLiteral("提醒"), QStringLiteral("工作事务")}, 1);
    list.show();
    // Lets the list be laid out first, because the cell's rectangle is asked for next.
    QApplication::processEvents();
    const QPoint at = list.visualRect(list.model()->index(0, 0)).center();
    // Asks for the tip as resting the mouse on the cell would, without waiting for the delay. The
    // position is given in viewport and in screen coordinates, and the event goes to the viewport
    // because item views handle tips there.
    QHelpEvent event(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &event);
    QWidget* tip = nullptr;
    // Qt's tip window is a private class with no public header, so it is recognised by its class
    // name.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible())
            tip = window;
    // Stops the test here when no tip came up, since the tip is used below.
    ASSERT_NE(tip, nullptr);
    // The list with its tip below the cut title, as the user sees them together.
    QImage sheet(list.width() + 200, list.height() + 40, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawPixmap(0, 0, list.grab());
    // Drawn 30 pixels below the middle of the title. The sheet is 200 wider and 40 higher than the
    // list to make room; whatever reaches beyond that is cut off.
    painter.drawPixmap(at.x(), at.y() + 30, tip->grab());
    // Painting has to be finished before the image is saved.
    painter.end();
    // This picture is saved without the helper above, so the folder has to be created here in case
    // the test runs alone.
    QDir().mkpath(galleryDir);
    EXPECT_TRUE(sheet.save(QDir(galleryDir).filePath(QStringLiteral("cut-text-tooltip.png"))));
}
