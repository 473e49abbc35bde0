// The write path when reads and statements fail or the entry moves under the
// dialog: a database user with fewer rights (made here), a second connection
// changing the entry between load and store, a connection killed mid-action.
#include "EntryFixture.h"
#include "HostCore.h"

#include "data/ViewPassword.h"
#include "entry/EntryDialogNames.h"
#include "entry/PasswordDialogNames.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/GbkPlainTextEdit.h"

#include <QApplication>
#include <chrono>
#include <mysql.h>
#include <thread>

namespace {

const QString dec28 = QStringLiteral("2006年12月28日");
const QString proceed = QStringLiteral("7");

// Adds two ways to disturb the module's database access to the entry fixture: a connection with
// fewer rights and a killed connection. Checks made after either one go through freshScalar, as
// the module's connection may no longer answer.
class WritePathFaults : public EntryFixture {
protected:
    // The order matters. The module gets the fixture's handle back before the restricted
    // connection is closed, so it is not left with a closed one. The user is dropped over a new
    // connection because a test may have killed the usual one. The base class comes last, since
    // the steps before it still need db_.
    void TearDown() override {
        module().context.connectionHandle = db_ ? db_->handle() : 0;
        if (restricted_)
            refhost::closeConnection(restricted_);
        if (!user_.isEmpty())
            freshScalar(QStringLiteral("drop user if exists '%1'@'localhost'").arg(user_));
        EntryFixture::TearDown();
    }

    // A user of this database with only the given rights; the module's handle
    // becomes its connection. The host's log connection follows the user.
    void useRestrictedUser(const QStringList& grants) {
        // Taking at most 20 characters from the end of the database name keeps the user name to
        // 21, within MySQL's length limit. It is set before the user is created, so TearDown also
        // runs its drop after a failed create; "if exists" covers that.
        user_ = QStringLiteral("u") + db_->name().right(20);
        ASSERT_TRUE(db_->exec(
            QStringLiteral("create user '%1'@'localhost' identified by 'restricted-pw'").arg(user_)));
        QStringList all = grants;
        all << QStringLiteral("insert on host_operation_log");
        // Puts the database name in front of the table: "select on zg_rc" becomes "select on
        // `name`.zg_rc". A grant must therefore contain " on " exactly once, with spaces around
        // it. The copy is needed because replace works in place and the list entry is const.
        for (const QString& grant : all)
            ASSERT_TRUE(
                db_->exec(QStringLiteral("grant %1 to '%2'@'localhost'")
                              .arg(QString(grant).replace(QStringLiteral(" on "),
                                                          QStringLiteral(" on `%1`.").arg(db_->name())),
                                   user_)));
        refhost::ConnectionParams params = refhost::privateServerParams(db_->name());
        params.user = user_;
        params.password = QStringLiteral("restricted-pw");
        restricted_ = refhost::openConnection(params);
        ASSERT_NE(restricted_, nullptr);
        // The module takes its connection as an integer, so the pointer is passed in that form.
        // The fixture still owns the connection and closes it in TearDown.
        module().context.connectionHandle = reinterpret_cast<std::intptr_t>(restricted_);
    }

    // Ends the module's connection from the server side; it does not come back.
    void killModuleConnection() { EXPECT_TRUE(db_->killConnection()); }

    // Reads on a connection of its own: the module's may be dead or restricted.
    QString freshScalar(const QString& sql) {
        // Opens and closes a connection per call. Without a connection the result is a marker text
        // that no expected count can equal, so the check fails visibly. A failed statement, a
        // statement without a result set, no row and an SQL NULL all give a null string; the drop
        // in TearDown ignores the result.
        MYSQL* check = refhost::openConnection(refhost::privateServerParams(db_->name()));
        if (!check)
            return QStringLiteral("<no connection>");
        const QByteArray bytes = refhost::toGbk(sql);
        QString value;
        if (mysql_real_query(check, bytes.constData(), static_cast<unsigned long>(bytes.size())) == 0)
            if (MYSQL_RES* result = mysql_store_result(check)) {
                if (MYSQL_ROW row = mysql_fetch_row(result); row && row[0])
                    value = refhost::fromGbk(row[0]);
                mysql_free_result(result);
            }
        refhost::closeConnection(check);
        return value;
    }

