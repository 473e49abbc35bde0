// Search and filter in the real window, listed by the host's filter library.
#include "MainWindowFixture.h"

#include "mainwindow/ScheduleController.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/PictureButton.h"
#include "widgets/ReportListView.h"
#include "widgets/TabControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <schedule/query_list_columns.h>

namespace {

// Checks search, paging and filter from the user's input to the listed rows. The tests store
// entries, rights and page size before the window opens, then type, click or press a key, and read
// the result from the query list and its labels. The journal of host calls shows what the screen
// cannot: how often the list was filled, under which scheme, and which messages came up. Titles
// are sorted on both sides of a comparison, so the order of the rows is not tested, but a title
// that occurs twice must be listed twice.
QStringList sorted(QStringList texts) {
    texts.sort();
    return texts;
}

// Sorted like listedTitles(), so the expected titles may be written in any order.
QStringList texts(std::initializer_list<const char*> raw) {
    QStringList list;
    for (const char* r : raw)
        list << QString::fromUtf8(r);
    return sorted(list);
}

} // namespace

// Sets up two filter schemes for staff number 1001: a default one without a condition, and one
// that lets through only entries whose 事务类型 is 1.
class SearchAndFilter : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        addScheme("S-all", "我的日程", "", true);
        addScheme("S-personal", "个人事务", "`事务类型`='1'", false);
    }

    // The condition stands inside a quoted SQL text, so its own quotes are doubled: `事务类型`='1' is
    // sent as `事务类型`=''1''. The number and the name are inserted as they are and must hold no
    // quote.
    void addScheme(const char* number, const char* name, const char* condition, bool isDefault) {
        db_->exec(
            QStringLiteral("insert into host_filter_scheme (`所有者`,`职工编号`,`方案编号`,`方案名称`,`条件`,"
                           "`是否默认`) values ('008_001','1001','%1','%2','%3',%4)")
                .arg(QString::fromUtf8(number), QString::fromUtf8(name),
                     QString::fromUtf8(condition).replace(QLatin1Char('\''), QLatin1String("''")))
                .arg(isDefault ? 1 : 0));
    }

    // The host's filter choice answers this scheme number next.
    void answerFilterWith(const QString& scheme) {
        // An answer is the name of the host function, a tab and the value it gives back. Without
        // one the filter behaves as if the user had chosen nothing.
        journal_->setAnswers({QStringLiteral("外部接口_筛选\t%1").arg(scheme)});
    }

    void searchFor(const QString& text, bool fuzzy) {
        window()->controls().searchBox->setText(text);
        window()->controls().fuzzyBox->setChecked(fuzzy);
        QTest::mouseClick(window()->controls().searchButton, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Column 0 holds the title. Only the page shown is read, so a result of several pages gives
    // just its current part.
    QStringList listedTitles() const {
        QStringList titles;
        for (int i = 0; i < window()->controls().queryList->itemCount(); ++i)
            titles << window()->controls().queryList->itemText(i, 0);
        return sorted(titles);
    }

    // The scheme of every list filling since the journal was cleared.
    QStringList schemesOfListFillings() const {
        QStringList schemes;
        // Page moves fill the list through the same host function as searches, so they are counted
        // here too.
        for (const QStringList& args : journalCalls(QStringLiteral("外部接口_刷新超表")))
            schemes << args.value(2);
        return schemes;
    }

    QList<QStringList> messages() const {
        QList<QStringList> shown;
        // The first argument is dropped; what remains is the message number and the text that goes
        // with it.
        for (const QStringList& args : journalCalls(QStringLiteral("外部接口_信息框")))
            shown << args.mid(1);
        return shown;
    }
};

TEST_F(SearchAndFilter, EachShapeFindsWhatWasTyped) {
    addEntry(QStringLiteral("2006年12月8日"), QStringLiteral("周会"), QStringLiteral("08:00"),
             QStringLiteral("09:00"), QStringLiteral("讨论预算"));
    // The text goes into the SQL as written, so the doubled quote here and the doubled backslash
    // of C:\\docs below are escapes. The stored titles are it's done and C:\docs.
    addEntry(QStringLiteral("2006年12月8日"), QStringLiteral("it''s done"));
    addEntry(QStringLiteral("2006年12月20日"), QStringLiteral("年终总结"));
    addEntry(QStringLiteral("2006年11月30日"), QStringLiteral("周会"));
    addEntry(QStringLiteral("2007年1月5日"), QStringLiteral(" "));
    addEntry(QStringLiteral("2006年12月28日"), QStringLiteral("C:\\\\docs"));
    // This entry belongs to staff number 2002 and not to the user, so it must never be listed: an
    // empty search finds six of the seven entries.
    addEntry(QStringLiteral("2006年12月8日"), QStringLiteral("周会"), QStringLiteral("08:00"),
             QStringLiteral("09:00"), QStringLiteral("-"), QStringLiteral("假"), QStringLiteral("假"),
             QStringLiteral("0"), QStringLiteral("2002"));
    openWindow();

    struct Case {
        const char* typed;
        bool fuzzy;
        QStringList found;
    };
    // A fuzzy search finds the text anywhere, an exact one only as the whole value, and both look
    // at the title, the date text and the content. 周 alone therefore finds nothing exactly but two
    // entries when fuzzy, while 讨论预算 is found through its content. An empty text lists everything
    // either way.
    const Case cases[] = {
        {"", true, texts({"周会", "it's done", "年终总结", "周会", " ", "C:\\docs"})},
        {"", false, texts({"周会", "it's done", "年终总结", "周会", " ", "C:\\docs"})},
        // One space is a search text: the title that is one space, or holds one.
        {" ", false, texts({" "})},
        {" ", true, texts({" ", "it's done"})},
        {"2006年12月", true, texts({"周会", "it's done", "年终总结", "C:\\docs"})},
        {"2006年12月8日", false, texts({"周会", "it's done"})},
        {"周", false, {}},
        {"周", true, texts({"周会", "周会"})},
        {"讨论预算", false, texts({"周会"})},
        {"'", true, texts({"it's done"})},
        {"it's done", false, texts({"it's done"})},
        {"C:\\docs", true, texts({"C:\\docs"})},
        {"C:\\docs", false, texts({"C:\\docs"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fuzzy ? "fuzzy [" : "exact [") + c.typed + "]");
        // Each case starts from another page, so finding page 3 in front proves that this search
        // brought it there.
        window()->setCurrentPage(0);
        searchFor(QString::fromUtf8(c.typed), c.fuzzy);
        EXPECT_EQ(listedTitles(), c.found);
        EXPECT_EQ(window()->controls().tabControl->currentPage(), 3);
        // All results fit on one page, so both numbers of the label are the same: 6/6 for six
        // rows, 0/0 for none.
        const QString rows = QString::number(c.found.size());
        EXPECT_EQ(window()->controls().rowLabel->text(),
                  c.found.isEmpty() ? QStringLiteral("0/0") : rows + '/' + rows);
    }
}

TEST_F(SearchAndFilter, ResultIsPagedWithItsCount) {
    // Five of the six entries match, and at two rows a page they make three pages, the last with 5
    // - 2 * 2 = 1 row.
    setConfiguration(QStringLiteral("每页行数"), QStringLiteral("2"));
    for (int d = 1; d <= 5; ++d)
        addEntry(QStringLiteral("2006年12月%1日").arg(d), QStringLiteral("例会%1").arg(d));
    addEntry(QStringLiteral("2006年12月9日"), QStringLiteral("其他"));
    openWindow();
    clearJournal();
    searchFor(QStringLiteral("例会"), true);
    // Counted at the load: rows on the page out of all rows.
    EXPECT_EQ(window()->controls().pageLabel->text(), QStringLiteral("1/3"));
    EXPECT_EQ(window()->controls().rowLabel->text(), QStringLiteral("2/5"));
    const QList<QStringList> fills = journalCalls(QStringLiteral("外部接口_刷新超表"));
    // One filling brings both the rows and their count; the list is not loaded a second time for
    // the total.
    ASSERT_EQ(fills.size(), 1);
    EXPECT_EQ(fills[0].value(4), QStringLiteral("1")); // count flag
    EXPECT_EQ(fills[0].value(5), QStringLiteral("1")); // page
    QTest::mouseClick(window()->controls().nextButton, Qt::LeftButton);
    EXPECT_EQ(window()->controls().pageLabel->text(), QStringLiteral("2/3"));
    QTest::mouseClick(window()->controls().lastButton, Qt::LeftButton);
    EXPECT_EQ(window()->controls().pageLabel->text(), QStringLiteral("3/3"));
    // The first number is the rows on this page, the second stays the total of the search.
    EXPECT_EQ(window()->controls().rowLabel->text(), QStringLiteral("1/5"));
    EXPECT_EQ(listedTitles(), texts({"例会5"}));
}

TEST_F(SearchAndFilter, EnterSearchesAndOtherKeysDoNot) {
    addEntry(QStringLiteral("2006年12月8日"), QStringLiteral("周会"));
    openWindow();
    clearJournal();
    window()->controls().fuzzyBox->setChecked(true);
    QTest::keyClicks(window()->controls().searchBox, QStringLiteral("zh"));
    window()->controls().searchBox->setText(QStringLiteral("周"));
    // Sent to the box directly, so they reach it even after Tab has moved the focus. Escape is
    // among them because it closes an ordinary dialog; here the window must stay.
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Backspace})
        QTest::keyClick(window()->controls().searchBox, key);
    QApplication::processEvents();
    EXPECT_TRUE(journalCalls(QStringLiteral("外部接口_刷新超表")).isEmpty());
    EXPECT_TRUE(window()->isVisible());

    // Set again because the keys above have edited the text.
    window()->controls().searchBox->setText(QStringLiteral("周"));
    QTest::keyClick(window()->controls().searchBox, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(listedTitles(), texts({"周会"}));
    EXPECT_EQ(window()->controls().tabControl->currentPage(), 3);
    // Exactly one filling: the key must not start the search a second time by way of a button.
    EXPECT_EQ(journalCalls(QStringLiteral("外部接口_刷新超表")).size(), 1);
    // Enter neither closes the window nor presses a button of it.
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(SearchAndFilter, MissingRightsAreRefused) {
    setPermissions(QStringLiteral("01,04"));
    openWindow();
    clearJournal();
    window()->controls().searchBox->setText(QStringLiteral("周"));
    // Key_Enter is the key of the number pad; the test above used Key_Return, and both must lead
    // to the search.
    QTest::keyClick(window()->controls().searchBox, Qt::Key_Enter);
    EXPECT_EQ(messages(), QList<QStringList>({{QStringLiteral("001_1000_00057"), QString()}}));
    // The set-up disabled the filter button; the operation itself refuses too.
    EXPECT_FALSE(window()->controls().filterButton->isEnabled());
    // Called on the controller, because the disabled button would swallow a click and the
    // operation's own check would not be reached.
    controller().filter();
    // The journal still holds the message of the refused search, so the refused filter makes two.
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().value(1), QStringList({QStringLiteral("001_1000_00057"), QString()}));
    EXPECT_TRUE(journalCalls(QStringLiteral("外部接口_刷新超表")).isEmpty());
    EXPECT_TRUE(journalCalls(QStringLiteral("外部接口_筛选")).isEmpty());
    EXPECT_EQ(window()->controls().tabControl->currentPage(), 0);
}

TEST_F(SearchAndFilter, FilterWithoutAChoiceChangesNothing) {
    openWindow();
    // The scheme marked as default is in force as soon as the window is open, before any search.
    ASSERT_EQ(controller().filterScheme(), QStringLiteral("S-all"));
    clearJournal();
    // No answer was prepared, so the host is asked but gives no scheme back.
    QTest::mouseClick(window()->controls().filterButton, Qt::LeftButton);
    const QList<QStringList> asked = journalCalls(QStringLiteral("外部接口_筛选"));
    ASSERT_EQ(asked.size(), 1);
    // The arguments are the owner and the staff number under which the schemes are stored.
    EXPECT_EQ(asked[0].mid(1, 2), QStringList({QStringLiteral("008_001"), QStringLiteral("1001")}));
    // The base of the choice: all of the user's entries.
    EXPECT_EQ(asked[0].value(3),
              QStringLiteral("select `id`,`职工编号`,`日志日期`,`开始时间`,`结束时间`,`是否提醒`,"
                             "`事务类型`,`是否关注`,`日志标题`,`日志内容` from `zg_rc` where "
                             "`职工编号`='1001'"));
    EXPECT_EQ(controller().filterScheme(), QStringLiteral("S-all"));
    // Without a choice there is no new search: the list is not filled, and the page in front
    // stays.
    EXPECT_TRUE(journalCalls(QStringLiteral("外部接口_刷新超表")).isEmpty());
    EXPECT_EQ(window()->controls().tabControl->currentPage(), 0);
}

TEST_F(SearchAndFilter, ChosenSchemeRulesTheNextSearchesAndPaging) {
    setConfiguration(QStringLiteral("每页行数"), QStringLiteral("2"));
    for (int d = 1; d <= 3; ++d) {
        addEntry(QStringLiteral("2006年12月%1日").arg(d), QStringLiteral("工作%1").arg(d));
        // The eighth argument sets 事务类型 to 1, so the second scheme lets through the three 私事
        // entries and none of the 工作 ones.
        addEntry(QStringLiteral("2006年12月%1日").arg(d), QStringLiteral("私事%1").arg(d),
                 QStringLiteral("10:00"), QStringLiteral("11:00"), QStringLiteral("-"), QStringLiteral("假"),
                 QStringLiteral("假"), QStringLiteral("1"));
    }
    openWindow();
    // Only typed, not searched for, so the filter below is the first to use this text.
    window()->controls().searchBox->setText(QStringLiteral("2006年12月"));
    window()->controls().fuzzyBox->setChecked(true);
    clearJournal();
    // The answer has to be ready before the click, as the host is asked while the click is
    // handled.
    answerFilterWith(QStringLiteral("S-personal"));
    QTest::mouseClick(window()->controls().filterButton, Qt::LeftButton);
    EXPECT_EQ(controller().filterScheme(), QStringLiteral("S-personal"));
    // The search ran at once with the text in the box, under the new scheme.
    EXPECT_EQ(window()->controls().tabControl->currentPage(), 3);
    // All six entries match the text, but only three pass the scheme; two of them fit on the page.
    EXPECT_EQ(window()->controls().rowLabel->text(), QStringLiteral("2/3"));
    EXPECT_EQ(listedTitles(), texts({"私事1", "私事2"}));
    QTest::mouseClick(window()->controls().nextButton, Qt::LeftButton);
    EXPECT_EQ(listedTitles(), texts({"私事3"}));
    searchFor(QStringLiteral("工作"), true);
    // The title exists three times, but outside the chosen scheme, which stays in force for
    // searches made later.
    EXPECT_TRUE(listedTitles().isEmpty());
    searchFor(QString(), true);
    EXPECT_EQ(listedTitles(), texts({"私事1", "私事2"}));
    // The four fillings are the search started by the filter, the page move and the two searches
    // after it, all under the chosen scheme.
    EXPECT_EQ(schemesOfListFillings(), QStringList(4, QStringLiteral("S-personal")));
}

TEST_F(SearchAndFilter, TheListKeepsTheColumnsOfItsTableThroughTheHostsFilling) {
    // 09:10 lies between the entry's start at 09:00 and its end at 09:30, which is why the row
    // below reads 进行中.
    setServerTime(QStringLiteral("2006-12-05 09:10:00"));
    addEntry(QStringLiteral("2006年12月5日"), QStringLiteral("例会"), QStringLiteral("09:00"),
             QStringLiteral("09:30"));
    openWindow();
    ReportListView* list = window()->controls().queryList;
    const auto headings = [list] {
        QStringList titles;
        for (int c = 0; c < list->columnCount(); ++c)
            titles << list->columnTitle(c);
        return titles;
    };
    // The expected headings come from the table of columns in the shared header, so a column added
    // there is expected here without a change.
    QStringList titles;
    for (const ScheduleListColumn& column : scheduleQueryListColumns)
        titles << QString::fromUtf8(column.title);
    EXPECT_EQ(headings(), titles);

    searchFor(QStringLiteral("例会"), false);
    // Compared again because the host's library fills the list and must leave the headings as they
    // were.
    EXPECT_EQ(headings(), titles);
    ASSERT_EQ(list->itemCount(), 1);
    QStringList shown;
    for (int c = 0; c < list->columnCount(); ++c)
        shown << list->itemText(0, c);
    QStringList wanted;
    // One text for each column in the order of the table; the last one is the wording for the type
    // an entry has by default.
    for (const char* text : {"例会", "2006年12月5日", "不提醒", "09:00", "09:30", "进行中", "工作事务"})
        wanted << QString::fromUtf8(text);
    EXPECT_EQ(shown, wanted);
}
