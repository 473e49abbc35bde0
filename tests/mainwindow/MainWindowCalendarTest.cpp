/*
 * Drives the real main window through month changes, day choices and the today button, and checks
 * the calendar grid's texts, selection and colours and the date view's lines against values worked
 * out by hand. The fixture fixes the server time at 28 December 2006 unless a test sets another,
 * so the window normally opens with that day in row 5, column 4. Row 0 holds the weekday names and
 * rows 1 to 6 the weeks, Sunday first. Tests that need entries add them before opening the window.
 * The last two tests read the host journal instead of the screen, so they pin the order of steps,
 * and where they clear it decides what they see.
 */
#include "MainWindowFixture.h"

#include "mainwindow/MainWindowNames.h"
#include "mainwindow/ScheduleController.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/StatusBar.h"
#include "widgets/TabControl.h"
#include "widgets/TransparentLabel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Expected cell backgrounds. The chosen day's week is coloured across all seven cells, and today's
// own colour normally wins over the week colour in its cell.
const QColor plain(255, 251, 193);
const QColor weekRow(237, 208, 10);
const QColor today(200, 157, 47);

// Gives the same list type as calendarRow, so a whole week compares in one check. Blank cells are
// written as "", which equals a null QString too.
QStringList row(std::initializer_list<const char*> cells) {
    QStringList texts;
    for (const char* c : cells)
        texts << QString::fromUtf8(c);
    return texts;
}
} // namespace

using MainWindowCalendar = MainWindowFixture;

// One window serves all the cases, so each month is laid out over the one before it.
TEST_F(MainWindowCalendar, MonthLayouts) {
    openWindow();
    struct Case {
        int year, month;
        int lastWeekRow;
        QStringList firstRow, lastRow;
    };
    // The last week row is the blanks before the 1st plus the days of the month, divided by 7 and
    // rounded up. March 2008 has 6 + 31 = 37, so six rows; February 2009 has 0 + 28, so four. 1900
    // is no leap year and ends on the 28th, while 2000 is one and ends on the 29th.
    const Case cases[] = {
        // Leap February, the 1st a Friday.
        {2008, 2, 5, row({"", "", "", "", "", "1", "2"}), row({"24", "25", "26", "27", "28", "29", ""})},
        // The 1st a Sunday, 28 days: four rows.
        {2009, 2, 4, row({"1", "2", "3", "4", "5", "6", "7"}),
         row({"22", "23", "24", "25", "26", "27", "28"})},
        // The 1st a Saturday: six rows.
        {2008, 3, 6, row({"", "", "", "", "", "", "1"}), row({"30", "31", "", "", "", "", ""})},
        {1900, 2, 5, row({"", "", "", "", "1", "2", "3"}), row({"25", "26", "27", "28", "", "", ""})},
        {2000, 2, 5, row({"", "", "1", "2", "3", "4", "5"}), row({"27", "28", "29", "", "", "", ""})},
    };
    for (const Case& c : cases) {
        showMonth(c.year, c.month);
        SCOPED_TRACE(c.year * 100 + c.month);
        EXPECT_EQ(calendarRow(0), row({"日", "一", "二", "三", "四", "五", "六"}));
        EXPECT_EQ(calendarRow(1), c.firstRow);
        EXPECT_EQ(calendarRow(c.lastWeekRow), c.lastRow);
        // Rows below the last week must be emptied, not left from the month before: March 2008
        // fills row 6, and February 1900 right after it needs only five rows.
        for (int r = c.lastWeekRow + 1; r <= 6; ++r)
            EXPECT_EQ(calendarRow(r), QStringList(7, QString()));
        EXPECT_EQ(controller().lastWeekRow(), c.lastWeekRow);
        EXPECT_EQ(window()->controls().monthLabel->text(),
                  QStringLiteral("%1年%2月").arg(c.year).arg(c.month));
    }
}

