// A host that is not a Qt program: no QApplication before the module opens its
// window, so the module makes one, speaking Chinese, and ends it at unload.
#include "ScopedEnv.h"
#include "TestDatabase.h"

#include "module/ModuleEntry.h"
#include "module/ModuleState.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

struct Seen {
    QString locale;
    QString okText;
    QString selectAll;
    bool windowUp = false;
};

// On the module's GUI thread: what Qt says once the window is up, then 退出.
void lookAndClose(Seen& seen, int triesLeft) {
    QWidget* window = QApplication::activeModalWidget();
    if (!window && triesLeft > 0) {
        QTimer::singleShot(20, [&seen, triesLeft] { lookAndClose(seen, triesLeft - 1); });
        return;
    }
    seen.windowUp = window != nullptr;
    seen.locale = QLocale().name();
    QDialogButtonBox buttons(QDialogButtonBox::Ok);
    seen.okText = buttons.button(QDialogButtonBox::Ok)->text();
    QLineEdit box;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    seen.selectAll =
        menu->actions().isEmpty() ? QString() : menu->actions().last()->text().section('\t', 0, 0);
    if (window)
        QMetaObject::invokeMethod(window, "reject");
}

} // namespace

TEST(OwnApplication, TheModulesOwnApplicationSpeaksChineseAndEndsAtUnload) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    db.exec(QStringLiteral("insert into personnel_file (`员工编号`,`姓名`) values ('1001','张伟')"));
    db.exec(QStringLiteral(
        "insert into host_permission (`职工编号`,`菜单编号`,`权限`) values ('1001','008','01,03,04,05')"));

    // The host's thread of its own waits for the module's application and asks
    // it, through its event queue, to look and close.
    Seen seen;
    std::atomic<bool> asked{false};
    std::thread host([&] {
        for (int i = 0; i < 500 && !asked; ++i) {
            if (QCoreApplication* app = QCoreApplication::instance()) {
                QMetaObject::invokeMethod(
                    app, [&seen] { lookAndClose(seen, 250); }, Qt::QueuedConnection);
                asked = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    ModuleEntry(ModuleState::instance())
        .openSchedule(db.handle(), QStringLiteral("1001"), QStringLiteral("008"));
    host.join();
    ASSERT_TRUE(asked);
    EXPECT_TRUE(seen.windowUp);
    EXPECT_EQ(seen.locale, QStringLiteral("zh_CN"));
    EXPECT_EQ(seen.okText, QStringLiteral("确定"));
    EXPECT_EQ(seen.selectAll, QStringLiteral("全选"));

    ModuleState::instance().context.connectionHandle = 0;
    ModuleState::destroy();
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}
