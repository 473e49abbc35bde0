/*
 * Stores entries through the real dialog and checks what reaches the database, the host and the
 * main window. A typical test opens the window, clears the journal and hands openNew or openChange
 * a step that fills the dialog and clicks store. The step runs while that call is still blocked,
 * so what it sees of the open dialog is copied into locals and checked afterwards. Rows are read
 * back as hex where exact bytes matter. The order of host calls also tells the outcome: a store
 * that worked sends its message before its log, a refused statement is logged before its message.
 */
#include "AddressSpaceCap.h"
#include "EntryFixture.h"
#include "HostCore.h"

#include "data/ViewPassword.h"
#include "entry/EntryDialogNames.h"
#include "entry/PasswordDialogNames.h"
#include "entry/internal/EntryDialog.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/GbkPlainTextEdit.h"
#include "widgets/ReportListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QTest>
#include <QToolTip>
#include <mysql.h>

using EntryStoreTest = EntryFixture;

namespace {

// Also the day a new entry gets here when a step leaves the date alone, as the expected rows and
// logs show.
const QString dec28 = QStringLiteral("2006年12月28日");

// The title is cleared first because type() adds to what is there: typing 改 onto 机密 gives 机密改. The
// content is set in one go, which also replaces the old text and spares tens of thousands of key
// strokes in the long cases.
void fill(QWidget* d, const QString& title, const QString& content) {
    ModalSteps::child<ByteLimitedLineEdit>(d, EntryDialogNames::titleBox)->clear();
    ModalSteps::type(d, EntryDialogNames::titleBox, title);
    ModalSteps::child<GbkPlainTextEdit>(d, EntryDialogNames::contentBox)->setPlainText(content);
}

// In the hour and minute lists the position equals the value: hour 9 with minute 1 is stored as
// 09:01.
void choose(QWidget* d, const char* list, int position) {
    ModalSteps::child<QComboBox>(d, list)->setCurrentIndex(position);
}

// Builds the expected log record of an insert by staff member 1001 with kind 0. The password is
// written as '' whether or not the entry has one, since the log must not show it. The texts go in
// unescaped, so this suits plain texts.
QString insertLog(const QString& title, const QString& content, const QString& start, const QString& end,
                  const QString& remind, const QString& followed) {
    return QStringLiteral(
               "00001|zg_rc|insert into zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,"
               "`日志标题`,`日志内容`,`是否提醒`,`是否关注`,`查看密码`) values ('1001','2006年12月28日','") +
           start + QStringLiteral("','") + end + QStringLiteral("','0','") + title + QStringLiteral("','") +
           content + QStringLiteral("','") + remind + QStringLiteral("','") + followed +
           QStringLiteral("','')");
}

} // namespace

TEST_F(EntryStoreTest, NewEntryStoredAndTheViewsRefreshed) {
    openWindow();
    ReportListView* list = window()->controls().queryList;
    // A leftover search result, put there so that the empty list at the end proves the store
    // cleared it.
    list->addItem({QStringLiteral("旧结果")}, 42);
    clearJournal();
    bool stillOpen = true;
    openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                  fill(d, QStringLiteral("晨会"), QStringLiteral("三楼"));
                  ModalSteps::click(d, EntryDialogNames::followCheck);
                  ModalSteps::click(d, EntryDialogNames::passwordCheck);
                  ModalSteps::type(d, EntryDialogNames::passwordBox, QStringLiteral("Sekret9"));
                  ModalSteps::type(d, EntryDialogNames::confirmationBox, QStringLiteral("Sekret9"));
                  ModalSteps::click(d, EntryDialogNames::storeButton);
                  // Read inside the step, while the dialog certainly exists; a store that worked
                  // has already hidden it by the time click() returns.
                  stillOpen = d->isVisible();
              }}});
    EXPECT_FALSE(stillOpen);
    const int id = idOf(QStringLiteral("晨会"));
    ASSERT_GT(id, 0);
    // One string covers the whole row. The times 08:00 and 17:00 and the reminder are the dialog's
    // own defaults, as the step sets none of them. concat_ws skips a NULL column, so one would
    // shorten the string and fail the comparison.
    EXPECT_EQ(db_->scalar(QStringLiteral(
                              "select concat_ws('|',`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,"
                              "`日志内容`,`是否提醒`,`是否关注`) from zg_rc where id=%1")
                              .arg(id)),
              QStringLiteral("1001|2006年12月28日|08:00|17:00|0|三楼|真|真"));
    const QString stored = db_->scalar(QStringLiteral("select `查看密码` from zg_rc where id=%1").arg(id));
    EXPECT_TRUE(isViewPasswordHash(stored));
    EXPECT_TRUE(verifyViewPassword(QStringLiteral("Sekret9"), stored));

    // Message before log; the log shows the password empty, and the typed
    // password reaches no host call at all.
    EXPECT_EQ(messagesAndLogCodes(),
              (QStringList{QStringLiteral("001_1000_00020"), QStringLiteral("00001")}));
    EXPECT_EQ(logs(),
              QStringList{insertLog(QStringLiteral("晨会"), QStringLiteral("三楼"), QStringLiteral("08:00"),
                                    QStringLiteral("17:00"), QStringLiteral("真"), QStringLiteral("真"))});
    EXPECT_FALSE(journalText().contains(QStringLiteral("Sekret9")));

    // The operations and handlers, in order.
    const QStringList t = traces();
    const QStringList wanted = {QStringLiteral("008_2004_001"), QStringLiteral("008_1003_002"),
                                QStringLiteral("008_2004_003"), QStringLiteral("008_1003_007"),
                                QStringLiteral("008_1003_004"), QStringLiteral("008_1001_007"),
                                QStringLiteral("008_1001_011"), QStringLiteral("008_1003_007")};
    // Looks for the wanted ids as a subsequence, so other traces may stand between them. The
    // search resumes at the last match, not after it, which works because no two neighbours in the
    // list are equal; 008_1003_007 therefore has to occur twice. After a miss, from is -1, which
    // Qt takes as the last element, so the first reported miss is the one to read.
    qsizetype from = 0;
    for (const QString& w : wanted) {
        from = t.indexOf(w, from);
        EXPECT_GE(from, 0) << w.toStdString();
    }

    // The date view, the followed list and the emptied query list.
    EXPECT_EQ(window()->controls().dateGrid->cellText(0, 1), QStringLiteral("日程名称：晨会"));
    EXPECT_EQ(window()->controls().dateGrid->cellText(1, 0), QString::number(id));
    ASSERT_EQ(window()->controls().followedList->itemCount(), 1);
    EXPECT_EQ(window()->controls().followedList->itemValue(0), id);
    EXPECT_EQ(list->itemCount(), 0);
}

