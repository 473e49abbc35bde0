// Filter schemes, row counts and page-wise list filling on a real server.
#include "CountPlan.h"
#include "EveryRowQuery.h"
#include "HostCore.h"
#include "HostFunctions.h"
#include "KeptTotals.h"
#include "SchemeQuery.h"
#include "ScopedEnv.h"
#include "ScriptedAnswerFile.h"
#include "SqlRunner.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QThread>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using refhost::fromGbk;
using refhost::toGbk;

namespace {

// Queries for the host functions go through here; those given to db.exec and db.scalar stay
// QString.
QByteArray gbk(const QString& text) {
    return toGbk(text);
}

// 45 entries of 1001 (every third one personal) and 5 of 1002, with schemes.
class FilterKit : public testing::Test {
protected:
    // Row i gets the title 标题i and the day i % 28 + 1, so days run from 1 to 28 and then start
    // again. Every third row from 0 on has `事务类型` 1. The expected counts in the tests follow from
    // this numbering, so changing a formula here changes them too.
    void SetUp() override {
        ASSERT_TRUE(db.ok());
        for (int i = 0; i < 50; ++i) {
            const QString staff = i < 45 ? QStringLiteral("1001") : QStringLiteral("1002");
            ASSERT_TRUE(db.exec(
                QStringLiteral("insert into zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,"
                               "`日志标题`,`是否提醒`) values ('%1','2006年12月%2日','08:30','09:00','%3',"
                               "'标题%4','%5')")
                    .arg(staff)
                    .arg(i % 28 + 1)
                    .arg(i % 3 == 0 ? 1 : 0)
                    .arg(i)
                    .arg(i % 2 == 0 ? QStringLiteral("真") : QStringLiteral("假"))));
        }
        // A1 is the only default scheme. A2 has an empty condition and lets every row through. The
        // doubled quotes put single ones into the stored condition.
        ASSERT_TRUE(
            db.exec(QStringLiteral("insert into host_filter_scheme "
                                   "(`所有者`,`职工编号`,`方案编号`,`方案名称`,`条件`,`是否默认`) values "
                                   "('008_001','1001','A1','我的日程','`职工编号`=''1001''',1),"
                                   "('008_001','1001','A2','全部','',0),"
                                   "('008_001','1001','A3','个人事务','`事务类型`=''1''',0)")));
    }

    // Gives the number of rows, or -1 when the query or the scheme is refused; 0 means a valid
    // query that found nothing.
    int count(const QString& sql, const char* scheme) {
        return 外部接口_取记录总数(db.handle(), gbk(sql), scheme);
    }

    // The list is passed as its address in an integer, which is how the host function receives a
    // window. The result is the number of pages, not of rows, and 0 when nothing could be shown.
    int fill(const QString& sql, const char* scheme, int page) {
        return 外部接口_刷新超表(db.handle(), reinterpret_cast<std::intptr_t>(&list), scheme, gbk(sql), 1,
                                 page, "1001");
    }

    // The row's id is kept as user data on the first column, so the order shown can be checked
    // without relying on visible texts.
    QList<int> shownIds() const {
        QList<int> ids;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            ids.append(list.topLevelItem(i)->data(0, Qt::UserRole).toInt());
        return ids;
    }

    // The ids are fetched as one joined text because scalar yields a single value. An empty result
    // splits into one empty piece, which the check below drops. The order by id is the order the
    // pages are expected to show.
    QList<int> idsOf(const QString& sql) {
        QList<int> ids;
        for (const QString& id :
             db.scalar(QStringLiteral("select group_concat(id order by id) from (%1) q").arg(sql)).split(','))
            if (!id.isEmpty())
                ids.append(id.toInt());
        return ids;
    }

    // gtest builds a new fixture for each test, so rows added or changed through one db object are
    // set up again for the next test.
    TestDatabase db;
    QTreeWidget list;
};

// This is also a query that EveryRowQuery accepts as naming every row, so the tests using it and
// those with a where clause cover both sides of that distinction.
const QString kAll = QStringLiteral("select `id` from zg_rc");

} // namespace

