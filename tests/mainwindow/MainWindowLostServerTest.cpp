// The window while its server is killed and started again: the calendar keeps
// the server time read last, the views show nothing rather than another day's
// rows, each action tells the user once, and the next action after the server
// is back works again.
#include "MainWindowFixture.h"
#include "ScratchServer.h"
#include "mainwindow/MainWindowNames.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/PictureButton.h"
#include "widgets/ReportListView.h"
#include "widgets/TransparentLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

// Runs the main window against a scratch database server that each test kills and starts again.
// The server's socket goes into the environment before the base set-up runs, so the window works
// on a server the test may stop. What the user is told is read from the journal of host calls: a
// test clears it, acts, lets the event loop run, then counts the unreachable notices. What the
// views show is compared before the kill, during the outage and, for two of the tests, after the
// restart.
class MainWindowLostServer : public MainWindowFixture {
protected:
    void SetUp() override {
        server_ = std::make_unique<ScratchServer>();
        ASSERT_TRUE(server_->ok());
        previousSocket_ = qgetenv("SCHEDULE_DB_SOCKET");
        qputenv("SCHEDULE_DB_SOCKET", server_->socket().toLocal8Bit());
        MainWindowFixture::SetUp();
    }
    void TearDown() override {
        // The base tears down first, while the scratch server and its socket setting are still in
        // place; the server goes last.
        MainWindowFixture::TearDown();
        qputenv("SCHEDULE_DB_SOCKET", previousSocket_);
        server_.reset();
    }

    // Joins column 1 of all rows, because a title sits in its cell behind a caption; the tests
    // therefore look for it with contains() and need not know its row.
    QString dateViewText() const {
        QStringList texts;
        const AdvancedGrid* grid = window()->controls().dateGrid;
        for (int r = 0; r < grid->rowCount(); ++r)
            texts << grid->cellText(r, 1);
        return texts.join(QLatin1Char('|'));
    }
    void clickToday() {
        window()->findChild<QPushButton*>(MainWindowNames::todayButton)->click();
        QApplication::processEvents();
    }
    int unreachableMessages() const {
        int count = 0;
        // value(1) is empty for a call with fewer arguments, so such a call counts as 0 instead of
        // failing.
        for (const QStringList& call : journalCalls(QStringLiteral("外部接口_信息框")))
            count += call.value(1) == QStringLiteral("001_002_00001") ? 1 : 0;
        return count;
    }

    std::unique_ptr<ScratchServer> server_;
    QByteArray previousSocket_;
};

TEST_F(MainWindowLostServer, KeepsItsDayEmptiesItsViewsTellsOnceAndRecovers) {
    addEntry(QStringLiteral("2006年12月28日"), QStringLiteral("今天的日程"), QStringLiteral("08:00"),
             QStringLiteral("09:30"), QStringLiteral("内容"), QStringLiteral("真"));
    openWindow();
    // Both views must show the entry before the kill, or finding them empty afterwards would prove
    // nothing.
    ASSERT_TRUE(dateViewText().contains(QStringLiteral("今天的日程")));
    ASSERT_EQ(window()->controls().followedList->topLevelItemCount(), 1);

    ASSERT_TRUE(server_->kill());
    // Cleared after the opening, so the counts below hold only what the click causes.
    clearJournal();
    clickToday();
    EXPECT_EQ(window()->controls().monthLabel->text(), QStringLiteral("2006年12月"));
    EXPECT_EQ(window()->controls().yearBox->text(), QStringLiteral("2006"));
    EXPECT_FALSE(dateViewText().contains(QStringLiteral("今天的日程")));
    EXPECT_EQ(window()->controls().followedList->topLevelItemCount(), 0);
    // 1899 is the year of none of this test's days, so a query holding it would ask for a day the
    // calendar never showed. The query text is printed when the check fails.
    for (const QStringList& query : journalCalls(QStringLiteral("外部接口_多项查询")))
        EXPECT_FALSE(query.value(1).contains(QStringLiteral("1899"))) << query.value(1).toStdString();
    EXPECT_EQ(unreachableMessages(), 1) << "one message for the action";

    // Another action, another message.
    window()->controls().yearBox->setText(QStringLiteral("2007"));
    QApplication::processEvents();
    // The journal was not cleared in between: one notice from the today button and one from the
    // year change make 2.
    EXPECT_EQ(unreachableMessages(), 2);
    EXPECT_EQ(window()->controls().monthLabel->text(), QStringLiteral("2007年12月"));

    ASSERT_TRUE(server_->start());
    clearJournal();
    // The calendar stands on 2007年12月 here, so the return to 2006年12月 shows that the click took
    // effect.
    clickToday();
    EXPECT_EQ(window()->controls().monthLabel->text(), QStringLiteral("2006年12月"));
    EXPECT_TRUE(dateViewText().contains(QStringLiteral("今天的日程")));
    EXPECT_EQ(window()->controls().followedList->topLevelItemCount(), 1);
    EXPECT_EQ(unreachableMessages(), 0);
}