// Takes one dialog through five clicks on store, four refused and the last accepted. The messages
// also show the order of the checks: at the first click the title and content are empty too, yet
// the space in the password is told, and at the second the content is still empty, yet the unequal
// passwords are told.
TEST_F(EntryStoreTest, EachFailedCheckKeepsTheDialog) {
    openWindow();
    clearJournal();
    QStringList focusAfter;
    QString titleKept;
    openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                  // Notes the name of the focused box; with nothing focused it notes an empty
                  // name, so the later comparison fails instead of the test crashing.
                  auto focus = [&] {
                      QWidget* w = QApplication::focusWidget();
                      focusAfter << (w ? w->objectName() : QString());
                  };
                  auto* password = ModalSteps::child<ByteLimitedLineEdit>(d, EntryDialogNames::passwordBox);
                  auto* confirmation =
                      ModalSteps::child<ByteLimitedLineEdit>(d, EntryDialogNames::confirmationBox);
                  ModalSteps::click(d, EntryDialogNames::passwordCheck);
                  ModalSteps::type(d, EntryDialogNames::passwordBox, QStringLiteral("a b"));
                  ModalSteps::type(d, EntryDialogNames::confirmationBox, QStringLiteral("a b"));
                  ModalSteps::click(d, EntryDialogNames::storeButton);
                  // Replaces the text, where type() would add to "a b". The two differ in case
                  // alone, so this also shows that the comparison is case-sensitive.
                  password->setText(QStringLiteral("Ab"));
                  confirmation->setText(QStringLiteral("ab"));
                  ModalSteps::type(d, EntryDialogNames::titleBox, QStringLiteral("标题"));
                  ModalSteps::click(d, EntryDialogNames::storeButton);
                  // Taken straight after the refusal, before another box is touched: unequal
                  // passwords send the user back to the password box, not to the confirmation.
                  focus();
                  confirmation->setText(QStringLiteral("Ab"));
                  ModalSteps::click(d, EntryDialogNames::storeButton); // content still empty
                  ModalSteps::child<GbkPlainTextEdit>(d, EntryDialogNames::contentBox)
                      ->setPlainText(QStringLiteral("内容"));
                  // From here the texts and passwords pass, so the times alone decide: 09:00 to
                  // 09:00 is refused, and 09:00 to 09:01 is the shortest span that the lists can
                  // express.
                  choose(d, EntryDialogNames::startHourList, 9);
                  choose(d, EntryDialogNames::startMinuteList, 0);
                  choose(d, EntryDialogNames::endHourList, 9);
                  choose(d, EntryDialogNames::endMinuteList, 0);
                  ModalSteps::click(d, EntryDialogNames::storeButton); // end equal to start
                  titleKept = ModalSteps::child<ByteLimitedLineEdit>(d, EntryDialogNames::titleBox)->text();
                  EXPECT_TRUE(d->isVisible());
                  choose(d, EntryDialogNames::endMinuteList, 1);
                  ModalSteps::click(d, EntryDialogNames::storeButton); // one minute later: stored
              }}});
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("001_1000_00060|日程密码，密码不能包含空格。"),
                                       QStringLiteral("001_008_00009|"),
                                       QStringLiteral("001_1000_00060|日程标题或日程内容。"),
                                       QStringLiteral("001_1000_00060|结束时间必须大于开始时间。"),
                                       QStringLiteral("001_1000_00020|")}));
    EXPECT_EQ(focusAfter, QStringList{EntryDialogNames::passwordBox});
    EXPECT_EQ(titleKept, QStringLiteral("标题"));
    EXPECT_EQ(db_->scalar(QStringLiteral("select concat(`开始时间`,'-',`结束时间`) from zg_rc")),
              QStringLiteral("09:00-09:01"));
    // One row after five clicks: the four refusals stored nothing.
    EXPECT_EQ(db_->scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("1"));
}

