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
#include <QLineEdit>
#include <QPushButton>

namespace {

// Gives each test a database server of its own that it can kill and restart without touching the
// one named in the environment.
class MainWindowLostServer : public MainWindowFixture {
protected:
    // The socket variable has to point at the scratch server before the base fixture sets itself
    // up, so that connections made from there on can go to it. If the server does not come up, the
    // assertion leaves before the environment is changed.
    void SetUp() override {
        server_ = std::make_unique<ScratchServer>();
        ASSERT_TRUE(server_->ok());
        previousSocket_ = qgetenv("SCHEDULE_DB_SOCKET");
        qputenv("SCHEDULE_DB_SOCKET", server_->socket().toLocal8Bit());
        MainWindowFixture::SetUp();
    }
    // Undoes SetUp in reverse: the fixture is taken down while its server object and socket
    // variable are still in place.
    void TearDown() override {
        MainWindowFixture::TearDown();
        qputenv("SCHEDULE_DB_SOCKET", previousSocket_);
        server_.reset();
    }

    // Joins column 1 of every row, so a test can look for an entry's title without knowing its
    // row.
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
    // Counts message box calls by their second argument, the message code. The journal adds up
    // until clearJournal, so the number covers every action since then.
    int unreachableMessages() const {
        int count = 0;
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
    ASSERT_TRUE(dateViewText().contains(QStringLiteral("今天的日程")));
    ASSERT_EQ(window()->controls().followedList->topLevelItemCount(), 1);

    ASSERT_TRUE(server_->kill());
    // Clears away the calls made while opening, so the counts below belong to the click alone.
    clearJournal();
    clickToday();
    EXPECT_EQ(window()->controls().monthLabel->text(), QStringLiteral("2006年12月"));
    EXPECT_EQ(window()->controls().yearBox->text(), QStringLiteral("2006"));
    EXPECT_FALSE(dateViewText().contains(QStringLiteral("今天的日程")));
    EXPECT_EQ(window()->controls().followedList->topLevelItemCount(), 0);
    // The query text is the call's second argument. With no server time to read, the queries still
    // have to be built from the day read earlier.
    for (const QStringList& query : journalCalls(QStringLiteral("外部接口_多项查询")))
        EXPECT_FALSE(query.value(1).contains(QStringLiteral("1899"))) << query.value(1).toStdString();
    EXPECT_EQ(unreachableMessages(), 1) << "one message for the action";

    // Another action, another message.
    window()->controls().yearBox->setText(QStringLiteral("2007"));
    // Changing the year's text is itself the action; the month stays at December.
    QApplication::processEvents();
    // The journal was not cleared in between, so this is one message from the click and one from
    // the year.
    EXPECT_EQ(unreachableMessages(), 2);
    EXPECT_EQ(window()->controls().monthLabel->text(), QStringLiteral("2007年12月"));

    ASSERT_TRUE(server_->start());
    clearJournal();
    clickToday();
    EXPECT_EQ(window()->controls().monthLabel->text(), QStringLiteral("2006年12月"));
    EXPECT_TRUE(dateViewText().contains(QStringLiteral("今天的日程")));
    EXPECT_EQ(window()->controls().followedList->topLevelItemCount(), 1);
    // Cleared after the restart, so a single leftover notice would show here.
    EXPECT_EQ(unreachableMessages(), 0);
}

// A search while the server is gone: the unreachable notice, not an empty list
// that looks like no match.
TEST_F(MainWindowLostServer, SearchWithTheServerGoneIsTold) {
    // The filter scheme and the entry are written while the server still runs; the entry would
    // match the search, so the empty list below comes from the lost server.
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
    EXPECT_EQ(unreachableMessages(), 1);
    // Leaves the server running for TearDown.
    ASSERT_TRUE(server_->start());
}

} // namespace