// A1 filters by `职工编号` even where the query selects only `id`, so the condition has to reach the
// table's columns and not just the selected ones. The 2 for A3 over 1002 are rows 45 and 48, the
// multiples of three from 45 to 49.
TEST_F(FilterKit, CountAppliesTheSchemeAroundTheQuery) {
    struct Case {
        QString sql;
        const char* scheme;
        int expected;
    };
    const Case cases[] = {
        {kAll, "A1", 45},
        {kAll, "A2", 50},
        {kAll, "A3", 17}, // i % 3 == 0 for i in 0..49
        // The caller's or-terms stay inside its own query: the scheme still limits all of them.
        {QStringLiteral("select `id` from zg_rc where `职工编号`='1002' or `职工编号`='1001'"), "A1", 45},
        {QStringLiteral("select `id`,`职工编号`,`日志标题` from `zg_rc` where `职工编号`='1002'"), "A3", 2},
        // Columns the caller selects do not clash with those the condition names.
        {QStringLiteral("select `id`,`职工编号`,`事务类型` from `zg_rc`"), "A1", 45},
        {QStringLiteral("select `id` from zg_rc where `职工编号`='nobody'"), "A2", 0},
        {kAll + QStringLiteral(";"), "A2", 50},
        {kAll, "NOPE", -1},
        {kAll, "", -1},
        {QStringLiteral("select `id` from no_such_table"), "A2", -1},
        {QStringLiteral("update zg_rc set `日志标题`='x'"), "A2", -1},
        {QString(), "A2", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(count(c.sql, c.scheme), c.expected) << c.sql.toStdString() << " / " << c.scheme;
    // A missing connection and null arguments give -1 like any other refusal.
    EXPECT_EQ(外部接口_取记录总数(0, gbk(kAll), "A1"), -1);
    EXPECT_EQ(外部接口_取记录总数(db.handle(), nullptr, nullptr), -1);
    // Nothing was changed by the refused update.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zg_rc where `日志标题`='x'")),
              QStringLiteral("0"));
}

// With no page size configured a page holds 20 rows, so 45 rows make two full pages and one of 5.
TEST_F(FilterKit, FortyFiveRowsMakeThreePagesOfTwenty) {
    const QList<int> all = idsOf(QStringLiteral("select id from zg_rc where `职工编号`='1001'"));
    ASSERT_EQ(all.size(), 45);
    struct Case {
        int page;
        int firstIndex;
        int rows;
    };
    // Pages out of range show the nearest page.
    const Case cases[] = {{1, 0, 20}, {2, 20, 20}, {3, 40, 5}, {4, 40, 5}, {0, 0, 20}, {-3, 0, 20}};
    for (const Case& c : cases) {
        // The page count stays 3 even when the requested page is out of range; only the rows shown
        // reveal that page 4 became page 3, and that 0 and -3 became page 1.
        EXPECT_EQ(fill(kAll, "A1", c.page), 3) << c.page;
        EXPECT_EQ(shownIds(), all.mid(c.firstIndex, c.rows)) << c.page;
    }
    ASSERT_EQ(list.columnCount(), 7);
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("日程名称"));
    EXPECT_EQ(list.headerItem()->text(6), QStringLiteral("级别"));
}

// Selects of this session since the last reading (the reading is one itself).
class SelectCounter {
public:
    explicit SelectCounter(TestDatabase& db) : db_(db) { since(); }
    qlonglong since() {
        const qlonglong now = db_.scalar(QStringLiteral("select variable_value from "
                                                        "information_schema.session_status where "
                                                        "variable_name = 'COM_SELECT'"))
                                  .toLongLong();
        const qlonglong count = now - readings_ - 1;
        readings_ = now;
        return count;
    }

private:
    TestDatabase& db_;
    qlonglong readings_ = 0;
};

