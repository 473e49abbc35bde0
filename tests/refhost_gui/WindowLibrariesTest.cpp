/*
 * Calls the exported window functions as the module does, with plain C strings in GBK, and checks
 * windows, answers and records. The notification tests need a TestDatabase: its handle goes into
 * the call, and the stored row is then read back by entry id. Help opens a window that does not
 * block, so it is inspected after the call; notification and about block, so a ModalAnswerer is
 * set up before them. The about test also reads the call back from the host's journal.
 */
#include "HostCore.h"
#include "HostJournal.h"
#include "ModalAnswerer.h"
#include "ScopedEnv.h"
#include "ScriptedAnswerFile.h"
#include "TestDatabase.h"
#include "WindowFunctions.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

using refhost::toGbk;

// The GBK byte arrays are temporaries that live until the call has returned, so the pointers into
// them hold for just that long. Sender and receiver are both 0001, module and menu both 008.
int notify(std::intptr_t handle, const QString& title, const QString& text, int entryId) {
    return 外部接口_通知(handle, "0001", "0001", toGbk(title).constData(), toGbk(text).constData(), "008",
                         "008", entryId);
}

QWidget* visibleTopLevel(const QString& objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace

TEST(MsgNotify, RecordsEachNotificationWithTheAnswerGiven) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    // A quote and a backslash in the texts must arrive as typed.
    const QString title = QStringLiteral("客户'回访\\准备");
    const QString text = QStringLiteral("2024年5月6日 09:00——10:00\r\n带上合同");
    struct Case {
        const char* how;
        int expected;
    };
    int entryId = 40;
    // The four cases take the ids 41 to 44. Each query then finds the row of its own case, and a
    // count of 1 proves that nothing was recorded twice.
    for (const Case& c :
         {Case{"scripted 3", 3}, Case{"headless", 1}, Case{"click 知道了", 3}, Case{"click 稍后提醒", 1}}) {
        SCOPED_TRACE(c.how);
        const QString how = QString::fromUtf8(c.how);
        ++entryId;
        // One of the three is created per case and lasts to the end of the round, so no answer
        // source carries over into the next case.
        std::unique_ptr<ScriptedAnswerFile> answers;
        std::unique_ptr<ScopedEnv> headless;
        std::unique_ptr<ModalAnswerer> user;
        QString shownTitle;
        if (how.startsWith(QLatin1String("scripted")))
            answers = std::make_unique<ScriptedAnswerFile>("外部接口_通知\t3\n");
        else if (how == QLatin1String("headless"))
            headless = std::make_unique<ScopedEnv>("REFHOST_HEADLESS", "1");
        else
            user = std::make_unique<ModalAnswerer>([&](QWidget* window) {
                if (auto* caption = window->findChild<QLabel*>(QStringLiteral("caption")))
                    shownTitle = caption->text();
                // mid(6) drops the six characters of "click " and leaves the button's caption,
                // such as 知道了.
                EXPECT_TRUE(ModalAnswerer::clickButton(window, how.mid(6)));
            });
        EXPECT_EQ(notify(db.handle(), title, text, entryId), c.expected);
        if (user) {
            EXPECT_TRUE(user->answered());
            EXPECT_EQ(shownTitle, title);
        }
        const QString where = QStringLiteral(" FROM host_notification WHERE `日程id`=%1").arg(entryId);
        // The row is expected in the cases without a window too: recording does not depend on the
        // notification being shown.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*)") + where), QStringLiteral("1"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT `标题`") + where), title);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT `内容`") + where), text);
        EXPECT_EQ(
            db.scalar(QStringLiteral("SELECT CONCAT(`发送人`,'>',`接收人`,'|',`模块编号`,'|',`菜单编号`)") +
                      where),
            QStringLiteral("0001>0001|008|008"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT `回答`") + where), QString::number(c.expected));
    }
}

TEST(MsgNotify, WithoutAConnectionOrTableNothingIsShownAndTheReminderStays) {
    // Watches for a window during the calls below; closing it lets a blocked call return.
    auto shown = std::make_unique<ModalAnswerer>([](QWidget* window) {
        ADD_FAILURE() << "a window was shown";
        window->close();
    });
    // Handle 0 stands for no connection. The answer is 1, the same as a click on 稍后提醒, so the
    // reminder is not taken as seen.
    EXPECT_EQ(notify(0, QStringLiteral("标题"), QStringLiteral("内容"), 1), 1);
    // Null for each text must be survived as well.
    EXPECT_EQ(外部接口_通知(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0), 1);

    TestDatabase db;
    ASSERT_TRUE(db.ok());
    // Now the connection is good but the row cannot be stored, and the answer must still be 1.
    ASSERT_TRUE(db.exec(QStringLiteral("DROP TABLE host_notification")));
    EXPECT_EQ(notify(db.handle(), QStringLiteral("标题"), QStringLiteral("内容"), 2), 1);
}

TEST(HelpView, OpensOneHelpWindowWithTheModulePage) {
    // The last argument picks the page; 008 before it is the menu number.
    外部接口_帮助(0, "0001", "008", "008_01");
    QWidget* window = visibleTopLevel(QStringLiteral("帮助窗口"));
    ASSERT_NE(window, nullptr);
    auto* browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    // The page names the buttons by the captions they show.
    const QString page = browser->toPlainText();
    for (const char* caption : {"“新建”", "“修改”", "“删除”", "“打印”", "“筛选”"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_FALSE(page.contains(QStringLiteral("新建日程")));
    // Named after what it helps with, not by the module's number.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("帮助 - 日程安排"));

    // Another module, or a name that tries to leave the help folder, gets the
    // plain "no help" page in the same window.
    for (const char* module :
         std::initializer_list<const char*>{"009_02", "../share/refhost/help/008_01", nullptr}) {
        外部接口_帮助(0, "0001", "008", module);
        // The same window object must be reused. The browser pointer found above is read again on
        // that ground.
        EXPECT_EQ(visibleTopLevel(QStringLiteral("帮助窗口")), window);
        EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("暂无帮助内容")))
            << (module ? module : "null");
        EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("帮助 - 模块")))
            << (module ? module : "null");
    }
    // Help stays open by itself, so it is closed here to leave no visible help window behind this
    // test.
    window->close();
}