    QString user_;
    MYSQL* restricted_ = nullptr;
};

// Leaves out `查看密码` but includes the right to delete. A delete that does not happen is then due to
// the unreadable password, not to a missing delete right.
const QStringList everyColumnButThePassword{QStringLiteral(
    "select (`id`,`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,`日志标题`,`日志内容`,"
    "`是否提醒`,`是否关注`), delete on zg_rc")};

TEST_F(WritePathFaults, UnreadablePasswordStopsTheDeleteAndTheOpening) {
    const int id = addProtected(QStringLiteral("机密"), QStringLiteral("Ab1"));
    openWindow();
    // The switch comes after openWindow, so the window is opened with full rights and the
    // restriction applies only to the actions that follow.
    useRestrictedUser(everyColumnButThePassword);

    window()->controls().dateGrid->selectCell(0, 1);
    clearJournal();
    scriptMessageAnswers({proceed});
    controller().deleteEntry();
    EXPECT_EQ(freshScalar(QStringLiteral("select count(*) from zg_rc where id=%1").arg(id)),
              QStringLiteral("1"));
    const QStringList shown = messages();
    // The confirmation is the first message and the failure the second. The ASSERT guards the
    // index used below.
    ASSERT_EQ(shown.size(), 2) << shown.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("001_1000_00025|未能读取这条日程的查看密码。")));
    EXPECT_TRUE(shown[1].contains(QStringLiteral("1143"))) << shown[1].toStdString();
    // The row still being there would also fit a delete that was sent and refused; the empty
    // journal shows that none was sent.
    EXPECT_TRUE(journalCalls(QStringLiteral("外部接口_执行语句")).isEmpty()) << "no delete sent";
    QApplication::processEvents(); // the next action

    // Opening it for change reads every column: refused, told, the dialog closes.
    clearJournal();
    bool opened = false;
    {
        // The steps are there in case the dialog does open: they record it and close it, so the
        // test fails on the flag instead of waiting in a modal dialog. The inner block ends their
        // lifetime before the checks.
        ModalSteps answering({{QStringLiteral("修改日程"), [&](QWidget* d) {
                                   opened = true;
                                   d->close();
                               }}});
        module().links.openEntryDialog(EntryMode::Edit, id);
    }
    EXPECT_FALSE(opened);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("001_002_00001|数据库返回的错误：")))
        << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("denied"))) << messages()[0].toStdString();
}

// Two ways for a delete to fail with the row still present: the server refuses the statement, or
// the connection is gone before the password can be read. In both the user must see the database's
// reason, not a message that the entry no longer exists.
TEST_F(WritePathFaults, RefusedOrUnreachableDeleteNeverClaimsAMissingRecord) {
    addEntry(dec28, QStringLiteral("一"));
    const int id = idOf(QStringLiteral("一"));
    openWindow();

    // Read-only: the password reads (none), the delete is refused by the server.
    useRestrictedUser({QStringLiteral("select on zg_rc")});
    window()->controls().dateGrid->selectCell(0, 1);
    clearJournal();
    scriptMessageAnswers({proceed});
    controller().deleteEntry();
    EXPECT_EQ(freshScalar(QStringLiteral("select count(*) from zg_rc where id=%1").arg(id)),
              QStringLiteral("1"));
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].startsWith(QStringLiteral("001_1000_00025|数据库返回的错误：")))
        << messages()[1].toStdString();
    EXPECT_TRUE(messages()[1].contains(QStringLiteral("1142")));

    // The server gone between the confirmation and the password read.
    QApplication::processEvents(); // the next action
    // The kill hits the fixture's own connection, so the module has to be moved back onto it
    // first; otherwise it would go on working over the restricted one.
    module().context.connectionHandle = db_->handle();
    killModuleConnection();
    clearJournal();
    scriptMessageAnswers({proceed});
    controller().deleteEntry();
    EXPECT_EQ(freshScalar(QStringLiteral("select count(*) from zg_rc where id=%1").arg(id)),
              QStringLiteral("1"));
    // Comparing the whole list also rules out a further message after the failed read.
    EXPECT_EQ(messages(),
              (QStringList{
                  QStringLiteral("001_1000_00026|"),
                  QStringLiteral(
                      "001_1000_00025|未能读取这条日程的查看密码。\n无法连接数据库服务器，请稍后再试。")}));
}