// The pager fills a page and then asks for the count of the same query: the
// fill's own count answers it, once, so a search is counted a single time.
TEST_F(FilterKit, TheCountRightAfterAFillIsTheFillsOwn) {
    SelectCounter counter(db);
    auto selects = [&] { return counter.since(); };
    const QString titled4 = QStringLiteral("select `id` from zg_rc where `日志标题` like '%标题4%'");
    const QString titled1 = QStringLiteral("select `id` from zg_rc where `日志标题` like '%标题1%'");
    // 标题4 and 40..44 are 1001's, 45..49 are 1002's.
    ASSERT_EQ(fill(titled4, "A1", 1), 1);
    selects();
    EXPECT_EQ(count(titled4, "A1"), 6);
    EXPECT_EQ(selects(), 1) << "only the scheme is looked up";
    // Taken once: the next count reads the table again and sees a new row.
    ASSERT_TRUE(
        db.exec(QStringLiteral("insert into zg_rc (`职工编号`,`日志标题`) values ('1001','标题4新')")));
    selects();
    EXPECT_EQ(count(titled4, "A1"), 7);
    EXPECT_EQ(selects(), 2);

    // Another scheme or another query is counted for itself.
    ASSERT_EQ(fill(titled4, "A1", 1), 1);
    EXPECT_EQ(count(titled4, "A2"), 12);
    ASSERT_EQ(fill(titled4, "A1", 1), 1);
    EXPECT_EQ(count(titled1, "A1"), 11);
    EXPECT_EQ(count(titled4, "A1"), 7);

    // A fill that is refused leaves nothing behind for the count to take.
    ASSERT_EQ(fill(titled4, "A1", 1), 1);
    int notAWidget = 0;
    EXPECT_EQ(外部接口_刷新超表(db.handle(), reinterpret_cast<std::intptr_t>(&notAWidget), "A1", gbk(titled4),
                                1, 1, "1001"),
              0);
    ASSERT_TRUE(
        db.exec(QStringLiteral("insert into zg_rc (`职工编号`,`日志标题`) values ('1001','标题4又')")));
    EXPECT_EQ(count(titled4, "A1"), 8);
}

// A page move after the first page takes the total the first page counted, and
// runs one statement fewer; what it shows are still the rows as they are now.
TEST_F(FilterKit, PageMovesTakeTheFirstPagesTotalAndShowTheLatestRows) {
    const QList<int> all = idsOf(QStringLiteral("select id from zg_rc where `职工编号`='1001'"));
    SelectCounter selects(db);
    ASSERT_EQ(fill(kAll, "A1", 1), 3);
    const qlonglong firstPage = selects.since();
    ASSERT_TRUE(db.exec(QStringLiteral("update zg_rc set `日志标题`='改过' where id = %1").arg(all[20])));
    selects.since();
    ASSERT_EQ(fill(kAll, "A1", 2), 3);
    EXPECT_EQ(selects.since(), firstPage - 1) << "no count on a page move";
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("改过"));
    ASSERT_EQ(fill(kAll, "A1", 1), 3);
    EXPECT_EQ(selects.since(), firstPage) << "the first page counts again";
}

// Each row: what comes after page 1 of every row under A1 was filled and 20
// rows of 1001 (one page) were added behind the host's back, and whether page 2
// of the row's search then still takes page 1's total or counts again.
TEST_F(FilterKit, AKeptTotalLastsUntilAWriteThroughTheConnectionANewSearchOrItsAge) {
    const QString titled = QStringLiteral("select `id` from zg_rc where `日志标题` like '标题%'");
    const QString ofFirst = QStringLiteral("select count(*) from zg_rc where `职工编号`='1001'");
    const QString ofTitled =
        QStringLiteral("select count(*) from zg_rc where `职工编号`='1001' and `日志标题` like '标题%'");
    const QString ofEvery = QStringLiteral("select count(*) from zg_rc");
    struct Case {
        const char* what;
        std::function<void()> between;
        QString query;
        const char* scheme;
        QString rowsNow;
        bool kept;
    };
    auto write = [&](const QString& sql, int expected) {
        EXPECT_EQ(外部接口_执行语句(db.handle(), gbk(sql)), expected) << sql.toStdString();
    };
    const Case cases[] = {
        {"nothing", [] {}, kAll, "A1", ofFirst, true},
        {"a statement that failed", [&] { write(QStringLiteral("insert into no_such_table values (1)"), 0); },
         kAll, "A1", ofFirst, true},
        {"an update through the connection",
         [&] { write(QStringLiteral("update zg_rc set `事务类型`='0' where `日志标题`='标题1'"), 1); }, kAll,
         "A1", ofFirst, false},
        {"a transaction rolled back",
         [&] {
             外部接口_开始事务(db.handle(), "zg_rc");
             外部接口_回滚事务(db.handle(), "zg_rc");
         },
         kAll, "A1", ofFirst, false},
        {"a transaction saved",
         [&] {
             外部接口_开始事务(db.handle(), "zg_rc");
             外部接口_保存事务(db.handle(), "zg_rc");
         },
         kAll, "A1", ofFirst, false},
        {"another query", [] {}, titled, "A1", ofTitled, false},
        {"another scheme", [] {}, kAll, "A2", ofEvery, false},
        {"the age limit", [] { QThread::msleep(refhost::KeptTotals::maxAgeMs + 200); }, kAll, "A1", ofFirst,
         false},
    };
    auto pagesOf = [](int rows) { return (rows + 19) / 20; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int counted = pagesOf(db.scalar(ofFirst).toInt());
        ASSERT_EQ(fill(kAll, "A1", 1), counted);
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(
                db.exec(QStringLiteral("insert into zg_rc (`职工编号`,`日志标题`) values ('1001','标题新%1')")
                            .arg(i)));
        c.between();
        const int now = pagesOf(db.scalar(c.rowsNow).toInt());
        ASSERT_NE(now, counted) << "the case tells a kept total from a new count";
        EXPECT_EQ(fill(c.query, c.scheme, 2), c.kept ? counted : now);
        EXPECT_EQ(list.topLevelItemCount(), 20);
    }
}