// Lets the server itself refuse the statement, then retries from the same dialog. The insert and
// the update differ in their log and message ids, and a change also reads its entry again, so both
// run through one table of cases.
TEST_F(EntryStoreTest, RejectedStatementKeepsTheInputAndCanBeRetried) {
    addEntry(dec28, QStringLiteral("原来"));
    const int id = idOf(QStringLiteral("原来"));
    openWindow();
    struct Case {
        const char* purpose;
        const char* trigger;
        bool change;
        const char* failedLog;
        const char* failedMessage;
        const char* doneMessage;
    } cases[] = {
        {"insert", "before insert", false, "00002", "001_1000_00021", "001_1000_00020"},
        {"update", "before update", true, "00004", "001_1000_00023", "001_1000_00022"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purpose);
        // SQLSTATE 45000 is the state for user-defined errors; MySQL reports it as error 1644 with
        // this text, and both have to turn up in the message below.
        ASSERT_TRUE(db_->exec(QStringLiteral("create trigger refuse %1 on zg_rc for each row "
                                             "signal sqlstate '45000' set message_text='refused'")
                                  .arg(QString::fromLatin1(c.trigger))));
        clearJournal();
        QString kept;
        bool openAfterFailure = false;
        bool openAfterRetry = true;
        auto steps = QList<ModalSteps::Step>{
            {c.change ? QStringLiteral("修改日程") : QStringLiteral("新建日程"), [&](QWidget* d) {
                 fill(d, QStringLiteral("新标题"), QStringLiteral("新内容\r\n第二行"));
                 ModalSteps::click(d, EntryDialogNames::storeButton);
                 openAfterFailure = d->isVisible();
                 kept = ModalSteps::child<ByteLimitedLineEdit>(d, EntryDialogNames::titleBox)->text() +
                        QLatin1Char('|') +
                        ModalSteps::child<GbkPlainTextEdit>(d, EntryDialogNames::contentBox)->toPlainText();
                 // Dropped while the dialog is still open, so that the second click sends the same
                 // input to a server that now accepts it.
                 db_->exec(QStringLiteral("drop trigger refuse"));
                 ModalSteps::click(d, EntryDialogNames::storeButton);
                 openAfterRetry = d->isVisible();
             }}};
        if (c.change)
            openChange(id, steps);
        else
            openNew(steps);
        EXPECT_TRUE(openAfterFailure);
        EXPECT_FALSE(openAfterRetry);
        // The box hands its line break back as a bare \n, although \r\n was put in; the row
        // checked at the end holds \r\n again.
        EXPECT_EQ(kept, QStringLiteral("新标题|新内容\n第二行"));
        // A change reads its entry again before each store.
        const QStringList reread = c.change ? QStringList{QStringLiteral("00007")} : QStringList();
        const QStringList failed{QString::fromLatin1(c.failedLog), QString::fromLatin1(c.failedMessage)};
        // For a change the full sequence is 00007 for opening, 00007 and then 00004 with message
        // 00023 for the refused store, and 00007 with message 00022 and then 00003 for the retry.
        // An insert has no 00007 at all.
        const QStringList done{QString::fromLatin1(c.doneMessage),
                               QString::fromLatin1(c.change ? "00003" : "00001")};
        EXPECT_EQ(messagesAndLogCodes(), reread + reread + failed + reread + done);
        EXPECT_EQ(messages().value(0),
                  QString::fromLatin1(c.failedMessage) +
                      QStringLiteral("|执行SQL语句失败。\n数据库返回的错误：refused（错误号 1644）"));
        // Normally gone already; dropped again in case the step stopped early, because a trigger
        // left behind would make the next case's "create trigger" fail.
        db_->exec(QStringLiteral("drop trigger if exists refuse"));
    }
    // Two rows: the one inserted by the first case and the one renamed by the second.
    EXPECT_EQ(db_->scalar(QStringLiteral("select count(*) from zg_rc where `日志标题`='新标题'")),
              QStringLiteral("2"));
    EXPECT_EQ(db_->scalar(QStringLiteral("select `日志内容` from zg_rc where id=%1").arg(id)),
              QStringLiteral("新内容\r\n第二行"));
}

