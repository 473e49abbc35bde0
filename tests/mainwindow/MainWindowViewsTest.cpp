/*
 * Stores entries in the test database, opens the main window on them, and checks what the date,
 * week and month grids and the followed list show. Entries are added before openWindow(); after
 * that a test moves through calendar cells, months, pages or double-clicks and reads the grids
 * back. Several expectations rest on the window opening on 28 December 2006, without any selection
 * by the test. The calendar puts Sunday in column 0 and the month's first week in row 1, so with 1
 * December on a Friday the 28th is row 5, column 4.
 */
#include "MainWindowFixture.h"
#include "ModalSteps.h"

#include "entry/EntryDialogNames.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ImageToolBar.h"
#include "widgets/ReportListView.h"
#include "widgets/TabControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using MainWindowViews = MainWindowFixture;

namespace {
const QString dec28 = QStringLiteral("2006年12月28日");

// The title alone picks the row, so a title looked up here has to be unique within its test.
int idOf(TestDatabase& db, const QString& title) {
    return db.scalar(QStringLiteral("select `id` from zg_rc where `日志标题`='%1'").arg(title)).toInt();
}
} // namespace

// Each entry takes two grid rows: entry k has its number and title in row 2k, its id and time span
// in row 2k + 1. The grid keeps at least ten pairs and grows beyond that.
TEST_F(MainWindowViews, DateViewPairsFor3And11Entries) {
    addEntry(dec28, QStringLiteral("晨会"), QStringLiteral("08:00"), QStringLiteral("09:30"));
    addEntry(dec28, QString(), QStringLiteral("10:00"), QStringLiteral("11:00"), QStringLiteral("只有内容"));
    addEntry(dec28, QStringLiteral("总结"), QStringLiteral("15:00"), QStringLiteral("16:00"));
    for (int i = 0; i < 11; ++i)
        addEntry(QStringLiteral("2006年12月13日"), QStringLiteral("事项%1").arg(i));
    // Another person's entry on the same day. If it were counted, the 28th would show four filled
    // pairs instead of three.
    addEntry(dec28, QStringLiteral("别人的"), QStringLiteral("08:00"), QStringLiteral("09:00"),
             QStringLiteral("x"), QStringLiteral("假"), QStringLiteral("假"), QStringLiteral("0"),
             QStringLiteral("2002"));
    openWindow();
    AdvancedGrid* date = window()->controls().dateGrid;

    struct Case {
        int calendarRow, calendarColumn, rows, pairs;
    };
    // Row 5, column 4 is the 28th: 3 entries, still 20 rows. Row 3, column 3 is the 13th: 11
    // entries, so 22 rows. Going from the short day to the long one makes the grid grow.
    for (const Case& c : {Case{5, 4, 20, 3}, Case{3, 3, 22, 11}}) {
        window()->controls().calendarGrid->selectCell(c.calendarRow, c.calendarColumn);
        ASSERT_EQ(date->rowCount(), c.rows);
        for (int k = 0; k < c.rows / 2; ++k) {
            EXPECT_EQ(date->cellText(2 * k, 0), QString::number(k + 1));
            // Pairs beyond the day's entries keep their number but have no text: on the 28th that
            // is k = 3 to 9.
            EXPECT_EQ(date->cellText(2 * k, 1).isEmpty(), k >= c.pairs) << k;
        }
    }
    // The loop ended on the 13th, so the 28th is chosen again before its texts are read.
    window()->controls().calendarGrid->selectCell(5, 4);
    EXPECT_EQ(date->cellText(0, 1), QStringLiteral("日程名称：晨会"));
    EXPECT_EQ(date->cellText(1, 1), QStringLiteral("2006年12月28日  08:00—09:30"));
    // Pair 1 has no title, so its first line shows the content under a different label.
    EXPECT_EQ(date->cellText(2, 1), QStringLiteral("日程内容：只有内容"));
    EXPECT_EQ(date->cellText(1, 0).toInt(), idOf(*db_, QStringLiteral("晨会")));
    EXPECT_EQ(date->cellText(5, 1), QStringLiteral("2006年12月28日  15:00—16:00"));
}