// Pages past the middle are read from the end: each page shows the rows and the
// order that reading from the start gives, whichever way the pages are walked.
TEST_F(FilterKit, PagesReadFromTheEndHoldTheRowsOfPagesReadFromTheStart) {
    ASSERT_TRUE(db.exec(QStringLiteral("insert into host_config values ('009','每页行数','7')")));
    struct Case {
        QString query;
        const char* scheme;
        QString rows; // the same rows, selected directly
    };
    const Case cases[] = {
        {kAll, "A1", QStringLiteral("select id from zg_rc where `职工编号`='1001'")},
        {kAll, "A2", QStringLiteral("select id from zg_rc")},
        {QStringLiteral("select `id` from zg_rc where `日志日期` like '2006年12月1%'"), "A3",
         QStringLiteral("select id from zg_rc where `日志日期` like '2006年12月1%' and `事务类型`='1'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString() + " / " + c.scheme);
        const QList<int> all = idsOf(c.rows);
        const int pages = int((all.size() + 6) / 7);
        ASSERT_GT(pages, 1);
        QList<int> walk;
        for (int page = 1; page <= pages; ++page)
            walk.append(page);
        for (int page = pages; page >= 1; --page)
            walk.append(page);
        walk.append({pages, 2, pages - 1, pages});
        for (const int page : walk) {
            ASSERT_EQ(fill(c.query, c.scheme, page), pages) << page;
            EXPECT_EQ(shownIds(), all.mid((page - 1) * 7, 7)) << page;
        }
    }
}

// A count whose plan reads a user's many rows whole and looks each one up by id
// goes without the semijoin; one that starts from a few rows (the caller's own
// terms pick them, or the user has few) keeps it. Either way it counts the same rows.
TEST_F(FilterKit, ACountGoesWithoutTheSemijoinOnlyWhereItsPlanReadsTheSchemesRowsWhole) {
    ASSERT_TRUE(
        db.exec(QStringLiteral("insert into zg_rc (`职工编号`,`日志日期`,`日志标题`,`日志内容`) select "
                               "'1001','2006年11月1日',concat('批量',seq),'' from seq_1_to_3000")));
    ASSERT_TRUE(db.exec(QStringLiteral("analyze table zg_rc")));
    const refhost::SqlRunner sql(db.connection(), "test");
    struct Case {
        QString query;
        bool withoutSemijoin;
        QString rows;
    };
    const Case cases[] = {
        {QStringLiteral("select `id`,`日志标题` from zg_rc where `职工编号`='1001'"), true,
         QStringLiteral("select count(*) from zg_rc where `职工编号`='1001'")},
        {QStringLiteral("select `id` from zg_rc where `职工编号`='1001' and `日志标题`='批量17'"), false,
         QStringLiteral("select count(*) from zg_rc where `日志标题`='批量17'")},
        {QStringLiteral("select `id` from zg_rc where `职工编号`='1002'"), false,
         QStringLiteral("select count(*) from zg_rc where `职工编号`='1002' and `职工编号`='1001'")},
    };
    const auto scheme = refhost::SchemeQuery::find(sql, "A1");
    ASSERT_TRUE(scheme);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        const QByteArray count = "SELECT COUNT(*) AS n FROM `zg_rc` z WHERE z.`id` IN (SELECT q.`id` FROM (" +
                                 gbk(c.query) + "\n) q) AND (" + scheme->condition + "\n)";
        const QByteArray sent = refhost::CountPlan::instance().statementFor(sql, count);
        EXPECT_EQ(sent.startsWith("SET STATEMENT optimizer_switch='semijoin=off' FOR "), c.withoutSemijoin);
        EXPECT_TRUE(sent.endsWith(count));
        EXPECT_EQ(refhost::SchemeQuery(sql, gbk(c.query)).count(*scheme), db.scalar(c.rows).toInt());
    }
}

// Row 0 is picked because its values are known from SetUp: day 1 and `事务类型` 1. The third column
// joins the date and the start time, which also appear on their own.
TEST_F(FilterKit, RowsShowReadableTexts) {
    ASSERT_EQ(fill(QStringLiteral("select `id` from zg_rc where `日志标题`='标题0'"), "A2", 1), 1);
    ASSERT_EQ(list.topLevelItemCount(), 1);
    const QTreeWidgetItem* item = list.topLevelItem(0);
    EXPECT_EQ(item->text(0), QStringLiteral("标题0"));
    EXPECT_EQ(item->text(1), QStringLiteral("2006年12月1日"));
    EXPECT_EQ(item->text(2), QStringLiteral("2006年12月1日 08:30"));
    EXPECT_EQ(item->text(3), QStringLiteral("08:30"));
    EXPECT_EQ(item->text(4), QStringLiteral("09:00"));
    // The state is worked out from the time, and an entry of December 2006 has long ended.
    EXPECT_EQ(item->text(5), QStringLiteral("已结束"));
    EXPECT_EQ(item->text(6), QStringLiteral("个人事务"));
}

// An empty result and a refused one look the same to the caller: 0 pages and a cleared list. Rows
// of the previous search must not stay visible under a search that failed.
TEST_F(FilterKit, EmptyResultOrBadInputGivesNoPagesAndAnEmptyList) {
    ASSERT_EQ(fill(kAll, "A1", 1), 3);
    ASSERT_GT(list.topLevelItemCount(), 0);
    struct Case {
        QString sql;
        const char* scheme;
    };
    const Case cases[] = {
        {QStringLiteral("select `id` from zg_rc where `职工编号`='nobody'"), "A1"},
        {kAll, "NOPE"},
        {kAll, ""},
        {QStringLiteral("select broken"), "A1"},
    };
    for (const Case& c : cases) {
        // The list is filled again before each case; otherwise it would already be empty from the
        // case before, and a missing clear would go unnoticed.
        ASSERT_EQ(fill(kAll, "A1", 1), 3);
        EXPECT_EQ(fill(c.sql, c.scheme, 1), 0) << c.sql.toStdString() << " / " << c.scheme;
        EXPECT_EQ(list.topLevelItemCount(), 0) << c.sql.toStdString();
    }
    // A handle that is no list window of this application is refused unread.
    int notAWidget = 0;
    EXPECT_EQ(外部接口_刷新超表(db.handle(), reinterpret_cast<std::intptr_t>(&notAWidget), "A1", gbk(kAll), 1,
                                1, "1001"),
              0);
    EXPECT_EQ(外部接口_刷新超表(db.handle(), 0, "A1", gbk(kAll), 1, 1, "1001"), 0);
}

// The size is read anew for each fill, so a changed setting takes effect at once. Ten rows per
// page turn 45 rows into 5 pages, the last with 5 rows; a value that is no number falls back to 20
// and gives 3 pages again.
TEST_F(FilterKit, PageSizeComesFromTheHostConfiguration) {
    ASSERT_TRUE(db.exec(QStringLiteral("insert into host_config values ('009','每页行数','10')")));
    EXPECT_EQ(fill(kAll, "A1", 5), 5);
    EXPECT_EQ(list.topLevelItemCount(), 5);
    ASSERT_TRUE(db.exec(QStringLiteral("update host_config set `配置值`='kein' where `配置项`='每页行数'")));
    EXPECT_EQ(fill(kAll, "A1", 1), 3);
}

// A default must be marked as such: 1002 has a scheme of their own, yet gets an empty text because
// B1 is not flagged. The staff number with quotes in it is compared as plain data and matches
// nobody.
TEST_F(FilterKit, DefaultSchemeAndSchemeChoice) {
    ASSERT_TRUE(db.exec(QStringLiteral(
        "insert into host_filter_scheme (`所有者`,`职工编号`,`方案编号`,`方案名称`,`条件`,`是否默认`) "
        "values ('008_001','1002','B1','x','',0)")));
    EXPECT_STREQ(外部接口_取默认方案编号(db.handle(), "008_001", "1001"), "A1");
    EXPECT_STREQ(外部接口_取默认方案编号(db.handle(), "008_001", "1002"), "");
    EXPECT_STREQ(外部接口_取默认方案编号(db.handle(), "008_002", "1001"), "");
    EXPECT_STREQ(外部接口_取默认方案编号(db.handle(), "008_001", "1001' or '1'='1"), "");
    EXPECT_STREQ(外部接口_取默认方案编号(0, "008_001", "1001"), "");

    // Each line holds a function name, a tab and the answer, and each call uses up one line. The
    // second answer is empty, so only the third call finds the script exhausted.
    ScriptedAnswerFile answers("外部接口_筛选\tA3\n外部接口_筛选\t\n");
    // Keeps the third call from opening a window that would wait for a user.
    ScopedEnv headless("REFHOST_HEADLESS", "1");
    const QByteArray base = gbk(kAll);
    EXPECT_STREQ(外部接口_筛选(db.handle(), "008_001", "1001", base), "A3");
    EXPECT_STREQ(外部接口_筛选(db.handle(), "008_001", "1001", base), "");
    EXPECT_STREQ(外部接口_筛选(db.handle(), "008_001", "1001", base),
                 ""); // headless, nothing scripted: cancelled
}

// Row 3 gets a title of 30 wide characters and lies on the first page of A1, so the title column
// is the one that wants too much room in the narrow pane.
TEST_F(FilterKit, ColumnsAreSizedToTheirTextsWithinThePane) {
    ASSERT_TRUE(db.exec(QStringLiteral("update zg_rc set `日志标题`='%1' where `日志标题`='标题3'")
                            .arg(QString(30, QChar(0x957f)))));
    // QTreeView makes sizeHintForColumn protected, while the base class has it public, hence the
    // reference to the base.
    const QAbstractItemView& view = list;
    // At the window's design size the pane is about 548 wide: the titles give
    // way, the dates stay whole. A wide pane shows every text whole.
    for (const int paneWidth : {548, 1148}) {
        SCOPED_TRACE(paneWidth);
        list.resize(paneWidth, 300);
        list.show();
        // The list is resized and shown before the fill, because the fill works out the column
        // widths from the pane as it is then.
        ASSERT_EQ(fill(kAll, "A1", 1), 3);
        QApplication::processEvents();
        // The maximum viewport size is taken as if no scroll bar were shown, so the width of the
        // vertical bar is subtracted to get the room the columns really have.
        const int viewport =
            list.maximumViewportSize().width() - list.verticalScrollBar()->sizeHint().width();
        int total = 0;
        for (int column = 0; column < list.columnCount(); ++column)
            total += list.columnWidth(column);
        EXPECT_LE(total, viewport);
        EXPECT_GE(list.columnWidth(1),
                  list.fontMetrics().horizontalAdvance(QStringLiteral("2006年12月28日")));
        // Two truths are compared, so this also demands that the titles are cut at 548. Testing
        // only that the other columns are whole would let a fill pass that overflows or shrinks
        // nothing.
        for (int column = 0; column < list.columnCount(); ++column)
            EXPECT_EQ(list.columnWidth(column) >= view.sizeHintForColumn(column),
                      paneWidth > 1000 || column != 0)
                << column;
        // The last column takes what is left.
        EXPECT_GE(total, viewport - 1);
    }
}

// A list filled while hidden (the query page behind another tab) measures its
// texts only when it is shown, and then comes out as a list shown all along
// comes out of the same fills and sizes: fitted to the pane each fill saw, from
// the rows the fill put in.
TEST_F(FilterKit, AHiddenListIsSizedWhenShownAsAShownListIs) {
    ASSERT_TRUE(db.exec(QStringLiteral("update zg_rc set `日志标题`='%1' where `日志标题`='标题3'")
                            .arg(QString(30, QChar(0x957f)))));
    const QString personal = QStringLiteral("select `id` from zg_rc where `事务类型`='1'");
    const QString none = QStringLiteral("select `id` from zg_rc where `id`<0");
    auto widths = [](const QTreeWidget& tree) {
        QList<int> out;
        for (int column = 0; column < tree.columnCount(); ++column)
            out.append(tree.columnWidth(column));
        return out;
    };
    // Until the views' timers and queued layouts have run.
    auto settle = [] {
        for (int k = 0; k < 10; ++k) {
            QApplication::processEvents();
            QThread::msleep(2);
        }
    };
    auto fillInto = [&](QTreeWidget& tree, const QString& sql) {
        外部接口_刷新超表(db.handle(), reinterpret_cast<std::intptr_t>(&tree), "A2", gbk(sql), 1, 1, "1001");
    };
    struct Step {
        QString sql;   // filled in this order
        int paneWidth; // the list's width at that fill
    };
    struct Case {
        const char* name;
        QList<Step> fills;
        int shownWidth; // the list's width when shown
    };
    const Case cases[] = {
        {"one fill", {{kAll, 548}}, 548},
        {"resized before shown", {{kAll, 548}}, 900},
        {"two fills, the later counts", {{kAll, 1148}, {personal, 548}}, 548},
        {"an empty fill keeps the widths of the rows before", {{personal, 548}, {none, 548}}, 548},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTreeWidget shown;
        shown.setColumnCount(7);
        shown.show();
        QWidget page;
        QTreeWidget hidden(&page);
        hidden.setColumnCount(7);
        hidden.hide();
        page.show();
        QApplication::processEvents();
        const QList<int> unsized = widths(hidden);
        for (const Step& step : c.fills) {
            shown.resize(step.paneWidth, 300);
            fillInto(shown, step.sql);
            hidden.resize(step.paneWidth, 300);
            fillInto(hidden, step.sql);
        }
        if (c.fills.size() == 1) {
            EXPECT_EQ(widths(hidden), unsized) << "nothing measured while hidden";
        }
        shown.resize(c.shownWidth, 300);
        settle();
        hidden.resize(c.shownWidth, 300);
        hidden.show();
        // Before its first paint, as the shown list is once its fill has settled.
        EXPECT_EQ(widths(hidden), widths(shown));
        EXPECT_EQ(hidden.horizontalScrollBar()->isVisible(), shown.horizontalScrollBar()->isVisible());
        settle();
        EXPECT_EQ(widths(hidden), widths(shown));
        EXPECT_EQ(hidden.horizontalScrollBar()->isVisible(), shown.horizontalScrollBar()->isVisible());
        EXPECT_NE(widths(hidden), unsized);
        // Shown: a fill sizes it at once, to the pane it has now.
        hidden.resize(1148, 300);
        shown.resize(1148, 300);
        fillInto(hidden, kAll);
        fillInto(shown, kAll);
        EXPECT_EQ(widths(hidden), widths(shown));
    }
}

// A query is recognised only in its plainest form, since a wrong yes would take a limited query
// for the whole table. Extra white space, closing semicolons, backquotes and the case of the
// keywords do not matter; the table name must match in case, and anything added, even a comment,
// means no.
TEST(EveryRowQuery, OnlyThePlainQueryOfEveryIdIsTakenAsNamingEveryRow) {
    struct Case {
        const char* query;
        bool expected;
    };
    const Case cases[] = {
        {"select `id` from zg_rc", true},
        {"select `id` from zg_rc ", true},
        {"  SELECT id\n FROM `zg_rc`;", true},
        {"select id from zg_rc;;", true},
        {"select `id` from zg_rc where `职工编号`='1001'", false},
        {"select `id` from zg_rc limit 5", false},
        {"select `id` from zg_rc z join zg_rc y using (id)", false},
        {"select `id` from zg_rc -- all", false},
        {"select `id` from zg_rc; delete from zg_rc", false},
        {"select `id`,`日志标题` from zg_rc", false},
        {"select `职工编号` from zg_rc", false},
        {"select `id` from ZG_RC", false},
        {"select `id` from zg_rc2", false},
        {"select `id` from host_filter_scheme", false},
        {"select distinct `id` from zg_rc", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refhost::EveryRowQuery::matches(toGbk(QString::fromUtf8(c.query))), c.expected) << c.query;
    // A gbk byte that reads as a space in Unicode (U+00A0) is not taken for one.
    EXPECT_FALSE(refhost::EveryRowQuery::matches(QByteArray("select `id` from zg_rc\xA0")));
}
