/*
 * Runs the controller's deleteEntry() on entries stored in table zg_rc and checks what it shows,
 * logs and leaves behind. A test stores its entries first and then opens the window, so that the
 * date grid is filled from them; it selects a cell, clears the journal and calls deleteEntry(),
 * with the answer to the confirmation scripted where one is needed. The journal is the shared
 * record of messages and log lines, so clearing it after the setup leaves just the delete's own
 * trace. Whether an entry still exists is asked through idOf(), which gives 0 once it is gone.
 */
#include "EntryFixture.h"

#include "entry/PasswordDialogNames.h"
#include "mainwindow/ScheduleController.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ReportListView.h"

#include <QLineEdit>

using DeleteEntryTest = EntryFixture;

namespace {
const QString dec28 = QStringLiteral("2006年12月28日");
// At the confirmation 001_1000_00026, 7 goes on to the delete and 6 stops there.
const QString keepIt = QStringLiteral("6");
const QString proceed = QStringLiteral("7");
} // namespace

// An entry takes a pair of grid rows, and a cell in either row must lead to the same entry: 二 is
// deleted from its upper row, 三 from its lower one.
TEST_F(DeleteEntryTest, FromEitherRowOfAPair) {
    addEntry(dec28, QStringLiteral("一"));
    addEntry(dec28, QStringLiteral("二"), QStringLiteral("10:00"), QStringLiteral("11:00"),
             QStringLiteral("x"), QStringLiteral("真"));
    addEntry(dec28, QStringLiteral("三"));
    const int second = idOf(QStringLiteral("二"));
    openWindow();
    AdvancedGrid* date = window()->controls().dateGrid;
    ASSERT_EQ(window()->controls().followedList->itemCount(), 1);

    for (int row : {2, 3}) {
        SCOPED_TRACE(row);
        const QString title = row == 2 ? QStringLiteral("二") : QStringLiteral("三");
        const int id = idOf(title);
        // The pair that shows the entry: the pairs are in time order and move up after a delete.
        int pairRow = 0;
        // The id stands in column 0 of the pair's lower row, hence pairRow + 1. Without a match
        // pairRow runs up to rowCount(), which the assertion below turns into a failure.
        while (pairRow < date->rowCount() && date->cellText(pairRow + 1, 0).toInt() != id)
            pairRow += 2;
        ASSERT_LT(pairRow, date->rowCount());
        // A leftover search result: a delete that succeeds must empty the query list, and a list
        // that was empty already would prove nothing.
        window()->controls().queryList->addItem({QStringLiteral("旧结果")}, 7);
        // The parity of row picks the half of the pair: 2 % 2 = 0 is the upper row, 3 % 2 = 1 the
        // lower, wherever the pair stands by now.
        date->selectCell(pairRow + (row % 2), 1);
        clearJournal();
        scriptMessageAnswers({proceed});
        controller().deleteEntry();
        EXPECT_EQ(idOf(title), 0);
        EXPECT_EQ(messages(),
                  (QStringList{QStringLiteral("001_1000_00026|"), QStringLiteral("001_1000_00024|")}));
        // The password is read before the delete, and both statements name the staff number beside
        // the id, so an entry of somebody else does not match.
        EXPECT_EQ(
            logs(),
            (QStringList{QStringLiteral("00007|zg_rc|select `查看密码` from zg_rc where `id`=%1 and "
                                        "`职工编号`='1001'")
                             .arg(id),
                         QStringLiteral("00005|zg_rc|delete from zg_rc where `id`='%1' and `职工编号`='1001'")
                             .arg(id)}));
        EXPECT_EQ(window()->controls().queryList->itemCount(), 0);
    }
    // Refreshed: only 一 is left, and the followed list lost 二.
    EXPECT_EQ(date->cellText(0, 1), QStringLiteral("日程名称：一"));
    EXPECT_EQ(date->cellText(2, 1), QString());
    EXPECT_EQ(window()->controls().followedList->itemCount(), 0);
    // Shows that 二 had really been stored: with id 0 from the start, the check for 0 after the
    // delete would have passed by itself.
    EXPECT_NE(second, 0);
}

TEST_F(DeleteEntryTest, NothingDeletedWithoutConsentOrId) {
    addEntry(dec28, QStringLiteral("一"));
    const int id = idOf(QStringLiteral("一"));
    openWindow();
    AdvancedGrid* date = window()->controls().dateGrid;

    // The confirmation answered 6 keeps the entry; its password is not even read.
    date->selectCell(0, 1);
    clearJournal();
    scriptMessageAnswers({keepIt});
    controller().deleteEntry();
    EXPECT_EQ(idOf(QStringLiteral("一")), id);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("001_1000_00026|")});
    EXPECT_TRUE(logs().isEmpty());

    // These selections are refused before the confirmation, so its message is absent although the
    // answer 7 is scripted. Row 6 lies past the single entry's pair in rows 0 and 1.
    struct Case {
        const char* purpose;
        int row, column;
        const char* idCell; // null: leave the grid as filled
        const char* message;
    } cases[] = {
        {"no cell chosen", -1, -1, nullptr, "001_008_00003|"},
        {"an empty pair", 6, 1, nullptr, "001_008_00003|"},
        {"id cell with text after the number", 0, 1, "12abc", "001_008_00001|"},
        {"negative id", 1, 1, "-3", "001_008_00001|"},
        {"zero id", 1, 1, "0", "001_008_00001|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purpose);
        // An edited id cell stays edited for the cases after it, so those that need the grid as
        // filled come first.
        if (c.idCell)
            date->setCellText(1, 0, QString::fromLatin1(c.idCell));
        if (c.row < 0)
            date->clearCellSelection();
        else
            date->selectCell(c.row, c.column);
        clearJournal();
        scriptMessageAnswers({proceed});
        controller().deleteEntry();
        EXPECT_EQ(messages(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(logs().isEmpty());
    }
    EXPECT_EQ(idOf(QStringLiteral("一")), id);
}

TEST_F(DeleteEntryTest, EmptyDateView) {
    openWindow();
    window()->controls().dateGrid->selectCell(0, 1);
    clearJournal();
    controller().deleteEntry();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("001_008_00003|")});
}