TEST_F(EntryStoreTest, HostileTextsStoredAndReadBackExactly) {
    openWindow();
    // Quotes, backslashes, wildcards and GBK characters whose trail byte is 0x5C.
    const QString title = QStringLiteral("a'b\\c\"%_誠嘰乗\\'");
    QString content = QStringLiteral("行一'\\\r\n行二%_誠\r\n");
    // Starts at 13 characters and grows by 10 to 60,003. Five of them take two bytes, which makes
    // 60,008 bytes, still under the column's 65,535.
    while (content.size() < 60000)
        content += QStringLiteral("abcdefghij");
    openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                  fill(d, title, content);
                  ModalSteps::click(d, EntryDialogNames::storeButton);
              }}});
    // No other row was added, so the highest id is the new entry's.
    const int id = db_->scalar(QStringLiteral("select max(id) from zg_rc")).toInt();
    ASSERT_GT(id, 0);
    // Compared as bytes, so that a conversion on the way back cannot hide a wrongly stored
    // character.
    EXPECT_EQ(storedHex(id, QStringLiteral("日志标题")), gbkHex(title));
    EXPECT_EQ(storedHex(id, QStringLiteral("日志内容")), gbkHex(content));

    // Read back into the dialog and stored again unchanged.
    QString shownTitle;
    // The second store catches escaping that leaks into the data: a backslash added or lost on the
    // round trip would change the hex, even if the first store was right.
    openChange(id, {{QStringLiteral("修改日程"), [&](QWidget* d) {
                         shownTitle =
                             ModalSteps::child<ByteLimitedLineEdit>(d, EntryDialogNames::titleBox)->text();
                         ModalSteps::click(d, EntryDialogNames::storeButton);
                     }}});
    EXPECT_EQ(shownTitle, title);
    EXPECT_EQ(storedHex(id, QStringLiteral("日志标题")), gbkHex(title));
    EXPECT_EQ(storedHex(id, QStringLiteral("日志内容")), gbkHex(content));

    // More than the column holds: the user is told which text is too long, nothing stored in part.
    clearJournal();
    const QString tooLong(70000, QLatin1Char('x'));
    bool open = false;
    openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                  fill(d, QStringLiteral("太长"), tooLong);
                  ModalSteps::click(d, EntryDialogNames::storeButton);
                  open = d->isVisible();
                  // The refused store leaves the dialog open, and openNew returns once it is
                  // closed.
                  d->close();
              }}});
    EXPECT_TRUE(open);
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "001_1000_00021|“日程内容”的文字太长，最多可以保存 65535 个字节。")});
    EXPECT_EQ(db_->scalar(QStringLiteral("select count(*) from zg_rc where `日志标题`='太长'")),
              QStringLiteral("0"));
}