TEST(AboutBox, ShowsTitleAndVersionAndIsJournaled) {
    const HostJournal journal;
    QStringList labels;
    ModalAnswerer user([&](QWidget* window) {
        for (const QLabel* label : window->findChildren<QLabel*>())
            labels << label->text();
        EXPECT_TRUE(ModalAnswerer::clickButton(window, QStringLiteral("确定")));
    });
    外部接口_关于(0, toGbk(QStringLiteral("日程提醒")).constData(), "2.0.00.06.1228");
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(user.windowTitle(), QStringLiteral("关于日程提醒"));
    EXPECT_TRUE(labels.contains(QStringLiteral("日程提醒")));
    EXPECT_TRUE(labels.contains(QStringLiteral("版本：2.0.00.06.1228")));

    const QList<QJsonObject> lines = journal.lines();
    ASSERT_FALSE(lines.isEmpty());
    // The first journal line is taken as the call made above.
    const QJsonObject line = lines.first();
    EXPECT_EQ(line.value(QStringLiteral("fn")).toString(), QStringLiteral("外部接口_关于"));
    // Arguments are journaled in call order: 0 the handle, 1 the title, 2 the version. value()
    // gives an empty entry when the list is too short, so the comparison fails without a crash.
    // The title is readable text here, no longer GBK bytes.
    EXPECT_EQ(line.value(QStringLiteral("args")).toVariant().toList().value(1).toString(),
              QStringLiteral("日程提醒"));
    EXPECT_EQ(line.value(QStringLiteral("args")).toVariant().toList().value(2).toString(),
              QStringLiteral("2.0.00.06.1228"));
}