TEST_F(MainWindowViews, OpeningFromTheDateView) {
    addEntry(dec28, QStringLiteral("晨会"));
    addEntry(dec28, QStringLiteral("总结"));
    openWindow();
    AdvancedGrid* date = window()->controls().dateGrid;
    const int second = idOf(*db_, QStringLiteral("总结"));

    // Nothing chosen: the host's message, nothing opened.
    date->clearCellSelection();
    // Zero is put in first so that finding zero afterwards shows that no entry was taken up for
    // editing.
    module().values.editedEntryId = 0;
    clearJournal();
    controller().openFromDateView();
    const auto messages = journalCalls(QStringLiteral("外部接口_信息框"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].value(1), QStringLiteral("001_008_00002"));
    EXPECT_EQ(module().values.editedEntryId, 0);

    // Either line of a pair opens its entry in the entry dialog.
    for (int row : {2, 3}) {
        // Both values are reset for each row; otherwise the second pass could succeed on what the
        // first one left behind.
        module().values.entryMode = EntryMode::None;
        module().values.editedEntryId = 0;
        QString shownTitle;
        // The steps have to exist before the double-click, because that call blocks while the
        // dialog is open. The action reads the title and then closes the dialog, which lets the
        // double-click return.
        ModalSteps steps({{QStringLiteral("修改日程"), [&](QWidget* dialog) {
                               shownTitle =
                                   ModalSteps::child<QLineEdit>(dialog, EntryDialogNames::titleBox)->text();
                               ModalSteps::click(dialog, EntryDialogNames::closeButton);
                           }}});
        doubleClick(date, row, 1);
        EXPECT_TRUE(steps.allDone()) << row;
        EXPECT_EQ(shownTitle, QStringLiteral("总结")) << row;
        EXPECT_EQ(module().values.entryMode, EntryMode::Edit) << row;
        EXPECT_EQ(module().values.editedEntryId, second) << row;
    }

    // An empty pair opens nothing and says nothing.
    module().values.editedEntryId = 0;
    clearJournal();
    // Row 8 is the first line of pair 4, inside the grid's 20 rows but past the two entries
    // stored.
    doubleClick(date, 8, 1);
    EXPECT_EQ(module().values.editedEntryId, 0);
    EXPECT_TRUE(journalCalls(QStringLiteral("外部接口_信息框")).isEmpty());
}

TEST_F(MainWindowViews, WeekView) {
    for (const char* title : {"一", "二", "三"})
        addEntry(dec28, QString::fromUtf8(title));
    addEntry(QStringLiteral("2006年12月1日"), QStringLiteral("月初"));
    addEntry(QStringLiteral("2006年11月30日"), QStringLiteral("上月"));
    openWindow();
    AdvancedGrid* week = window()->controls().weekGrid;
    window()->controls().tabControl->setCurrentPage(1);
    EXPECT_EQ(week->cellText(4, 0), QStringLiteral("星期四"));
    EXPECT_EQ(week->cellText(4, 1), QStringLiteral("2006年12月28日共计3条"));
    // Days without entries stay blank rather than showing a count of zero.
    for (int r : {0, 1, 2, 3, 5, 6})
        EXPECT_EQ(week->cellText(r, 1), QString()) << r;
    EXPECT_FALSE(window()->controls().toolBar->isButtonEnabled(1));
    EXPECT_FALSE(window()->controls().toolBar->isButtonEnabled(2));

    // 2 December, a Saturday in the first row: only Friday and Saturday are in the month.
    window()->controls().calendarGrid->selectCell(1, 6);
    // This week runs from 26 November to 2 December. Its Thursday, 30 November, has an entry too,
    // yet row 4 must stay blank because that day belongs to another month.
    EXPECT_EQ(week->cellText(5, 1), QStringLiteral("2006年12月1日共计1条"));
    for (int r : {0, 1, 2, 3, 4, 6})
        EXPECT_EQ(week->cellText(r, 1), QString()) << r;

    // Double-clicking a day goes to it on the date page.
    window()->controls().calendarGrid->selectCell(5, 0);
    // The calendar stands on Sunday the 24th of the same week, so column 4 can only be reached
    // through the double-click. Week row 4 is Thursday.
    doubleClick(week, 4, 1);
    EXPECT_EQ(window()->controls().tabControl->currentPage(), 0);
    EXPECT_EQ(window()->controls().calendarGrid->selectedRow(), 5);
    EXPECT_EQ(window()->controls().calendarGrid->selectedColumn(), 4);
    EXPECT_EQ(window()->controls().dateGrid->cellText(0, 1), QStringLiteral("日程名称：一"));
    EXPECT_TRUE(window()->controls().toolBar->isButtonEnabled(1));
}

