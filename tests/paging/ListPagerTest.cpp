// The pager against the reference host's list filling and real rows.
#include "paging/ListPager.h"

#include "HostJournal.h"
#include "KeptTotals.h"
#include "TestDatabase.h"
#include "host/HostServices.h"
#include "widgets/ReportListView.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString staff = QStringLiteral("S001");
// The scheme id is the same one SetUp stores in the host's tables, so load names a scheme the host
// can find.
const QString scheme = QStringLiteral("P008_ALL");
const QString ownRows = QStringLiteral("SELECT `id` FROM `zg_rc` WHERE `职工编号` = 'S001'");

// Each test gets a fresh set of controls, already bound to the pager, and a database with one
// filter scheme. Tests add rows, load, move between pages, then compare the controls with what the
// journal says the host was asked.
class ListPagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.ok());
        // The scheme's condition is empty, so the rows shown are limited by ownRows alone. A load
        // with an unknown scheme id makes the host's row count fail, as
        // FailedRowCountReadsAsNoRows shows.
        ASSERT_TRUE(
            db.exec(QStringLiteral("INSERT INTO `host_filter_scheme` (`所有者`, `职工编号`, `方案编号`, "
                                   "`方案名称`, `条件`, `是否默认`) VALUES ('008_001', 'S001', '%1', "
                                   "'全部', '', 1)")
                        .arg(scheme)));
        list.setColumns({QStringLiteral("日程名称")});
        // The button order here is first, last, previous, next, while buttons() reports first,
        // previous, next, last. The four share one type, so the compiler does not catch a swap.
        pager.bind(&first, &last, &previous, &next, &jump, &rowLabel, &pageLabel, &list);
    }

    // The page size reaches the pager through the host's configuration table, not through a call.
    // The tests write it before load, so the first page is already filled with it.
    void setPageSize(int rows) {
        ASSERT_TRUE(db.exec(QStringLiteral("REPLACE INTO `host_config` (`模块编号`, `配置项`, `配置值`) "
                                           "VALUES ('009', '每页行数', '%1')")
                                .arg(rows)));
    }
    // The rows differ in nothing but their id, which is why the tests identify them by id. A
    // failed ASSERT leaves this helper only, and the calling test goes on with the failure
    // recorded.
    void addEntries(int count, const QString& owner = staff) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(
                db.exec(QStringLiteral("INSERT INTO `zg_rc` (`职工编号`, `日志日期`, `开始时间`, `结束时间`, "
                                       "`日志标题`) VALUES ('%1', '2006年12月28日', '09:00', '10:00', "
                                       "'例会')")
                            .arg(owner)));
    }
    // With countFlag 1 the load also counts the rows; with 0 it leaves the total as it was.
    void load(int countFlag = 1) { pager.load(db.handle(), scheme, ownRows, countFlag, staff); }

    QList<QJsonObject> journal(const QString& function) const { return hostJournal.lines(function); }
    // Lists the page number of each list filling the host was asked for, oldest first. It is
    // argument 5, counted from zero, and the load's own request is included.
    QList<int> pagesAsked() const {
        QList<int> pages;
        for (const QJsonObject& line : journal(QStringLiteral("外部接口_刷新超表")))
            pages.append(line.value(QStringLiteral("args")).toArray().at(5).toInt());
        return pages;
    }
    // One digit for each button, 1 when enabled. On the first of three pages the result is "0011":
    // nothing to go back to, but next and last are open.
    QString buttons() const {
        QString states;
        for (const QPushButton* button : {&first, &previous, &next, &last})
            states += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states; // first, previous, next, last
    }
    QStringList jumpItems() const {
        QStringList items;
        for (int i = 0; i < jump.count(); ++i)
            items.append(jump.itemText(i));
        return items;
    }
    // An empty string means no item is selected, which differs from the "0" chosen for an empty
    // result.
    QString selectedJump() const {
        return jump.currentIndex() >= 0 ? jump.itemText(jump.currentIndex()) : QString();
    }
    QList<int> listValues() const {
        QList<int> values;
        for (int i = 0; i < list.itemCount(); ++i)
            values.append(list.itemValue(i));
        return values;
    }
    // Ids in the order the list shows them; on a cluster they step by the node count.
    QList<int> entryIds(int from, int count) {
        QList<int> ids;
        for (int i = from; i < from + count; ++i)
            ids.append(db.scalar(QStringLiteral("SELECT `id` FROM `zg_rc` ORDER BY `id` LIMIT %1, 1").arg(i))
                           .toInt());
        return ids;
    }

    TestDatabase db;
    HostJournal hostJournal;
    // Members are built in the order declared, so the context text must precede the host services
    // made from it, and those must precede the pager. The controls come later still, which is why
    // they are bound in SetUp, when they all exist.
    QString traceContext = staff;
    HostServices host{traceContext};
    ListPager pager{host};
    QPushButton first, last, previous, next;
    QComboBox jump;
    QLabel rowLabel, pageLabel;
    ReportListView list;
};

} // namespace