// Follows a protected entry through the outcomes for its password: kept, replaced and removed. An
// unprotected entry is changed in between to show that nothing carries over from one dialog to the
// next.
TEST_F(EntryStoreTest, ChangeKeepsOrReplacesThePassword) {
    const int id = addProtected(QStringLiteral("机密"), QStringLiteral("Ab1"));
    addEntry(dec28, QStringLiteral("公开"));
    const int open = idOf(QStringLiteral("公开"));
    // The stored hash as text. Keeping the password means that this very value stays, not that the
    // same password is hashed anew.
    const QString before = db_->scalar(QStringLiteral("select `查看密码` from zg_rc where id=%1").arg(id));
    openWindow();
    // Answers the prompt that comes up before a protected entry opens, so it stands first in the
    // list of steps. It is used for both changes made while the password is still Ab1.
    auto unlock = ModalSteps::Step{QStringLiteral("请输入查看密码"), [](QWidget* prompt) {
                                       ModalSteps::type(prompt, PasswordDialogNames::passwordBox,
                                                        QStringLiteral("Ab1"));
                                       ModalSteps::click(prompt, PasswordDialogNames::confirmButton);
                                   }};

    // Boxes left empty with 需要密码 ticked: the password stays as stored.
    openChange(id, {unlock, {QStringLiteral("修改日程"), [](QWidget* d) {
                                 ModalSteps::type(d, EntryDialogNames::titleBox, QStringLiteral("改"));
                                 ModalSteps::click(d, EntryDialogNames::storeButton);
                             }}});
    EXPECT_EQ(db_->scalar(QStringLiteral("select `查看密码` from zg_rc where id=%1").arg(id)), before);
    EXPECT_EQ(db_->scalar(QStringLiteral("select `日志标题` from zg_rc where id=%1").arg(id)),
              QStringLiteral("机密改"));

    // The next entry opened never inherits that password.
    openChange(open, {{QStringLiteral("修改日程"), [](QWidget* d) {
                           ModalSteps::click(d, EntryDialogNames::passwordCheck);
                           ModalSteps::click(d, EntryDialogNames::storeButton);
                       }}});
    EXPECT_EQ(db_->scalar(QStringLiteral("select `查看密码` from zg_rc where id=%1").arg(open)), QString());

    // 重填 in change mode still updates the same entry; a new password replaces the old.
    openChange(id, {unlock, {QStringLiteral("修改日程"), [](QWidget* d) {
                                 ModalSteps::click(d, EntryDialogNames::resetButton);
                                 fill(d, QStringLiteral("重写"), QStringLiteral("全新"));
                                 ModalSteps::type(d, EntryDialogNames::passwordBox, QStringLiteral("New2"));
                                 ModalSteps::type(d, EntryDialogNames::confirmationBox,
                                                  QStringLiteral("New2"));
                                 ModalSteps::click(d, EntryDialogNames::storeButton);
                             }}});
    const QString after = db_->scalar(QStringLiteral("select `查看密码` from zg_rc where id=%1").arg(id));
    EXPECT_TRUE(verifyViewPassword(QStringLiteral("New2"), after));
    EXPECT_EQ(db_->scalar(QStringLiteral("select `日志标题` from zg_rc where id=%1").arg(id)),
              QStringLiteral("重写"));
    // Still two rows: had 重填 dropped the id of the entry being changed, the store could have added
    // a third.
    EXPECT_EQ(db_->scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("2"));

    // Unticked and empty: the password is removed.
    openChange(id, {{QStringLiteral("请输入查看密码"),
                     [](QWidget* prompt) {
                         ModalSteps::type(prompt, PasswordDialogNames::passwordBox, QStringLiteral("New2"));
                         ModalSteps::click(prompt, PasswordDialogNames::confirmButton);
                     }},
                    {QStringLiteral("修改日程"), [](QWidget* d) {
                         // The entry has a password and opens with the box ticked, so this click
                         // unticks it.
                         ModalSteps::click(d, EntryDialogNames::passwordCheck);
                         ModalSteps::click(d, EntryDialogNames::storeButton);
                     }}});
    EXPECT_EQ(db_->scalar(QStringLiteral("select `查看密码` from zg_rc where id=%1").arg(id)), QString());
}

// A change is tied to the signed-in staff member as well as to the id. The entry is read again by
// id before the store, and one that belongs to staff member 2002 ends the attempt there.
TEST_F(EntryStoreTest, UpdateOfAnotherStaffMembersEntryChangesNothing) {
    addEntry(dec28, QStringLiteral("我的"));
    addForeignEntry(QStringLiteral("别人的"));
    const int mine = idOf(QStringLiteral("我的"));
    const int foreign = idOf(QStringLiteral("别人的"));
    openWindow();
    // The dialog opened on my entry; editedEntryId forged to the other one before storing.
    clearJournal();
    openChange(mine, {{QStringLiteral("修改日程"), [&](QWidget* d) {
                           // Set while the dialog is open, because the store takes its id from the
                           // module's values and not from what the dialog was opened with.
                           module().values.editedEntryId = foreign;
                           fill(d, QStringLiteral("篡改"), QStringLiteral("篡改"));
                           ModalSteps::click(d, EntryDialogNames::storeButton);
                           d->close();
                       }}});
    EXPECT_EQ(db_->scalar(QStringLiteral("select `日志标题` from zg_rc where id=%1").arg(foreign)),
              QStringLiteral("别人的"));
    EXPECT_EQ(db_->scalar(QStringLiteral("select `职工编号` from zg_rc where id=%1").arg(foreign)),
              QStringLiteral("2002"));
    // The entry the dialog was opened on stays untouched as well: the refused store does not fall
    // back to it.
    EXPECT_EQ(db_->scalar(QStringLiteral("select `日志标题` from zg_rc where id=%1").arg(mine)),
              QStringLiteral("我的"));
    // Read again by id before the store, it is not one of mine: nothing is stored.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("001_008_00004|")});
}