// Another writer between load and store: what only they changed is kept, what
// only the user changed is stored, a field both changed is the user's to
// decide, and a deleted entry stores nothing; the dialog keeps the input.
TEST_F(WritePathFaults, ChangeOfAnEntryThatMovedUnderTheDialogIsMerged) {
    // In each row the user changes just the title, from 原来 to A 的. With "reminder cleared" the
    // other writer sets 假 meanwhile, so the row must end as A 的|内容|假. With "title changed the same
    // way" both arrive at A 的, which counts as no conflict.
    struct Case {
        const char* purpose;
        const char* meanwhile; // run on another connection while the dialog is open
        const char* message;   // the first store's message, its extra text aside
        bool openAfterStore;
        const char* titleAfter; // null: the row is gone
        const char* contentAfter;
        const char* remindAfter;
    } cases[] = {
        {"deleted", "delete from zg_rc where id=%1", "001_008_00004", true, nullptr, nullptr, nullptr},
        {"title and content changed", "update zg_rc set `日志内容`='B 的内容', `日志标题`='B' where id=%1",
         "001_1000_00023", true, "B", "B 的内容", "真"},
        {"reminder cleared", "update zg_rc set `是否提醒`='假' where id=%1", "001_1000_00022", false, "A 的",
         "内容", "假"},
        {"content changed", "update zg_rc set `日志内容`='B 的内容' where id=%1", "001_1000_00022", false,
         "A 的", "B 的内容", "真"},
        {"title changed the same way", "update zg_rc set `日志标题`='A 的' where id=%1", "001_1000_00022",
         false, "A 的", "内容", "真"},
    };
    openWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purpose);
        // Leaves one entry per round, so that idOf finds this round's row and the count of 0 after
        // the "deleted" case is meaningful.
        db_->exec(QStringLiteral("delete from zg_rc"));
        addEntry(dec28, QStringLiteral("原来"), QStringLiteral("08:00"), QStringLiteral("09:30"),
                 QStringLiteral("内容"), QStringLiteral("真"), QStringLiteral("真"));
        const int id = idOf(QStringLiteral("原来"));
        clearJournal();
        bool openAfterStore = false;
        QString kept;
        openChange(
            id,
            {{QStringLiteral("修改日程"), [&](QWidget* d) {
                  MYSQL* other = refhost::openConnection(refhost::privateServerParams(db_->name()));
                  ASSERT_NE(other, nullptr);
                  // The statements are UTF-8 in the source but go to the server as GBK, so the
                  // length passed below is that of the converted bytes.
                  const QByteArray sql = refhost::toGbk(QString::fromUtf8(c.meanwhile).arg(id));
                  EXPECT_EQ(mysql_real_query(other, sql.constData(), static_cast<unsigned long>(sql.size())),
                            0);
                  refhost::closeConnection(other);
                  ModalSteps::child<ByteLimitedLineEdit>(d, EntryDialogNames::titleBox)
                      ->setText(QStringLiteral("A 的"));
                  ModalSteps::click(d, EntryDialogNames::storeButton);
                  // Read right after the click and before the close below, since closing would
                  // hide whether the store itself had shut the dialog.
                  openAfterStore = d->isVisible();
                  if (openAfterStore)
                      kept = ModalSteps::child<ByteLimitedLineEdit>(d, EntryDialogNames::titleBox)->text();
                  d->close();
              }}});
        EXPECT_EQ(openAfterStore, c.openAfterStore);
        if (openAfterStore) {
            EXPECT_EQ(kept, QStringLiteral("A 的"));
            EXPECT_TRUE(journalCalls(QStringLiteral("外部接口_执行语句")).isEmpty()) << "no update sent";
        }
        ASSERT_FALSE(messages().isEmpty());
        // Compares the part before the first "|", so 001_1000_00023 matches whatever text follows
        // it.
        EXPECT_EQ(messages().first().section(u'|', 0, 0), QString::fromUtf8(c.message));
        // For a deleted entry the table must stay empty: the store may not bring the row back by
        // inserting it. There is no row left to compare, so the round ends here.
        if (!c.titleAfter) {
            EXPECT_EQ(db_->scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("0"));
            continue;
        }
        EXPECT_EQ(
            db_->scalar(QStringLiteral("select concat_ws('|',`日志标题`,`日志内容`,`是否提醒`) from zg_rc "
                                       "where id=%1")
                            .arg(id)),
            QStringLiteral("%1|%2|%3")
                .arg(QString::fromUtf8(c.titleAfter), QString::fromUtf8(c.contentAfter),
                     QString::fromUtf8(c.remindAfter)));
    }
}