// Row 0 holds the weekday names, then each week w takes a date row 2w - 1 and a count row 2w. The
// 28th is in week 5, so its date is in row 9 and its count in row 10.
TEST_F(MainWindowViews, MonthViewAndItsTodayColours) {
    for (const char* title : {"一", "二", "三"})
        addEntry(dec28, QString::fromUtf8(title));
    addEntry(QStringLiteral("2006年12月31日"), QStringLiteral("除夕前"));
    openWindow();
    AdvancedGrid* month = window()->controls().monthGrid;
    window()->controls().tabControl->setCurrentPage(2);
    EXPECT_EQ(month->cellText(0, 0), QStringLiteral("星期日"));
    EXPECT_EQ(month->cellText(1, 5), QStringLiteral("12月1日"));
    EXPECT_EQ(month->cellText(11, 0), QStringLiteral("12月31日"));
    EXPECT_EQ(month->cellText(12, 0), QStringLiteral("共计1条"));
    EXPECT_EQ(month->cellText(9, 4), QStringLiteral("12月28日"));
    EXPECT_EQ(month->cellText(10, 4), QStringLiteral("共计3条"));
    EXPECT_EQ(month->cellText(2, 5), QString());
    EXPECT_EQ(background(month, 9, 4), QColor(225, 225, 255));
    EXPECT_EQ(background(month, 10, 4), QColor(255, 255, 200));
    // Wednesday the 27th, next to the highlighted day, must not share its colours.
    EXPECT_EQ(background(month, 9, 3), QColor(237, 237, 242));
    EXPECT_EQ(background(month, 10, 3), QColor(255, 255, 231));

    window()->selectMonth(10);
    EXPECT_EQ(month->cellText(1, 3), QStringLiteral("11月1日"));
    // Months count from 0, so this is November, where the same cell is Thursday the 30th. Both of
    // its rows must lose the highlight.
    EXPECT_EQ(background(month, 9, 4), QColor(237, 237, 242));
    EXPECT_EQ(background(month, 10, 4), month->gridBackground());

    // Back in December, the count cell below 12月28日 goes to that day.
    window()->selectMonth(11);
    doubleClick(month, 10, 4);
    EXPECT_EQ(window()->controls().tabControl->currentPage(), 0);
    EXPECT_EQ(window()->controls().calendarGrid->selectedRow(), 5);
    EXPECT_EQ(window()->controls().calendarGrid->selectedColumn(), 4);
    // Row 4 is the title line of the third pair, which shows that the date page was filled with
    // that day's entries.
    EXPECT_EQ(window()->controls().dateGrid->cellText(4, 1), QStringLiteral("日程名称：三"));
}