// The failure here is the connection, not the statement. The input has to survive it, and the
// message has to give the reason under the same id as any other failed insert, 001_1000_00021.
TEST_F(EntryStoreTest, ConnectionLostWhileTheDialogIsOpen) {
    openWindow();
    clearJournal();
    bool open = false;
    QString kept;
    openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                  fill(d, QStringLiteral("断线"), QStringLiteral("内容"));
                  // The server ends the module's connection while the user types; the
                  // host's handles reconnect by themselves, this one is kept from coming back.
                  EXPECT_TRUE(db_->killConnection());
                  ModalSteps::click(d, EntryDialogNames::storeButton);
                  open = d->isVisible();
                  kept = ModalSteps::child<ByteLimitedLineEdit>(d, EntryDialogNames::titleBox)->text();
                  d->close();
              }}});
    EXPECT_TRUE(open);
    EXPECT_EQ(kept, QStringLiteral("断线"));
    // The server is gone: told under the store's own id, with the reason.
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "001_1000_00021|执行SQL语句失败。\n无法连接数据库服务器，请稍后再试。")});
    // Counts over a connection of its own, since the module's has been ended.
    MYSQL* check = refhost::openConnection(refhost::privateServerParams(db_->name()));
    ASSERT_NE(check, nullptr);
    ASSERT_EQ(mysql_query(check, "select count(*) from zg_rc"), 0);
    MYSQL_RES* result = mysql_store_result(check);
    ASSERT_NE(result, nullptr);
    // count(*) yields exactly one row, so the fetched row is there to read; "0" means the lost
    // store left nothing behind.
    EXPECT_STREQ(mysql_fetch_row(result)[0], "0");
    mysql_free_result(result);
    refhost::closeConnection(check);
}

TEST_F(EntryStoreTest, PasswordThatCannotBeHashedIsAFailedStore) {
#ifdef UNDER_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address space cap conflicts with the sanitizer's shadow memory";
#else
    // Hashes once in advance, so that under the cap the hashing itself fails and not its
    // first-time set-up.
    ASSERT_FALSE(hashViewPassword(QStringLiteral("warm")).isEmpty());
    openWindow();
    clearJournal();
    bool open = false;
    openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                  fill(d, QStringLiteral("无密"), QStringLiteral("内容"));
                  ModalSteps::click(d, EntryDialogNames::passwordCheck);
                  ModalSteps::type(d, EntryDialogNames::passwordBox, QStringLiteral("Sekret9"));
                  ModalSteps::type(d, EntryDialogNames::confirmationBox, QStringLiteral("Sekret9"));
                  {
                      // Lives for this one click. The inner block ends before the dialog is looked
                      // at and closed, so the rest of the test has its memory back.
                      AddressSpaceCap cap;
                      ModalSteps::click(d, EntryDialogNames::storeButton);
                  }
                  open = d->isVisible();
                  d->close();
              }}});
    EXPECT_TRUE(open);
    // Nothing ran, so no statement is logged; the message stays.
    EXPECT_EQ(messagesAndLogCodes(), QStringList{QStringLiteral("001_1000_00021")});
    // The general sentence stands alone: no statement reached the server, so there is no database
    // error to add.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("001_1000_00021|执行SQL语句失败。")});
    EXPECT_TRUE(journalCalls(QStringLiteral("外部接口_执行语句")).isEmpty()); // never run without it
    EXPECT_EQ(db_->scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("0"));
#endif
}

// The content's limit is counted in code page 936 before anything is sent: a
// text over 65,535 bytes is too long however few characters it has (the
// server's own answer for 60,000 x 日 reads like bad characters), one at the
// limit is stored whole.
TEST_F(EntryStoreTest, ContentIsCountedInGbkBytesBeforeItIsSent) {
    openWindow();
    // Each 日 takes two bytes, so 32,767 of them make 65,534. Adding "ab" gives 65,536, one too
    // many; "\n" is stored as \r\n and gives 65,536 too; a single "a" gives exactly 65,535 and is
    // stored.
    const struct {
        const char* what;
        QString content;
        bool stored;
    } cases[] = {
        {"60,000 x 日", QString(60000, QChar(0x65E5)), false},
        {"one byte over", QString(32767, QChar(0x65E5)) + QStringLiteral("ab"), false},
        {"line breaks count two bytes", QString(32767, QChar(0x65E5)) + QStringLiteral("\n"), false},
        {"exactly the limit", QString(32767, QChar(0x65E5)) + QStringLiteral("a"), true},
    };
    for (const auto& c : cases) {
        clearJournal();
        // Empties the table for each case, so that a count of 1 or 0 speaks for this case alone.
        db_->exec(QStringLiteral("delete from zg_rc"));
        openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                      fill(d, QStringLiteral("长文"), c.content);
                      ModalSteps::click(d, EntryDialogNames::storeButton);
                      // Needed after a refusal; in the accepted case the store has closed the
                      // dialog already.
                      d->close();
                  }}});
        const QString count = db_->scalar(QStringLiteral("select count(*) from zg_rc"));
        if (c.stored) {
            EXPECT_EQ(count, QStringLiteral("1")) << c.what;
            // length() counts bytes, not characters, so 65535 shows that nothing was cut off.
            EXPECT_EQ(db_->scalar(QStringLiteral("select length(`日志内容`) from zg_rc")),
                      QStringLiteral("65535"))
                << c.what;
        } else {
            EXPECT_EQ(count, QStringLiteral("0")) << c.what;
            EXPECT_EQ(messages(), QStringList{QStringLiteral(
                                      "001_1000_00021|“日程内容”的文字太长，最多可以保存 65535 个字节。")})
                << c.what;
            // The message alone could also come from the server's answer; a journal without an
            // insert shows that the module refused by itself.
            EXPECT_FALSE(journalText().contains(QStringLiteral("insert into"))) << c.what << ": nothing sent";
        }
    }
}