// A field both changed: the dialog names it with what it holds now, and a
// second 修  改 stores the user's version over it, the other writer's change
// of a field the user left alone kept.
TEST_F(WritePathFaults, ConflictIsNamedAndASecondStoreOverwritesIt) {
    addEntry(dec28, QStringLiteral("原来"), QStringLiteral("08:00"), QStringLiteral("09:30"),
             QStringLiteral("内容"), QStringLiteral("真"), QStringLiteral("真"));
    const int id = idOf(QStringLiteral("原来"));
    openWindow();
    clearJournal();
    bool openAfterFirst = false;
    // Starts as true, so the test fails if the steps are never run.
    bool openAfterSecond = true;
    openChange(id, {{QStringLiteral("修改日程"), [&](QWidget* d) {
                         db_->exec(QStringLiteral(
                                       "update zg_rc set `日志标题`='B', `日志内容`='B 的内容' where id=%1")
                                       .arg(id));
                         ModalSteps::child<ByteLimitedLineEdit>(d, EntryDialogNames::titleBox)
                             ->setText(QStringLiteral("A 的"));
                         ModalSteps::click(d, EntryDialogNames::storeButton);
                         openAfterFirst = d->isVisible();
                         // Nothing is edited between the clicks. The first store only reports the
                         // conflict; pressing again is the user's decision to overwrite.
                         ModalSteps::click(d, EntryDialogNames::storeButton);
                         openAfterSecond = d->isVisible();
                     }}});
    EXPECT_TRUE(openAfterFirst);
    EXPECT_FALSE(openAfterSecond);
    ASSERT_EQ(messages().size(), 2);
    // The other writer changed the content as well, but the user did not, so the message may name
    // the title alone.
    EXPECT_EQ(messages()[0],
              QStringLiteral(
                  "001_1000_00023|这条日程在您打开之后已被别处修改，下列内容与您的修改不同，这次没有保存：\n"
                  "“日程标题”现为“B”\n再按“修  改”，将以您的修改覆盖这些内容。"));
    EXPECT_EQ(messages()[1], QStringLiteral("001_1000_00022|"));
    EXPECT_EQ(
        db_->scalar(
            QStringLiteral("select concat_ws('|',`日志标题`,`日志内容`) from zg_rc where id=%1").arg(id)),
        QStringLiteral("A 的|B 的内容"));
}

// 确  定 while another client's transaction holds the row: the store waits for
// it, reads what it committed and merges, instead of writing over it.
TEST_F(WritePathFaults, StoreWaitsForAnotherClientsTransactionAndKeepsItsChange) {
    addEntry(dec28, QStringLiteral("原来"));
    const int id = idOf(QStringLiteral("原来"));
    openWindow();
    clearJournal();
    MYSQL* other = refhost::openConnection(refhost::privateServerParams(db_->name()));
    ASSERT_NE(other, nullptr);
    // Declared outside the steps because it has to outlive them; it is joined once the dialog has
    // ended.
    std::thread committer;
    openChange(id,
               {{QStringLiteral("修改日程"), [&](QWidget* d) {
                     const QByteArray change = refhost::toGbk(
                         QStringLiteral("update zg_rc set `是否提醒`='假', `日志内容`='别人的' where id=%1")
                             .arg(id));
                     // From the update until the commit this transaction keeps the row locked,
                     // which is what the store runs into.
                     ASSERT_EQ(mysql_query(other, "start transaction"), 0);
                     ASSERT_EQ(mysql_real_query(other, change.constData(),
                                                static_cast<unsigned long>(change.size())),
                               0);
                     // The commit needs a thread of its own, because the click below blocks this
                     // one while the store waits for the row. From here until the join only that
                     // thread may use the connection. The 700 ms leave time for the store to start
                     // before the commit.
                     committer = std::thread([other] {
                         std::this_thread::sleep_for(std::chrono::milliseconds(700));
                         mysql_query(other, "commit");
                     });
                     ModalSteps::child<ByteLimitedLineEdit>(d, EntryDialogNames::titleBox)
                         ->setText(QStringLiteral("我的"));
                     ModalSteps::click(d, EntryDialogNames::storeButton);
                 }}});
    // The thread is not started if an ASSERT in the steps returns early, and joining it then would
    // throw. The connection is closed only after the join, as the commit still uses it.
    if (committer.joinable())
        committer.join();
    refhost::closeConnection(other);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("001_1000_00022|")});
    // The title comes from the user, content and reminder from the other transaction. Different
    // fields were changed, so the merge needs no question.
    EXPECT_EQ(db_->scalar(QStringLiteral(
                              "select concat_ws('|',`日志标题`,`日志内容`,`是否提醒`) from zg_rc where id=%1")
                              .arg(id)),
              QStringLiteral("我的|别人的|假"));
}