TEST_F(MainWindowCalendar, SetUpMarksTodayAndTheHighlightMoves) {
    openWindow();
    AdvancedGrid* grid = window()->controls().calendarGrid;
    EXPECT_EQ(window()->controls().monthBox->currentText(), QStringLiteral("十二月"));
    EXPECT_EQ(window()->controls().yearBox->text(), QStringLiteral("2006"));
    EXPECT_EQ(window()->controls().monthLabel->text(), QStringLiteral("2006年12月"));
    EXPECT_EQ(grid->cellText(5, 4), QStringLiteral("28"));
    EXPECT_EQ(grid->selectedRow(), 5);
    EXPECT_EQ(grid->selectedColumn(), 4);
    // The controller keeps the highlighted cell apart from the grid's own selection, so both are
    // checked and must move together.
    EXPECT_EQ(controller().highlightCell(), (CalendarDate::Cell{5, 4}));
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(background(grid, 5, c), c == 4 ? today : weekRow) << c;
    EXPECT_EQ(background(grid, 3, 3), plain);

    // The user chooses 13 December.
    grid->selectCell(3, 3);
    // Row 5 loses the week colour but keeps today's mark on the 28th, because that mark follows
    // the date and not the selection.
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(background(grid, 5, c), c == 4 ? today : plain) << c;
        EXPECT_EQ(background(grid, 3, c), weekRow) << c;
    }
    EXPECT_EQ(controller().highlightCell(), (CalendarDate::Cell{3, 3}));
    // No entry was added, so the date view's first line stays empty.
    EXPECT_EQ(window()->controls().dateGrid->cellText(0, 1), QString());
}

TEST_F(MainWindowCalendar, MonthSwitchKeepsTheGridPosition) {
    addEntry(QStringLiteral("2006年11月15日"), QStringLiteral("十一月十五"));
    openWindow();
    AdvancedGrid* grid = window()->controls().calendarGrid;

    // From 13 December to November: row 3, column 3 holds the 15th there.
    grid->selectCell(3, 3);
    // Months are counted from 0 here, so 10 is November and 11 December.
    window()->selectMonth(10);
    EXPECT_EQ(grid->selectedRow(), 3);
    EXPECT_EQ(grid->selectedColumn(), 3);
    EXPECT_EQ(grid->cellText(3, 3), QStringLiteral("15"));
    EXPECT_EQ(window()->controls().dateGrid->cellText(0, 1), QStringLiteral("日程名称：十一月十五"));
    EXPECT_EQ(window()->controls().dateGrid->cellText(1, 1), QStringLiteral("2006年11月15日  08:00—09:30"));
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(background(grid, 3, c), weekRow) << c;

    // Back to today's month, then on to January 2007 with the highlight on 28 December.
    window()->selectMonth(11);
    grid->selectCell(5, 4);
    window()->selectMonth(0);
    // Changing the text is enough to rebuild the calendar. January 2006 was shown for a moment in
    // between, as the month was changed first.
    window()->controls().yearBox->setText(QStringLiteral("2007"));
    EXPECT_EQ(calendarRow(5), row({"28", "29", "30", "31", "", "", ""}));
    // The selection stays on row 5, column 4 although that cell is blank in January 2007, where
    // the 31st is in column 3. With no day there and today in another month, no cell is coloured.
    EXPECT_EQ(grid->selectedRow(), 5);
    EXPECT_EQ(grid->selectedColumn(), 4);
    for (int r = 1; r <= 6; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(background(grid, r, c), plain) << r << "," << c;
}

TEST_F(MainWindowCalendar, LeadingSpaceInTheYearBox) {
    openWindow();
    AdvancedGrid* grid = window()->controls().calendarGrid;
    window()->controls().yearBox->setText(QStringLiteral(" 2006"));
    // The label takes the year box's text as it stands, space included, while the calendar still
    // finds the right month.
    EXPECT_EQ(window()->controls().monthLabel->text(), QStringLiteral(" 2006年12月"));
    EXPECT_EQ(grid->cellText(5, 4), QStringLiteral("28"));
    // The build marks today, but choosing the day again finds no cell matching
    // today's key, so the week colour covers it.
    EXPECT_EQ(background(grid, 5, 4), weekRow);
    // The date view reads the day through the date conversion and still finds it.
    EXPECT_EQ(grid->selectedRow(), 5);
}

TEST_F(MainWindowCalendar, TodayButtonShowsTheCurrentMonthOnTheDatePage) {
    addEntry(QStringLiteral("2006年12月28日"), QStringLiteral("年终总结"));
    openWindow();
    // Another month and another page are set first, so the button has to change both to pass.
    showMonth(2008, 3);
    window()->controls().tabControl->setCurrentPage(2);
    window()->findChild<QPushButton*>(MainWindowNames::todayButton)->click();
    EXPECT_EQ(window()->controls().tabControl->currentPage(), 0);
    EXPECT_EQ(window()->controls().monthLabel->text(), QStringLiteral("2006年12月"));
    EXPECT_EQ(window()->controls().calendarGrid->selectedRow(), 5);
    EXPECT_EQ(window()->controls().calendarGrid->selectedColumn(), 4);
    EXPECT_EQ(background(window()->controls().calendarGrid, 5, 4), today);
    EXPECT_EQ(window()->controls().dateGrid->cellText(0, 1), QStringLiteral("日程名称：年终总结"));
}

TEST_F(MainWindowCalendar, OpeningDay) {
    addEntry(QStringLiteral("2007年3月15日"), QStringLiteral("三月十五"));
    struct Case {
        const char* serverTime;
        const char* startDate;
        const char* month;
        const char* year;
        CalendarDate::Cell cell;
        const char* pane;
        const char* firstLine;
    };
    // The cells follow from the weekday of the 1st. January 2007 starts on a Monday, so the 5th is
    // in row 1, column 5; March 2007 starts on a Thursday, so the 15th is in row 3, column 4. In
    // the March case the status bar still shows the server's day, not the start date.
    const Case cases[] = {
        {"2006-12-28 10:00:00", "", "十二月", "2006", {5, 4}, "2006年12月28日", ""},
        {"2007-01-05 09:00:00", "", "一月", "2007", {1, 5}, "2007年1月5日", ""},
        {"2006-12-28 10:00:00",
         "2007年3月15日",
         "三月",
         "2007",
         {3, 4},
         "2006年12月28日",
         "日程名称：三月十五"},
        // A start date that reads as no date opens on today.
        {"2006-12-28 10:00:00", "明天", "十二月", "2006", {5, 4}, "2006年12月28日", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.serverTime) + " " + c.startDate);
        // The controller outlives the window, so without this a case would open on the state the
        // previous one left. Server time and start date must also be in place before the window is
        // created.
        controller().startAfresh();
        setServerTime(QString::fromUtf8(c.serverTime));
        openWindow(QString::fromUtf8(c.startDate));
        EXPECT_EQ(window()->controls().monthBox->currentText(), QString::fromUtf8(c.month));
        EXPECT_EQ(window()->controls().yearBox->text(), QString::fromUtf8(c.year));
        EXPECT_EQ(window()->controls().calendarGrid->selectedRow(), c.cell.row);
        EXPECT_EQ(window()->controls().calendarGrid->selectedColumn(), c.cell.column);
        EXPECT_EQ(window()->controls().statusBar->paneText(2),
                  QStringLiteral("当前时间：   ") + QString::fromUtf8(c.pane) + QStringLiteral("  "));
        EXPECT_EQ(window()->controls().dateGrid->cellText(0, 1), QString::fromUtf8(c.firstLine));
        closeWindow();
    }
}