TEST_F(ListPagerTest, NoRowsShowsTheEmptyPageBar) {
    addEntries(3, QStringLiteral("S999")); // somebody else's rows only
    load();
    EXPECT_EQ(pager.pageCount(), 0);
    EXPECT_EQ(pager.currentPage(), 0);
    EXPECT_EQ(buttons(), QStringLiteral("0000"));
    EXPECT_EQ(pageLabel.text(), QStringLiteral("0/0"));
    EXPECT_EQ(rowLabel.text(), QStringLiteral("0/0"));
    EXPECT_EQ(jumpItems(), QStringList{QStringLiteral("0")});
    EXPECT_EQ(selectedJump(), QStringLiteral("0"));

    // With "0" chosen, a jump asks the host for nothing.
    const qsizetype asked = pagesAsked().size();
    // The journal length taken before the jump makes the check independent of how many requests
    // the load itself made.
    pager.jumpToPage();
    EXPECT_EQ(pagesAsked().size(), asked);
    EXPECT_EQ(pager.currentPage(), 0);
}

// Seven rows fit on a page of ten, so there is nowhere to move and the four buttons are off. The
// jump box still offers its single page.
TEST_F(ListPagerTest, OnePageOfSevenRows) {
    setPageSize(10);
    addEntries(7);
    load();
    EXPECT_EQ(pager.pageCount(), 1);
    EXPECT_EQ(list.itemCount(), 7);
    EXPECT_EQ(rowLabel.text(), QStringLiteral("7/7"));
    EXPECT_EQ(pageLabel.text(), QStringLiteral("1/1"));
    EXPECT_EQ(buttons(), QStringLiteral("0000"));
    EXPECT_EQ(jumpItems(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(selectedJump(), QStringLiteral("1"));
}

// Twelve rows at five a page make three pages holding 5, 5 and 2 rows. The row label gives the
// rows shown on this page over the total, not a running position, so the last page reads "2/12".
TEST_F(ListPagerTest, ThreePagesMovingForwardBackAndByJump) {
    setPageSize(5);
    addEntries(12);
    load();
    EXPECT_EQ(pager.pageCount(), 3);
    EXPECT_EQ(pager.totalRows(), 12);
    EXPECT_EQ(jumpItems(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(pageLabel.text(), QStringLiteral("1/3"));
    EXPECT_EQ(rowLabel.text(), QStringLiteral("5/12"));
    EXPECT_EQ(buttons(), QStringLiteral("0011"));

    pager.nextPage();
    EXPECT_EQ(pager.currentPage(), 2);
    EXPECT_EQ(buttons(), QStringLiteral("1111"));
    EXPECT_EQ(pageLabel.text(), QStringLiteral("2/3"));
    EXPECT_EQ(selectedJump(), QStringLiteral("2"));
    EXPECT_EQ(listValues(), entryIds(5, 5)); // item value = entry id

    // Index 2 is the item "3". Choosing it moves nothing by itself; the test calls jumpToPage for
    // that.
    jump.setCurrentIndex(2);
    pager.jumpToPage();
    EXPECT_EQ(pager.currentPage(), 3);
    EXPECT_EQ(rowLabel.text(), QStringLiteral("2/12"));
    EXPECT_EQ(buttons(), QStringLiteral("1100"));

    // Two moves in a row, 3 to 2 and 2 to 1. The stop on page 2 is visible only in the list of
    // requested pages checked below.
    pager.previousPage();
    pager.firstPage();
    EXPECT_EQ(pager.currentPage(), 1);
    EXPECT_EQ(buttons(), QStringLiteral("0011"));
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 2, 3, 2, 1}));
}

// How rows change while the pager shows them: through the connection's own host
// function, or behind the host's back, which the host's page count follows once
// the total it keeps for page moves has aged.
enum class Change { ThroughTheHost, BehindTheHost };

class ListPagerAfterAChange : public ListPagerTest, public ::testing::WithParamInterface<Change> {
protected:
    // Either way the new rows must be visible to the host's count when this returns. A change made
    // through the host needs no wait.
    void change(const QString& sql) {
        if (GetParam() == Change::ThroughTheHost) {
            // The result 1 stands for success, not for a number of rows: the same value is
            // expected for an insert of ten and a delete of six.
            ASSERT_EQ(host.execute(db.handle(), sql), 1) << sql.toStdString();
            return;
        }
        ASSERT_TRUE(db.exec(sql));
        // The sleep outlasts the age limit of the kept total by 200 ms. Without it the host could
        // still answer with the count from before the change.
        QThread::msleep(refhost::KeptTotals::maxAgeMs + 200);
    }
};

// Each TEST_P of this fixture runs twice, once for each kind of change.
INSTANTIATE_TEST_SUITE_P(Changes, ListPagerAfterAChange,
                         ::testing::Values(Change::ThroughTheHost, Change::BehindTheHost));

TEST_P(ListPagerAfterAChange, LastPageAfterGrowthAsksForTheOldLastPageThenShowsTheNewOne) {
    setPageSize(5);
    addEntries(15);
    load();
    ASSERT_EQ(pager.pageCount(), 3);
    QStringList rows;
    for (int i = 0; i < 10; ++i)
        rows.append(QStringLiteral("('%1', '2006年12月28日', '09:00', '10:00', '例会')").arg(staff));
    // The ten rows go in with one statement, so the change is a single host call, or a single
    // wait. The total grows from 15 to 25, which is 3 to 5 pages of five.
    change(QStringLiteral("INSERT INTO `zg_rc` (`职工编号`, `日志日期`, `开始时间`, `结束时间`, `日志标题`) "
                          "VALUES ") +
           rows.join(QStringLiteral(", ")));

    pager.lastPage();
    // The count known before the call, then the new last page for its rows.
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 3, 5}));
    EXPECT_EQ(pager.pageCount(), 5);
    EXPECT_EQ(pager.currentPage(), 5);
    EXPECT_EQ(pageLabel.text(), QStringLiteral("5/5"));
    EXPECT_EQ(buttons(), QStringLiteral("1100"));
    // The rows shown are those of the page the label names.
    EXPECT_EQ(listValues(), entryIds(20, 5));
}