// A change that stores what is already there is still a change done.
TEST_F(WritePathFaults, UnchangedStoreIsStillDone) {
    // MySQL by default counts an update that alters no value as 0 affected rows, so that count
    // alone cannot tell an unchanged entry from a missing one. The store must still report success
    // here.
    addEntry(dec28, QStringLiteral("原来"));
    const int id = idOf(QStringLiteral("原来"));
    openWindow();
    clearJournal();
    openChange(id, {{QStringLiteral("修改日程"),
                     [](QWidget* d) { ModalSteps::click(d, EntryDialogNames::storeButton); }}});
    EXPECT_EQ(messages(), QStringList{QStringLiteral("001_1000_00022|")});
    EXPECT_EQ(logs().size(), 3); // read, read again, stored
    EXPECT_TRUE(logs().value(2).startsWith(QStringLiteral("00003|")));
}

TEST_F(WritePathFaults, LegacyClearPasswordIsStoredHashedAfterTheChange) {
    const int id = addProtected(QStringLiteral("旧式"), QStringLiteral("Ab1"), true);
    openWindow();
    // Two dialogs are answered in turn: the password prompt, then the change dialog, where only
    // the title is edited. The password is stored anew without the user touching it there.
    openChange(id, {{QStringLiteral("请输入查看密码"),
                     [](QWidget* prompt) {
                         ModalSteps::type(prompt, PasswordDialogNames::passwordBox, QStringLiteral("Ab1"));
                         ModalSteps::click(prompt, PasswordDialogNames::confirmButton);
                     }},
                    {QStringLiteral("修改日程"), [](QWidget* d) {
                         ModalSteps::type(d, EntryDialogNames::titleBox, QStringLiteral("改"));
                         ModalSteps::click(d, EntryDialogNames::storeButton);
                     }}});
    const QString stored = db_->scalar(QStringLiteral("select `查看密码` from zg_rc where id=%1").arg(id));
    EXPECT_TRUE(isViewPasswordHash(stored)) << stored.toStdString();
    // Being a hash is not enough: it must still accept the old password, or the user would be
    // locked out of the entry.
    EXPECT_TRUE(verifyViewPassword(QStringLiteral("Ab1"), stored));
    // The quotes make this look for the password as an SQL literal, so a statement carrying it in
    // clear text would be found in the journal.
    EXPECT_FALSE(journalText().contains(QStringLiteral("'Ab1'")));
}

TEST_F(WritePathFaults, UnreadableDateClosesWithoutMovingTheEntry) {
    // The stored date is text that does not parse, unlike dec28. If the dialog opened anyway, the
    // steps would press store, and a date put in its place would show up in the final comparison.
    addEntry(QStringLiteral("某一天"), QStringLiteral("无日期"));
    const int id = idOf(QStringLiteral("无日期"));
    openWindow();
    clearJournal();
    bool opened = false;
    {
        ModalSteps answering({{QStringLiteral("修改日程"), [&](QWidget* d) {
                                   opened = true;
                                   ModalSteps::click(d, EntryDialogNames::storeButton);
                               }}});
        module().links.openEntryDialog(EntryMode::Edit, id);
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("001_008_00001|")});
    EXPECT_EQ(db_->scalar(QStringLiteral("select `日志日期` from zg_rc where id=%1").arg(id)),
              QStringLiteral("某一天"));
}

// A stored hash names its own cost: one above the module's is refused unworked.
TEST_F(WritePathFaults, CostlyStoredHashIsAWrongPassword) {
    addEntry(dec28, QStringLiteral("昂贵"));
    const int id = idOf(QStringLiteral("昂贵"));
    // The parameters are part of the hash text: m is in KiB, so 4194304 asks for 4 GiB of memory,
    // and t asks for four million passes. Verifying with them would stall the test, so the refusal
    // has to come from reading the parameters.
    db_->exec(
        QStringLiteral("update zg_rc set `查看密码`='$argon2id$v=19$m=4194304,t=4000000,p=1$"
                       "c29tZXNhbHRzb21lc2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g' where id=%1")
            .arg(id));
    openWindow();
    clearJournal();
    openChange(id, {{QStringLiteral("请输入查看密码"), [](QWidget* prompt) {
                         ModalSteps::type(prompt, PasswordDialogNames::passwordBox, QStringLiteral("x"));
                         ModalSteps::click(prompt, PasswordDialogNames::confirmButton);
                         // Ends the prompt after the one attempt, so that openChange can return
                         // and exactly one message is expected.
                         prompt->close();
                     }}});
    EXPECT_EQ(messages(), QStringList{QStringLiteral("001_008_00006|")});
}

} // namespace
