// The tool-bar commands in the real window on the reference host.
#include "MainWindowFixture.h"
#include "ModalSteps.h"

#include "entry/EntryDialogNames.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ImageToolBar.h"
#include "widgets/TabControl.h"
#include "widgets/TransparentLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <cstdio>

using namespace std::chrono;

namespace {

QString dateKey(const year_month_day& d) {
    return QStringLiteral("%1年%2月%3日")
        .arg(static_cast<int>(d.year()))
        .arg(static_cast<unsigned>(d.month()))
        .arg(static_cast<unsigned>(d.day()));
}

// The calls' arguments after the connection handle.
QList<QStringList> afterHandle(const QList<QStringList>& calls) {
    QList<QStringList> rest;
    for (const QStringList& args : calls)
        rest << args.mid(1);
    return rest;
}

} // namespace

class ToolBarSteps : public MainWindowFixture {
protected:
    // Clicks the tool-bar button whose stored text this is, as the user does.
    void click(const char* text) {
        ImageToolBar* bar = window()->controls().toolBar;
        for (int i = 0; i < bar->itemCount(); ++i)
            if (bar->buttonLongText(i) == QString::fromUtf8(text)) {
                QTest::mouseClick(bar->buttonWidget(i), Qt::LeftButton);
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no button " << text;
    }

    // The calendar on that day, chosen as a user chooses it.
    void goTo(const year_month_day& d) {
        const int y = static_cast<int>(d.year());
        const int m = static_cast<int>(static_cast<unsigned>(d.month()));
        if (window()->controls().yearBox->text() != QString::number(y) ||
            window()->controls().monthBox->currentIndex() != m - 1)
            showMonth(y, m);
        const CalendarDate::Cell cell =
            CalendarDate::cellOf(y, m, static_cast<int>(static_cast<unsigned>(d.day())));
        window()->controls().calendarGrid->selectCell(cell.row, cell.column);
    }

    // The day the calendar shows chosen: year box, month box and chosen cell.
    QString chosenDay() const {
        const AdvancedGrid* grid = window()->controls().calendarGrid;
        if (grid->selectedRow() < 0)
            return QStringLiteral("<none>");
        return window()->controls().yearBox->text() + QStringLiteral("年") +
               QString::number(window()->controls().monthBox->currentIndex() + 1) + QStringLiteral("月") +
               grid->cellText(grid->selectedRow(), grid->selectedColumn()) + QStringLiteral("日");
    }
};

TEST_F(ToolBarSteps, WeeksAcrossMonthsAndYears) {
    struct Case {
        year_month_day from;
        const char* command;
        year_month_day to;
        CalendarDate::Cell cell;
    };
    // Expected days checked with Python's datetime (day ± 7).
    const Case cases[] = {
        {2024y / March / 31, "下周", 2024y / April / 7, {2, 0}}, // April's first week has no Sunday
        {2024y / March / 28, "下周", 2024y / April / 4, {1, 4}},
        {2024y / December / 31, "下周", 2025y / January / 7, {2, 2}}, // year end
        {2006y / December / 28, "下周", 2007y / January / 4, {1, 4}},
        {2025y / January / 1, "上周", 2024y / December / 25, {4, 3}},  // year start
        {2024y / January / 1, "上周", 2023y / December / 25, {5, 1}},  // December's last row lacks Monday
        {2006y / December / 13, "上周", 2006y / December / 6, {2, 3}}, // within the month
    };
    for (const Case& c : cases)
        addEntry(dateKey(c.to), QStringLiteral("目标日"));
    openWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(dateKey(c.from).toStdString() + " " + c.command);
        goTo(c.from);
        click(c.command);
        EXPECT_EQ(chosenDay(), dateKey(c.to));
        EXPECT_EQ(window()->controls().calendarGrid->selectedRow(), c.cell.row);
        EXPECT_EQ(window()->controls().calendarGrid->selectedColumn(), c.cell.column);
        EXPECT_EQ(window()->controls().monthLabel->text(), QStringLiteral("%1年%2月")
                                                               .arg(static_cast<int>(c.to.year()))
                                                               .arg(static_cast<unsigned>(c.to.month())));
        EXPECT_EQ(controller().weekStepping(), 0);
        // The chosen week carries the highlight and the date view shows the day.
        EXPECT_EQ(controller().highlightCell(), c.cell);
        EXPECT_EQ(window()->controls().dateGrid->cellText(0, 1), QStringLiteral("日程名称：目标日"));
        EXPECT_TRUE(window()->controls().dateGrid->cellText(1, 1).startsWith(dateKey(c.to)));
    }
}

// Every day of 2024 and 2025, each command from it, against the standard calendar;
// one entry a day, so the date view shows which day was reached.
TEST_F(ToolBarSteps, WeekSweepOfTwoYears) {
    const sys_days first = 2023y / December / 25;
    const sys_days last = 2026y / January / 7;
    QStringList values;
    for (sys_days d = first; d <= last; d += days{1})
        values << QStringLiteral("('1001','%1','08:00','09:00','0','日程 %1','-','假','假')")
                      .arg(dateKey(year_month_day{d}));
    ASSERT_TRUE(db_->exec(QStringLiteral("insert into zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,"
                                         "`事务类型`,`日志标题`,`日志内容`,`是否提醒`,`是否关注`) values ") +
                          values.join(QLatin1Char(','))));
    openWindow();

    int steps = 0;
    int wrong = 0;
    auto expectShown = [&](sys_days expected, const sys_days from, const char* command) {
        ++steps;
        const QString key = dateKey(year_month_day{expected});
        const bool right = chosenDay() == key && window()->controls().dateGrid->cellText(0, 1) ==
                                                     QStringLiteral("日程名称：日程 ") + key;
        if (!right) {
            ++wrong;
            ADD_FAILURE() << command << " from " << dateKey(year_month_day{from}).toStdString() << " shows "
                          << chosenDay().toStdString() << ", expected " << key.toStdString();
        }
    };
    for (sys_days d = 2024y / January / 1; d <= sys_days{2025y / December / 31}; d += days{1}) {
        goTo(year_month_day{d});
        click("下周");
        expectShown(d + days{7}, d, "下周");
        click("上周"); // from d + 7: back on d
        expectShown(d, d + days{7}, "上周");
        click("上周");
        expectShown(d - days{7}, d, "上周");
        click("下周");
        expectShown(d, d - days{7}, "下周");
    }
    std::printf("week sweep: %d steps from every day of 2024 and 2025, %d wrong\n", steps, wrong);
    EXPECT_EQ(wrong, 0);
}