TEST_F(ListPagerTest, CountFlagZeroLeavesTheRowCountUntilFirstPage) {
    setPageSize(5);
    addEntries(12);
    // Without a count the five rows of the page are still listed, so the label reads "5/0" and the
    // journal holds no count request.
    load(0);
    EXPECT_EQ(pager.totalRows(), 0);
    EXPECT_EQ(rowLabel.text(), QStringLiteral("5/0"));
    EXPECT_TRUE(journal(QStringLiteral("外部接口_取记录总数")).isEmpty());

    // Going to the first page counts the rows even though the load did not.
    pager.firstPage();
    EXPECT_EQ(pager.totalRows(), 12);
    EXPECT_EQ(rowLabel.text(), QStringLiteral("5/12"));

    addEntries(3);
    load(0); // keeps the count of the earlier one
    EXPECT_EQ(pager.totalRows(), 12);
    // The page count cannot tell the two totals apart, since 12 and 15 rows both make three pages;
    // the check on totalRows does.
    EXPECT_EQ(pager.pageCount(), 3);
}

TEST_P(ListPagerAfterAChange, ShrunkResultKeepsTheCurrentPageWithinTheHostsCount) {
    setPageSize(5);
    addEntries(15);
    load();
    // Removes the six highest ids and leaves nine rows, which is two pages of five. The old third
    // page no longer exists when the jump asks for it.
    change(QStringLiteral("DELETE FROM `zg_rc` ORDER BY `id` DESC LIMIT 6"));
    jump.setCurrentIndex(2); // "3", still offered from the load
    pager.jumpToPage();
    EXPECT_EQ(pager.pageCount(), 2);
    EXPECT_EQ(pager.currentPage(), 2);
    EXPECT_EQ(pageLabel.text(), QStringLiteral("2/2"));
    EXPECT_EQ(buttons(), QStringLiteral("1100"));

    change(QStringLiteral("DELETE FROM `zg_rc`"));
    // From page 2 the move back would lead to page 1, but with no rows left the pager ends on page
    // 0, the same state as an empty load.
    pager.previousPage();
    EXPECT_EQ(pager.currentPage(), 0);
    EXPECT_EQ(pageLabel.text(), QStringLiteral("0/0"));
    EXPECT_EQ(list.itemCount(), 0);
}

