/*
 * Checks that the host's dialogs can answer without a user. Answers come from a ScriptedAnswerFile
 * first, then from the defaults when REFHOST_HEADLESS is set. A NoWindowExpected guard lives
 * through the calls and turns a modal window into a failure; the help window is looked up by name
 * instead. The last test reads the catalogue directly, because the headless answers rest on its
 * default answers.
 */
#include "HostCore.h"
#include "HostDialogs.h"
#include "ModalAnswerer.h"
#include "ScopedEnv.h"
#include "ScriptedAnswerFile.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Fails the test if any modal host window shows up while it lives.
class NoWindowExpected {
public:
    // Has to be constructed before the calls it watches. It also closes the window it reports,
    // since the blocked call could not return otherwise.
    NoWindowExpected()
        : answerer_([](QWidget* window) {
              ADD_FAILURE() << "a window was shown: " << window->windowTitle().toStdString();
              window->close();
          }) {}

private:
    ModalAnswerer answerer_;
};

// For windows that do not block their caller, such as help, which the guard's wait for a modal
// window does not cover.
bool visibleTopLevel(const QString& objectName) {
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == objectName && widget->isVisible())
            return true;
    return false;
}

} // namespace

using namespace refhost::dialogs;

TEST(ScriptedAnswers, AreTakenInOrderPerFunctionWithoutShowingAnything) {
    // Lines are used up per function, whatever stands between them: the message box gets 7, 2 and
    // yes, the notification 3 and 5.
    ScriptedAnswerFile answers("外部接口_信息框\t7\n"
                               "外部接口_通知\t3\n"
                               "外部接口_信息框\t2\n"
                               "外部接口_筛选\t008_001_09\n"
                               "外部接口_信息框\tyes\n"
                               "外部接口_通知\t5\n"
                               "外部接口_帮助\tshown\n"
                               "外部接口_关于\tshown\n");
    NoWindowExpected guard;
    EXPECT_EQ(messageBox(QStringLiteral("001_1000_00026"), QString()), 7);
    EXPECT_EQ(messageBox(QStringLiteral("001_1000_00026"), QString()), 2);
    EXPECT_EQ(notification(QStringLiteral("标题"), QStringLiteral("内容")), 3);
    // The scripted number is returned although the list of schemes is empty, so it is not checked
    // against the list.
    EXPECT_EQ(chooseScheme({}), QStringLiteral("008_001_09"));
    // A scripted text that is no button code answers the safe default.
    EXPECT_EQ(messageBox(QStringLiteral("001_1000_00026"), QString()), 6);
    // 5 is a number but no answer of this window, so it becomes 1 just as unreadable text would.
    EXPECT_EQ(notification(QStringLiteral("标题"), QStringLiteral("内容")), 1);
    help(QStringLiteral("008_01"), QStringLiteral("008"));
    about(QStringLiteral("日程提醒"), QStringLiteral("2.0.00.06.1228"));
    // Lets pending events run first, so a window opened with a delay would be visible by the time
    // it is looked for.
    QApplication::processEvents();
    EXPECT_FALSE(visibleTopLevel(QStringLiteral("帮助窗口")));
}

TEST(HeadlessMode, AnswersCatalogueDefaultsAndShowsNothing) {
    ScopedEnv headless("REFHOST_HEADLESS", "1");
    NoWindowExpected guard;
    const QList<QPair<const char*, int>> defaults{
        {"001_1000_00026", 6}, // keep: nothing deleted without a user
        {"001_1000_00020", 1},
        {"001_1000_00057", 1},
        {"no_such_id", 1},
    };
    for (const auto& [id, expected] : defaults)
        EXPECT_EQ(messageBox(QString::fromUtf8(id), QStringLiteral("x")), expected) << id;
    EXPECT_EQ(notification(QStringLiteral("标题"), QStringLiteral("内容")), 1);
    // Even a scheme marked as default is not chosen: the answer is empty, as after a cancel.
    EXPECT_EQ(chooseScheme({{QStringLiteral("1"), QStringLiteral("a"), QString(), true}}), QString());
    help(QStringLiteral("008_01"), QStringLiteral("008"));
    about(QStringLiteral("日程提醒"), QStringLiteral("2.0.00.06.1228"));
    QApplication::processEvents();
    EXPECT_FALSE(visibleTopLevel(QStringLiteral("帮助窗口")));
}

TEST(HeadlessMode, ScriptedAnswersStillComeFirst) {
    ScopedEnv headless("REFHOST_HEADLESS", "1");
    ScriptedAnswerFile answers("外部接口_信息框\t7\n");
    EXPECT_EQ(messageBox(QStringLiteral("001_1000_00026"), QString()), 7);
    // The one scripted line is used up, so this second call falls back to the headless default.
    EXPECT_EQ(messageBox(QStringLiteral("001_1000_00026"), QString()), 6);
}

TEST(Catalogue, KnowsEveryIdTheModuleShowsAndKeepsDeleteConfirmationSafe) {
    const char* ids[] = {"001_008_00001",  "001_008_00002",  "001_008_00003",  "001_008_00004",
                         "001_008_00006",  "001_008_00009",  "001_1000_00020", "001_1000_00021",
                         "001_1000_00022", "001_1000_00023", "001_1000_00024", "001_1000_00025",
                         "001_1000_00026", "001_1000_00057", "001_1000_00060", "001_002_00001",
                         "001_002_00008",  "001_002_00016"};
    for (const char* id : ids) {
        const auto entry = refhost::catalogueEntry(QString::fromUtf8(id));
        ASSERT_TRUE(entry.has_value()) << id;
        EXPECT_FALSE(entry->text.trimmed().isEmpty()) << id;
    }
    // Used below without a check, which holds because this id is in the list above and the loop
    // has stopped the test if it was missing.
    const auto confirm = refhost::catalogueEntry(QStringLiteral("001_1000_00026"));
    EXPECT_EQ(confirm->buttons, QStringLiteral("keepdelete"));
    EXPECT_EQ(confirm->defaultAnswer, 6);
}