// A column narrower than the module knows (a site's own schema): the server
// refuses with 1366 when its cut falls inside a double-byte character and with
// 1406 otherwise; both are told as too long, never as bad characters.
TEST_F(EntryStoreTest, TheServersRefusalOfALongTextIsToldAsTooLong) {
    // A tinytext holds 255 bytes, while the module goes on counting against 65,535, so both texts
    // pass its own check and reach the server.
    ASSERT_TRUE(db_->exec(QStringLiteral("alter table zg_rc modify `日志内容` tinytext")));
    openWindow();
    // 200 x 日 is 400 bytes, and a cut at 255 splits the 128th character, as 127 of them fill 254.
    // 300 x a is 300 bytes, and its cut falls between two characters.
    for (const QString& content : {QString(200, QChar(0x65E5)), QString(300, QLatin1Char('a'))}) {
        clearJournal();
        openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                      fill(d, QStringLiteral("窄列"), content);
                      ModalSteps::click(d, EntryDialogNames::storeButton);
                      d->close();
                  }}});
        // The same sentence for both refusals. The limit it names is the one the module knows, not
        // that of the narrowed column.
        EXPECT_EQ(messages(), QStringList{QStringLiteral(
                                  "001_1000_00021|“日程内容”的文字太长，最多可以保存 65535 个字节。")})
            << content.size();
        EXPECT_EQ(db_->scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("0"));
    }
}

// A NUL another client stored reaches the server again as its escape: the
// entry can be changed, and keeps its NUL.
TEST_F(EntryStoreTest, AnEntryHoldingANulCanBeChanged) {
    addEntry(dec28, QStringLiteral("带空字符"));
    const int id = idOf(QStringLiteral("带空字符"));
    // C++ turns the doubled backslash into one, so the server receives \0 and stores a real NUL
    // byte.
    ASSERT_TRUE(db_->exec(QStringLiteral("update zg_rc set `日志内容`='前\\0后' where id=%1").arg(id)));
    const QString before = storedHex(id, QStringLiteral("日志内容"));
    // Makes sure of the set-up: without the 00 between the two characters the rest would pass
    // without testing a NUL.
    ASSERT_EQ(before, gbkHex(QStringLiteral("前")) + QStringLiteral("00") + gbkHex(QStringLiteral("后")));
    openWindow();
    clearJournal();
    // Changes the title alone; the content travels through the dialog unedited and is written back
    // with it.
    openChange(id, {{QStringLiteral("修改日程"), [](QWidget* d) {
                         ModalSteps::type(d, EntryDialogNames::titleBox, QStringLiteral("改"));
                         ModalSteps::click(d, EntryDialogNames::storeButton);
                     }}});
    EXPECT_EQ(db_->scalar(QStringLiteral("select `日志标题` from zg_rc where id=%1").arg(id)),
              QStringLiteral("带空字符改"));
    EXPECT_EQ(storedHex(id, QStringLiteral("日志内容")), before);
    // 00021 and 00023 end the ids of a failed insert and a failed update. The messages are joined
    // so that one search covers them however many there are.
    EXPECT_FALSE(messages().join(u',').contains(QStringLiteral("00021")) ||
                 messages().join(u',').contains(QStringLiteral("00023")))
        << messages().join(u',').toStdString();
}