TEST_F(MainWindowViews, FollowedListTexts) {
    const QString yes = QStringLiteral("真");
    const QString no = QStringLiteral("假");
    addEntry(QStringLiteral("2006年12月5日"), QStringLiteral("有提醒"), "08:00", "09:00", "c", yes, yes,
             QStringLiteral("1"));
    // An untitled entry gets a substitute title, and type 7 is shown with the work label.
    addEntry(QStringLiteral("2006年12月6日"), QString(), "08:00", "09:00", "c", yes, no, QStringLiteral("7"));
    // Only the stored word 真 counts as a reminder: a 1 in that place is shown as no reminder.
    addEntry(QStringLiteral("2006年12月7日"), QStringLiteral("空类型"), "08:00", "09:00", "c", yes,
             QStringLiteral("1"), QString());
    addEntry(QStringLiteral("2006年12月8日"), QStringLiteral("不关注"), "08:00", "09:00", "c", no, yes);
    addEntry(QStringLiteral("2006年11月8日"), QStringLiteral("上个月"), "08:00", "09:00", "c", yes, yes);
    addEntry(QStringLiteral("2006年12月9日"), QStringLiteral("别人的"), "08:00", "09:00", "c", yes, yes,
             QStringLiteral("0"), QStringLiteral("2002"));
    openWindow();
    ReportListView* list = window()->controls().followedList;
    ASSERT_EQ(list->itemCount(), 3);
    QList<QStringList> items;
    for (int i = 0; i < list->itemCount(); ++i)
        items << QStringList{list->itemText(i, 0), list->itemText(i, 1), list->itemText(i, 2)};
    // The list's order is not part of this check, so both sides are sorted before they are
    // compared.
    std::sort(items.begin(), items.end());
    QList<QStringList> expected{
        {"无标题", "不提醒", "工作事务"}, {"有提醒", "提醒", "个人事务"}, {"空类型", "不提醒", "工作事务"}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(items, expected);
    for (int i = 0; i < list->itemCount(); ++i) {
        if (list->itemText(i, 0) == QStringLiteral("有提醒")) {
            EXPECT_EQ(list->itemValue(i), idOf(*db_, QStringLiteral("有提醒")));
        }
    }

    window()->selectMonth(10);
    ASSERT_EQ(list->itemCount(), 1);
    EXPECT_EQ(list->itemText(0, 0), QStringLiteral("上个月"));
}

TEST_F(MainWindowViews, FittingTheViewGridsAfterASizeChange) {
    openWindow();
    AdvancedGrid* date = window()->controls().dateGrid;
    AdvancedGrid* week = window()->controls().weekGrid;
    AdvancedGrid* month = window()->controls().monthGrid;
    date->resize(559, 367);
    week->resize(560, 367);
    month->resize(559, 367);
    ASSERT_EQ(month->rowHeight(0), 20);
    controller().fitViewGrids();
    // The sizes the arithmetic works from are the room inside each grid's frame;
    // the month grid's columns also leave the room of its vertical scroll bar,
    // which its rows need at this height (the sixth week's count row keeps 60).
    const int frames = 559 - date->maximumViewportSize().width();
    // maximumViewportSize() leaves scroll bars out of account, so the difference is the frame
    // alone. It is measured on the date grid and used for all three.
    ASSERT_GE(frames, 0);
    EXPECT_EQ(date->columnWidth(1), 516 - frames);
    EXPECT_EQ(week->columnWidth(1), 504 - frames);
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(week->rowHeight(r), (367 - frames) / 7) << r;
    // With frames of 2, for example, (367 - 2 - 20) / 6 is 57, less the date row's 20 gives 37.
    const int countRow = (367 - frames - 20) / 6 - 20;
    for (int r = 2; r <= 10; r += 2)
        EXPECT_EQ(month->rowHeight(r), countRow) << r;
    // With those numbers and date rows of 20, the rows add up to 20 + 6 * 20 + 5 * 37 + 60 = 385,
    // more than the 365 available. The column widths below hold only while the rows overflow like
    // this.
    ASSERT_GT(month->contentSize().height(), 367 - frames);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(month->columnWidth(c), (559 - frames - month->verticalScrollBar()->sizeHint().width()) / 7)
            << c;
    EXPECT_EQ(month->rowHeight(12), 60);
    EXPECT_EQ(month->rowHeight(1), 20);
}

TEST_F(MainWindowViews, EveryFillWritesItsCellsWithPaintingSuspended) {
    for (const char* title : {"一", "二", "三"})
        addEntry(dec28, QString::fromUtf8(title));
    openWindow();
    struct Case {
        int page;
        AdvancedGrid* grid;
    };
    for (const Case& c : {Case{0, window()->controls().dateGrid}, Case{1, window()->controls().weekGrid},
                          Case{2, window()->controls().monthGrid}}) {
        window()->controls().tabControl->setCurrentPage(c.page);
        int written = 0, writtenWhilePainting = 0;
        // Connected after the page change, so only the writes caused by the calendar selection are
        // counted.
        const auto connection = QObject::connect(c.grid->model(), &QAbstractItemModel::dataChanged, [&] {
            ++written;
            writtenWhilePainting += c.grid->isPaintingSuspended() ? 0 : 1;
        });
        window()->controls().calendarGrid->selectCell(5, 4);
        // The lambda refers to this pass's local counters, so it must be disconnected before they
        // go out of scope.
        QObject::disconnect(connection);
        SCOPED_TRACE(c.page);
        // Without any writes the next check would succeed without having tested anything.
        EXPECT_GT(written, 0);
        EXPECT_EQ(writtenWhilePainting, 0);
        EXPECT_FALSE(c.grid->isPaintingSuspended());
    }
}

// Stored in another order than the day's, and two at the same minute.
TEST_F(MainWindowViews, DateViewShowsTheDayInTimeOrder) {
    addEntry(dec28, QStringLiteral("总结"), QStringLiteral("15:00"), QStringLiteral("16:00"));
    addEntry(dec28, QStringLiteral("晨会"), QStringLiteral("08:00"), QStringLiteral("09:00"));
    addEntry(dec28, QStringLiteral("午会甲"), QStringLiteral("12:00"), QStringLiteral("13:00"));
    // Starts with 午会甲 but ends earlier. It is still expected second, so equal start times keep the
    // order of storing and are not sorted by end.
    addEntry(dec28, QStringLiteral("午会乙"), QStringLiteral("12:00"), QStringLiteral("12:30"));
    openWindow();
    window()->controls().calendarGrid->selectCell(5, 4);
    AdvancedGrid* date = window()->controls().dateGrid;
    const QStringList wanted = {QStringLiteral("晨会"), QStringLiteral("午会甲"), QStringLiteral("午会乙"),
                                QStringLiteral("总结")};
    for (int k = 0; k < wanted.size(); ++k) {
        EXPECT_EQ(date->cellText(2 * k, 1), QStringLiteral("日程名称：") + wanted[k]) << k;
        // The id must move with its title, since it sits in the pair's second line.
        EXPECT_EQ(date->cellText(2 * k + 1, 0).toInt(), idOf(*db_, wanted[k])) << k;
    }
}