TEST_F(ListPagerTest, RefusedLoadsShowTheHostMessageAndChangeNothing) {
    setPageSize(5);
    addEntries(6);
    load();
    ASSERT_EQ(pager.pageCount(), 2);
    const qsizetype askedBefore = pagesAsked().size();

    // One case for each required argument: no connection handle, no scheme, no query. The other
    // arguments stay valid, so the message id shows which check answered.
    struct Case {
        std::intptr_t handle;
        QString scheme;
        QString query;
        const char* messageId;
    };
    const Case cases[] = {{0, scheme, ownRows, "001_002_00001"},
                          {db.handle(), QString(), ownRows, "001_002_00016"},
                          {db.handle(), scheme, QString(), "001_002_00008"}};
    for (const Case& c : cases) {
        pager.load(c.handle, c.scheme, c.query, 1, QStringLiteral("S777"));
        // The newest message box in the journal belongs to this case. Argument 1 is the message
        // id, and argument 2 is expected to be empty.
        const QJsonArray args =
            journal(QStringLiteral("外部接口_信息框")).last().value(QStringLiteral("args")).toArray();
        EXPECT_EQ(args.at(1).toString(), QString::fromLatin1(c.messageId));
        EXPECT_EQ(args.at(2).toString(), QString());
        // Only the third case passes a query different from the stored one, so it is the one that
        // would show the text being overwritten.
        EXPECT_EQ(pager.getQueryText(), ownRows) << c.messageId;
        EXPECT_EQ(pager.pageCount(), 2) << c.messageId;
        EXPECT_EQ(pager.totalRows(), 6) << c.messageId;
    }
    // One message for each refusal, and no page request beyond those of the first load.
    EXPECT_EQ(journal(QStringLiteral("外部接口_信息框")).size(), 3);
    EXPECT_EQ(pagesAsked().size(), askedBefore);
    EXPECT_EQ(pageLabel.text(), QStringLiteral("1/2"));
}

TEST_F(ListPagerTest, TracesCarryThePagerContextAndVersion) {
    load();
    // No entries were added, so there is no next page to show, yet the move is traced all the
    // same.
    pager.nextPage();
    const QList<QJsonObject> traces = journal(QStringLiteral("外部接口_错误报告"));
    ASSERT_FALSE(traces.isEmpty());
    QStringList ids;
    for (const QJsonObject& line : traces) {
        const QJsonArray args = line.value(QStringLiteral("args")).toArray();
        EXPECT_EQ(args.at(1).toString(), QStringLiteral("listpager"));
        EXPECT_EQ(args.at(2).toString(), QStringLiteral("2.0.00.06.1127"));
        ids.append(args.at(0).toString());
    }
    // bind and its show, load with its row count and show, the page move with its show.
    EXPECT_EQ(ids, (QStringList{"001_listpager_1001_001", "001_listpager_1001_004", "001_listpager_1001_002",
                                "001_listpager_1001_002", "001_listpager_1001_004", "001_listpager_1001_009",
                                "001_listpager_1001_004"}));
}

TEST_F(ListPagerTest, BindWithAMissingControlChangesNothing) {
    QPushButton otherFirst;
    // The missing page label makes the pager reject the whole set, including the valid first
    // button. On page 1 a bound first button is disabled, so otherFirst staying enabled proves it
    // was not taken.
    pager.bind(&otherFirst, &last, &previous, &next, &jump, &rowLabel, nullptr, &list);
    setPageSize(5);
    addEntries(6);
    load();
    EXPECT_EQ(pageLabel.text(), QStringLiteral("1/2")); // still the first binding
    EXPECT_TRUE(otherFirst.isEnabled());
    EXPECT_FALSE(first.isEnabled());
}

TEST_F(ListPagerTest, FailedRowCountReadsAsNoRows) {
    setPageSize(5);
    addEntries(12);
    load();
    ASSERT_EQ(pager.totalRows(), 12);
    // The host knows no such scheme: it fills nothing and its row count fails.
    pager.load(db.handle(), QStringLiteral("NO_SUCH_SCHEME"), ownRows, 1, staff);
    const QList<QJsonObject> counts = journal(QStringLiteral("外部接口_取记录总数"));
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_EQ(counts.last().value(QStringLiteral("result")).toInt(), -1);
    EXPECT_EQ(pager.totalRows(), 0);
    EXPECT_EQ(pager.pageCount(), 0);
    EXPECT_EQ(rowLabel.text(), QStringLiteral("0/0"));
}