TEST_F(DeleteEntryTest, ProtectedEntryBehindThePrompt) {
    const int id = addProtected(QStringLiteral("机密"), QStringLiteral("Ab1"));
    openWindow();
    AdvancedGrid* date = window()->controls().dateGrid;
    // The step runs later, inside the prompt, so it holds its own copy of typed. The box is
    // cleared first, so that a try does not depend on what an earlier one left.
    auto attempt = [](const QString& typed) {
        return ModalSteps::Step{
            QStringLiteral("请输入查看密码"), [typed](QWidget* prompt) {
                ModalSteps::child<QLineEdit>(prompt, PasswordDialogNames::passwordBox)->clear();
                ModalSteps::type(prompt, PasswordDialogNames::passwordBox, typed);
                ModalSteps::click(prompt, PasswordDialogNames::confirmButton);
            }};
    };

    // The prompt closed without the password: nothing deleted, no delete logged.
    date->selectCell(1, 1);
    clearJournal();
    scriptMessageAnswers({proceed});
    {
        ModalSteps steps({{QStringLiteral("请输入查看密码"), [](QWidget* prompt) { prompt->close(); }}});
        controller().deleteEntry();
        EXPECT_TRUE(steps.allDone());
    }
    EXPECT_EQ(idOf(QStringLiteral("机密")), id);
    // The one line is the reading of the password; a delete would have added a second.
    ASSERT_EQ(logs().size(), 1);
    EXPECT_TRUE(logs()[0].startsWith(QStringLiteral("00007|")));
    // Giving up at the prompt must not leave the window barred from closing.
    EXPECT_TRUE(controller().closeGuard.closingAllowed());

    // Wrong twice, then right: deleted once, after the right one.
    clearJournal();
    scriptMessageAnswers({proceed});
    {
        ModalSteps steps(
            {attempt(QStringLiteral("ab1")), attempt(QStringLiteral("x")), attempt(QStringLiteral("Ab1"))});
        controller().deleteEntry();
        EXPECT_TRUE(steps.allDone());
    }
    EXPECT_EQ(idOf(QStringLiteral("机密")), 0);
    // Messages and log codes in one sequence: confirmation, password read, two wrong tries, the
    // delete, its success message.
    EXPECT_EQ(messagesAndLogCodes(),
              (QStringList{QStringLiteral("001_1000_00026"), QStringLiteral("00007"),
                           QStringLiteral("001_008_00006"), QStringLiteral("001_008_00006"),
                           QStringLiteral("00005"), QStringLiteral("001_1000_00024")}));
    EXPECT_EQ(window()->controls().dateGrid->cellText(0, 1), QString());
}

TEST_F(DeleteEntryTest, FailedDeleteAndAnotherStaffMembersId) {
    addEntry(dec28, QStringLiteral("一"));
    addForeignEntry(QStringLiteral("别人的"));
    const int id = idOf(QStringLiteral("一"));
    const int foreign = idOf(QStringLiteral("别人的"));
    openWindow();
    AdvancedGrid* date = window()->controls().dateGrid;

    // The trigger makes the server refuse a row that does match. It is dropped before the second
    // half, where a surviving entry must owe that to the owner check alone.
    ASSERT_TRUE(db_->exec(QStringLiteral("create trigger refuse before delete on zg_rc for each row signal "
                                         "sqlstate '45000' set message_text='no'")));
    window()->controls().queryList->addItem({QStringLiteral("旧结果")}, 7);
    date->selectCell(0, 1);
    clearJournal();
    scriptMessageAnswers({proceed});
    controller().deleteEntry();
    EXPECT_EQ(idOf(QStringLiteral("一")), id);
    // A refused delete logs 00006 where a completed one logs 00005.
    EXPECT_EQ(messagesAndLogCodes(),
              (QStringList{QStringLiteral("001_1000_00026"), QStringLiteral("00007"), QStringLiteral("00006"),
                           QStringLiteral("001_1000_00025")}));
    // Refused, not missing: the server's own words, never "记录未找到！".
    EXPECT_EQ(messages().value(1), QStringLiteral("001_1000_00025|数据库返回的错误：no（错误号 1644）"));
    EXPECT_EQ(window()->controls().queryList->itemCount(), 1); // not refreshed
    db_->exec(QStringLiteral("drop trigger refuse"));

    // A forged id of another staff member's entry: the owner check leaves it in
    // place, and a delete that matched no row is not done.
    date->setCellText(1, 0, QString::number(foreign));
    date->selectCell(0, 1);
    clearJournal();
    scriptMessageAnswers({proceed});
    controller().deleteEntry();
    EXPECT_EQ(idOf(QStringLiteral("别人的")), foreign);
    EXPECT_EQ(idOf(QStringLiteral("一")), id);
    EXPECT_EQ(messages().value(1), QStringLiteral("001_1000_00025|记录未找到！"));
}