TEST_F(ToolBarSteps, TodayFromAnotherPageAndMonth) {
    addEntry(QStringLiteral("2006年12月28日"), QStringLiteral("今天的事"));
    openWindow();
    showMonth(2008, 3);
    window()->setCurrentPage(2);
    click("今天");
    EXPECT_EQ(window()->controls().tabControl->currentPage(), 0);
    EXPECT_EQ(window()->controls().yearBox->text(), QStringLiteral("2006"));
    EXPECT_EQ(window()->controls().monthBox->currentIndex(), 11);
    EXPECT_EQ(chosenDay(), QStringLiteral("2006年12月28日"));
    EXPECT_EQ(window()->controls().dateGrid->cellText(0, 1), QStringLiteral("日程名称：今天的事"));

    // The server date as read by the last build, not read again by the command.
    showMonth(2007, 5);
    clearJournal();
    click("今天");
    EXPECT_EQ(chosenDay(), QStringLiteral("2006年12月28日"));
    // Traced again after the steps that call out, as the other commands are.
    const QList<QStringList> traces = journalCalls(QStringLiteral("外部接口_错误报告"));
    ASSERT_FALSE(traces.isEmpty());
    EXPECT_EQ(traces.last().value(0), QStringLiteral("008_1001_018"));
}

TEST_F(ToolBarSteps, ExitClosesAtOnceEvenWhileGuarded) {
    openWindow();
    clearJournal();
    // A close request is dropped while the guard is on; 退出 does not ask it.
    controller().closeGuard.begin(window());
    window()->close();
    QApplication::processEvents();
    ASSERT_TRUE(window()->isVisible());
    click("退出");
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(window()->result(), QDialog::Rejected);
    EXPECT_TRUE(journalCalls(QStringLiteral("外部接口_信息框")).isEmpty());
}

TEST_F(ToolBarSteps, HelpAndAboutReachTheHost) {
    openWindow();
    clearJournal();
    click("帮助");
    click("关于");
    EXPECT_EQ(
        afterHandle(journalCalls(QStringLiteral("外部接口_帮助"))),
        QList<QStringList>({{QStringLiteral("1001"), QStringLiteral("008"), QStringLiteral("008_01")}}));
    EXPECT_EQ(
        afterHandle(journalCalls(QStringLiteral("外部接口_关于"))),
        QList<QStringList>({{QStringLiteral("协同办公平台 - 日程安排"), QStringLiteral("2.0.00.06.1228")}}));
    // Each command traced at its start and after its call to the host.
    int commandTraces = 0;
    for (const QStringList& args : journalCalls(QStringLiteral("外部接口_错误报告")))
        commandTraces += args.value(0) == QStringLiteral("008_1001_018");
    EXPECT_EQ(commandTraces, 4);
    // The main title is asked for before the sub-title.
    const QStringList calls = journalFunctions();
    EXPECT_LT(calls.indexOf(QStringLiteral("外部接口_取主标题")),
              calls.indexOf(QStringLiteral("外部接口_取副标题")));
    EXPECT_GE(calls.indexOf(QStringLiteral("外部接口_取主标题")), 0);
}

TEST_F(ToolBarSteps, SeparatorsAndOtherTextsDoNothing) {
    openWindow();
    const QString before = chosenDay();
    clearJournal();
    for (int index : {3, 7, 12, -1, 99})
        controller().toolBarCommand(index);
    EXPECT_EQ(chosenDay(), before);
    EXPECT_TRUE(window()->isVisible());
    for (const char* fn : {"外部接口_信息框", "外部接口_帮助", "外部接口_关于", "外部接口_多项查询"})
        EXPECT_TRUE(journalCalls(QString::fromUtf8(fn)).isEmpty()) << fn;
}

TEST_F(ToolBarSteps, ChangeWithoutAChosenEntryIsRefused) {
    openWindow();
    clearJournal();
    click("修改日程");
    EXPECT_EQ(afterHandle(journalCalls(QStringLiteral("外部接口_信息框"))),
              QList<QStringList>({{QStringLiteral("001_008_00002"), QString()}}));
}

TEST_F(ToolBarSteps, NewEntryOpensInNewModeWithClosingAllowed) {
    openWindow();
    module().values.entryMode = EntryMode::Edit;
    // The guard ends before the dialog opens: the dialog guards its own storing.
    bool allowedWhileOpen = false;
    ModalSteps steps({{QStringLiteral("新建日程"), [&](QWidget* dialog) {
                           allowedWhileOpen = controller().closeGuard.closingAllowed();
                           ModalSteps::click(dialog, EntryDialogNames::closeButton);
                       }}});
    click("新建日程");
    EXPECT_TRUE(steps.allDone());
    EXPECT_EQ(module().values.entryMode, EntryMode::New);
    EXPECT_TRUE(allowedWhileOpen);
    EXPECT_TRUE(controller().closeGuard.closingAllowed());
}