// A search while the server is gone: the unreachable notice, not an empty list
// that looks like no match.
TEST_F(MainWindowLostServer, SearchWithTheServerGoneIsTold) {
    // The scheme's condition is empty, so it narrows nothing, and the final 1 makes it the default
    // of staff number 1001.
    db_->exec(QStringLiteral("insert into host_filter_scheme (`所有者`,`职工编号`,`方案编号`,`方案名称`,"
                             "`条件`,`是否默认`) values ('008_001','1001','S-all','我的日程','',1)"));
    addEntry(QStringLiteral("2006年12月28日"), QStringLiteral("要找的"));
    openWindow();
    ASSERT_TRUE(server_->kill());
    clearJournal();
    window()->controls().searchBox->setText(QStringLiteral("要找的"));
    window()->controls().searchButton->click();
    QApplication::processEvents();
    EXPECT_EQ(window()->controls().queryList->topLevelItemCount(), 0);
    // An empty list alone would look the same as a search without a match; the notice is what
    // tells the two apart.
    EXPECT_EQ(unreachableMessages(), 1);
    ASSERT_TRUE(server_->start());
}

// A page move while the server is gone: told once, the page shown stays with
// its labels and buttons, and the next move once it is back goes on from there.
TEST_F(MainWindowLostServer, AFailedPageMoveKeepsThePageAndIsTold) {
    db_->exec(QStringLiteral("insert into host_filter_scheme (`所有者`,`职工编号`,`方案编号`,`方案名称`,"
                             "`条件`,`是否默认`) values ('008_001','1001','S-all','我的日程','',1)"));
    // 45 entries at 20 rows a page give three pages of 20, 20 and 5 rows.
    for (int n = 1; n <= 45; ++n)
        addEntry(QStringLiteral("2006年12月28日"), QStringLiteral("第%1条").arg(n, 2, 10, QLatin1Char('0')));
    openWindow();
    const MainWindowControls& c = window()->controls();
    c.searchButton->click();
    QApplication::processEvents();
    ASSERT_EQ(c.pageLabel->text(), QStringLiteral("1/3"));
    c.nextButton->click();
    QApplication::processEvents();
    ASSERT_EQ(c.pageLabel->text(), QStringLiteral("2/3"));
    // Puts all that a page move may change into one string: titles with their row data, both
    // labels, the enabled state of the four buttons as digits, and the jump box. One comparison
    // then shows whether a failed move left anything changed.
    auto shown = [&] {
        QStringList texts;
        for (int row = 0; row < c.queryList->topLevelItemCount(); ++row)
            texts << c.queryList->topLevelItem(row)->text(0) + QLatin1Char('=') +
                         c.queryList->topLevelItem(row)->data(0, Qt::UserRole).toString();
        return texts.join(QLatin1Char('|')) + QStringLiteral(" %1 %2 %3%4%5%6 %7")
                                                  .arg(c.pageLabel->text(), c.rowLabel->text())
                                                  .arg(int(c.firstButton->isEnabled()))
                                                  .arg(int(c.previousButton->isEnabled()))
                                                  .arg(int(c.nextButton->isEnabled()))
                                                  .arg(int(c.lastButton->isEnabled()))
                                                  .arg(c.jumpBox->currentText());
    };
    // The middle page is used because from there each of the five moves leads to another page.
    const QString page2 = shown();
    ASSERT_EQ(c.queryList->topLevelItemCount(), 20);

    ASSERT_TRUE(server_->kill());
    struct Move {
        const char* what;
        std::function<void()> act;
    } const moves[] = {
        {"下页", [&] { c.nextButton->click(); }},
        {"上页", [&] { c.previousButton->click(); }},
        {"首页", [&] { c.firstButton->click(); }},
        {"尾页", [&] { c.lastButton->click(); }},
        {"跳到",
         [&] {
             // Qt emits activated() only for a choice by the user, so setCurrentIndex() is
             // followed by the signal. Index 2 is the third page, and after the failed move the
             // box must show the old page again, as shown() includes its text.
             c.jumpBox->setCurrentIndex(2);
             emit c.jumpBox->activated(2);
         }},
    };
    for (const Move& move : moves) {
        // Cleared for each move, so every one of them must raise a notice of its own.
        clearJournal();
        move.act();
        QApplication::processEvents();
        EXPECT_EQ(shown(), page2) << move.what;
        EXPECT_EQ(unreachableMessages(), 1) << move.what;
    }

    ASSERT_TRUE(server_->start());
    clearJournal();
    c.nextButton->click();
    QApplication::processEvents();
    // One step on from page 2, with 45 - 2 * 20 = 5 rows: the five failed moves did not shift the
    // page the window counts from.
    EXPECT_EQ(c.pageLabel->text(), QStringLiteral("3/3"));
    EXPECT_EQ(c.queryList->topLevelItemCount(), 5);
    EXPECT_EQ(unreachableMessages(), 0);
}

} // namespace