// On a server that reads backslashes as themselves, each is stored once.
TEST_F(EntryStoreTest, BackslashesAreStoredOnceWhateverTheServersMode) {
    openWindow();
    const QString title = QStringLiteral("a\\b\\'c");
    const QString content = QStringLiteral("路径 C:\\temp\\ 与 \\\\server");
    for (const char* mode : {"", ",NO_BACKSLASH_ESCAPES"}) {
        // Built from the global mode, so that each round starts from the server's own settings and
        // not from those of the round before.
        ASSERT_TRUE(db_->exec(QStringLiteral("set session sql_mode = concat(@@global.sql_mode, '%1')")
                                  .arg(QString::fromLatin1(mode))));
        // Leaves this round's entry as the single row, so max(id) cannot pick the one from the
        // other mode.
        db_->exec(QStringLiteral("delete from zg_rc"));
        openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                      fill(d, title, content);
                      ModalSteps::click(d, EntryDialogNames::storeButton);
                  }}});
        const int id = db_->scalar(QStringLiteral("select max(id) from zg_rc")).toInt();
        ASSERT_GT(id, 0) << mode;
        EXPECT_EQ(storedHex(id, QStringLiteral("日志标题")), gbkHex(title)) << mode;
        EXPECT_EQ(storedHex(id, QStringLiteral("日志内容")), gbkHex(content)) << mode;
    }
}

// A paste with characters code page 936 cannot hold keeps the rest, and the
// user is told beside the cursor which were left out.
TEST_F(EntryStoreTest, APasteKeepsWhatCanBeStoredAndSaysWhatWasLeftOut) {
    openWindow();
    QString content;
    QString title;
    QString toldForContent;
    QString toldForTitle;
    openNew({{QStringLiteral("新建日程"), [&](QWidget* d) {
                  // The casts elsewhere go by object name; this test needs the dialog's own type
                  // to ask it for refusedNotice().
                  auto* dialog = qobject_cast<EntryDialog*>(d);
                  ASSERT_NE(dialog, nullptr);
                  // One Thai letter and one emoji. The emoji is a surrogate pair in a QString, so
                  // the notice must name it as one character and not as two halves.
                  QApplication::clipboard()->setText(QStringLiteral("会议") + QChar(0x0E01) +
                                                     QStringLiteral("纪要\U0001F600"));
                  dialog->contentBox()->setFocus();
                  dialog->contentBox()->paste();
                  content = dialog->contentBox()->toPlainText();
                  toldForContent = dialog->refusedNotice();
                  // The title box is pasted into as well, because it is a different widget and has
                  // to filter and tell by itself.
                  QApplication::clipboard()->setText(QStringLiteral("标") + QChar(0x20AC) +
                                                     QStringLiteral("题"));
                  dialog->titleBox()->setFocus();
                  dialog->titleBox()->paste();
                  title = dialog->titleBox()->text();
                  // Taken while the tip is on screen; a tip that never came up gives an empty text
                  // and fails the comparison below.
                  toldForTitle = QToolTip::isVisible() ? QToolTip::text() : QString();
                  // Stored as well, to show that what was kept is really storable and not just
                  // shown.
                  ModalSteps::click(d, EntryDialogNames::storeButton);
              }}});
    EXPECT_EQ(content, QStringLiteral("会议纪要"));
    EXPECT_EQ(toldForContent,
              QStringLiteral("以下字符无法保存，已略去：") + QChar(0x0E01) + QStringLiteral("、\U0001F600"));
    EXPECT_EQ(title, QStringLiteral("标题"));
    EXPECT_EQ(toldForTitle, QStringLiteral("以下字符无法保存，已略去：€"));
    EXPECT_EQ(db_->scalar(QStringLiteral("select `日志内容` from zg_rc where `日志标题`='标题'")),
              QStringLiteral("会议纪要"));
}

// A stored day outside Qt's own range of a date box (before 1752) stays the
// same day when the entry is opened and stored unchanged.
TEST_F(EntryStoreTest, StoredDaysOfEveryYearKeepTheirDateThroughTheDialog) {
    // The first and last day of years 1 to 9999, and one between them that still lies before 1752.
    // A date box with Qt's usual range would move the first two up to its minimum, and the store
    // would then write that day.
    const QStringList days{QStringLiteral("1年1月1日"), QStringLiteral("1700年3月1日"),
                           QStringLiteral("9999年12月31日")};
    for (const QString& day : days)
        addEntry(day, QStringLiteral("远日 ") + day);
    openWindow();
    for (const QString& day : days) {
        const int id = idOf(QStringLiteral("远日 ") + day);
        openChange(id, {{QStringLiteral("修改日程"), [](QWidget* d) {
                             // The title is changed so that the check on it proves an update ran;
                             // an unchanged date alone would also pass if nothing had been stored.
                             ModalSteps::type(d, EntryDialogNames::titleBox, QStringLiteral("改"));
                             ModalSteps::click(d, EntryDialogNames::storeButton);
                         }}});
        EXPECT_EQ(db_->scalar(QStringLiteral("select `日志日期` from zg_rc where id=%1").arg(id)), day);
        EXPECT_EQ(db_->scalar(QStringLiteral("select `日志标题` from zg_rc where id=%1").arg(id)),
                  QStringLiteral("远日 ") + day + QStringLiteral("改"));
    }
}