TEST_F(MainWindowCalendar, TheBuildThatSelectsTodayRunsDayChosenInsideIt) {
    // Cleared before the window opens, so the traces cover its creation.
    clearJournal();
    openWindow();
    QStringList traces;
    for (const QStringList& call : journalCalls(QStringLiteral("外部接口_错误报告")))
        traces << call.value(0);
    // Build, then the calendar's event and dayChosen, before the build's caller
    // goes on to the followed list.
    const QStringList nested{QStringLiteral("008_1001_003"), QStringLiteral("008_2003_007"),
                             QStringLiteral("008_1001_012")};
    bool found = false;
    // Looks for the three codes as an unbroken run, so a trace from any other step between them
    // fails the test. With fewer traces than codes the loop does not run and nothing is found.
    for (qsizetype i = 0; i + nested.size() <= traces.size() && !found; ++i)
        found = traces.mid(i, nested.size()) == nested;
    EXPECT_TRUE(found) << traces.join(QLatin1Char(' ')).toStdString();
}

TEST_F(MainWindowCalendar, MonthChangeTracesEachStepAndNestsTheDayChoice) {
    openWindow();
    // On the week page the views add no traces of their own between the steps.
    window()->controls().tabControl->setCurrentPage(1);
    // Comes after the page switch, so that switch's own traces do not count.
    clearJournal();
    window()->selectMonth(10);
    QStringList traces;
    // The module's own traces; the host's libraries journal theirs too.
    for (const QStringList& call : journalCalls(QStringLiteral("外部接口_错误报告")))
        if (call.value(0).startsWith(QStringLiteral("008_")))
            traces << call.value(0);
    const QStringList expected{
        "008_2003_008",                                 // month box handler
        "008_1001_006", "008_1001_007", "008_1001_009", // showCurrentPage, week view
        "008_1001_006", "008_1001_003",                 // calendar build
        "008_1001_006", "008_1001_011", "008_1001_011", // followed list
        "008_1001_006", "008_2003_007", "008_1001_012", // back to row 5, column 4: 30 November
        "008_1001_007", "008_1001_009", "008_1001_011",
    };
    // The whole list is compared, so an extra, missing or moved step fails, even where the window
    // would look the same.
    EXPECT_EQ(traces, expected);
}
