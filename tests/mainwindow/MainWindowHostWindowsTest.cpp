// The host's windows while the schedule window is up and modal, used as a user
// uses them: clicks and keys go through the window system, where a window that
// the modal one blocks takes none.
#include "MainWindowFixture.h"
#include "ModalSteps.h"

#include "host/HostServices.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/ImageGroup.h"
#include "widgets/ImageToolBar.h"
#include "widgets/PictureButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

// Looks through the application's top-level widgets for the first one with this object name that
// is on screen. A closed window can stay in that list as hidden, so the visibility test keeps it
// from being found; the result is null when nothing matches.
QWidget* visibleTopLevel(const QString& objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    return nullptr;
}

// A click as the window system delivers it, modality rules included.
void clickAsTheUser(QWidget* window, const char* buttonName) {
    auto* button = window->findChild<QAbstractButton*>(QString::fromUtf8(buttonName));
    // A failed ASSERT returns from this helper alone, and the calling test runs on to its own
    // checks.
    ASSERT_TRUE(button) << buttonName;
    ASSERT_TRUE(window->windowHandle());
    // The event goes to the native window and not to the button, because only there does Qt apply
    // modal blocking. The position must therefore be in window coordinates, which is why the
    // button's centre is mapped up to the window.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(window, button->rect().center()));
    QApplication::processEvents();
}

} // namespace

class HostWindowSteps : public MainWindowFixture {
protected:
    // Windows the host left open are closed first, while window() can still be told apart from
    // them. The environment override is released last, after the base class has finished its own
    // teardown.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window() && w->isVisible())
                w->close();
        MainWindowFixture::TearDown();
        shown_.reset();
    }
    // The window is opened before the override is set, so opening it still runs under the
    // fixture's own setting. The last assertion establishes what the tests built on this rely on:
    // the schedule window is the active modal one.
    void openModal() {
        openWindow();
        // From here on the host shows its windows for real.
        shown_ = std::make_unique<ScopedEnv>("REFHOST_HEADLESS", "0");
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        ASSERT_EQ(QApplication::activeModalWidget(), window());
    }
    // Finds the button by its long text and clicks the button widget directly. When the command
    // opens a blocking dialog, the click returns only after that dialog has closed. An unknown
    // command is recorded as a failure without stopping the test.
    void press(const char* command) {
        ImageToolBar* bar = window()->controls().toolBar;
        for (int i = 0; i < bar->itemCount(); ++i)
            if (bar->buttonLongText(i) == QString::fromUtf8(command)) {
                QTest::mouseClick(bar->buttonWidget(i), Qt::LeftButton);
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << command;
    }
    std::unique_ptr<ScopedEnv> shown_;
};

TEST_F(HostWindowSteps, TheHelpWindowIsUsableAndClosesWhileTheScheduleWindowIsOpen) {
    openModal();
    press("帮助");
    QWidget* help = visibleTopLevel(QStringLiteral("帮助窗口"));
    ASSERT_TRUE(help);
    // It opens over the schedule window and within the screen.
    EXPECT_TRUE(help->screen()->availableGeometry().contains(help->geometry()));
    EXPECT_TRUE(window()->frameGeometry().contains(help->frameGeometry().center()));
    clickAsTheUser(help, "按钮_关闭");
    // Reading the pointer after the close relies on the host hiding its help window and not
    // deleting it; the comparison with the window F1 brings up checks the same thing.
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(window()->isVisible());

    // F1 brings the same window back; Escape closes it.
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QTest::keyClick(window()->controls().searchBox, Qt::Key_F1);
    QWidget* again = visibleTopLevel(QStringLiteral("帮助窗口"));
    ASSERT_EQ(again, help);
    // Sent to the native window, like the click above, so the key would be lost if the schedule
    // window blocked the help window.
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(HostWindowSteps, AboutFilterAndReminderAnswerTheUserOverTheScheduleWindow) {
    openModal();
    struct Case {
        const char* title;
        const char* button;
        std::function<void()> open;
    };
    int reminderAnswer = 0;
    const Case cases[] = {
        {"关于协同办公平台 - 日程安排", "按钮_确定", [this] { press("关于"); }},
        {"选择筛选方案", "按钮_取消",
         [this] { QTest::mouseClick(window()->controls().filterButton, Qt::LeftButton); }},
        {"消息提醒", "按钮_知道了",
         [this, &reminderAnswer] {
             reminderAnswer = static_cast<int>(controller().host().notify(
                 db_->handle(), QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("周会"),
                 QStringLiteral("09:00——10:00"), ModuleCode::schedule, QStringLiteral("008"), 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        bool onTop = false;
        // The steps must be in place before open() is called, since open() does not return until
        // the dialog is closed. The handler runs while the dialog is up, and its button click is
        // what lets open() return.
        ModalSteps steps({{QString::fromUtf8(c.title), [&](QWidget* dialog) {
                               // Either link is accepted as lying over the schedule window: a
                               // widget parent, or a transient parent set on the native window.
                               onTop = dialog->parentWidget() == window() ||
                                       dialog->windowHandle()->transientParent() == window()->windowHandle();
                               clickAsTheUser(dialog, c.button);
                           }}});
        c.open();
        EXPECT_TRUE(steps.allDone());
        EXPECT_TRUE(onTop);
        EXPECT_EQ(QApplication::activeModalWidget(), window());
    }
    // 知道了 answers 3.
    EXPECT_EQ(reminderAnswer, 3);
}

TEST_F(HostWindowSteps, TheWindowIconIsTheSkinsCalendarPicture) {
    openWindow();
    const QPixmap expected = ImageGroup(controller().host().skinToolBarImages()).picture(85);
    // Without the null checks, two missing pictures would compare as equal.
    ASSERT_FALSE(expected.isNull());
    const QIcon icon = window()->windowIcon();
    ASSERT_FALSE(icon.isNull());
    // Images of different formats compare as unequal whatever they show, so both sides are brought
    // to one format first.
    EXPECT_EQ(icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32),
              expected.toImage().convertToFormat(QImage::Format_ARGB32));
}
