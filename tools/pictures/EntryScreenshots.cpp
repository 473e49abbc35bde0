// Not a test: opens the entry dialog in both modes and the password prompt on
// the demo data offscreen and saves each as a PNG for a person to look at.
//   entry_screenshots [output folder]   (default: ./screenshots)
#include "ModalSteps.h"
#include "ScreenshotSession.h"
#include "data/ViewPassword.h"
#include "entry/EntryDialogNames.h"
#include "entry/PasswordDialogNames.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleController.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

namespace {

// Raised by each grab step whose PNG was written. The exit code in main compares it with 3, so
// adding or dropping a grab step means changing that number too.
int saved = 0;

// Makes one step out of a window title and an action: the optional preparation runs on the window
// first, then the picture is taken, then the window is closed. It closes even when the saving
// fails, so a bad output folder shows up in the count and does not leave a dialog open.
ModalSteps::Step grab(const QString& title, const QString& path, const ModalSteps::Action& before = {}) {
    return {title, [path, before](QWidget* window) {
                if (before)
                    before(window);
                // Lets pending repaints and layout from the preparation run, so the picture shows
                // the filled fields.
                QApplication::processEvents();
                if (window->grab().save(path)) {
                    std::printf("%s\n", qPrintable(path));
                    ++saved;
                }
                window->close();
            }};
}

} // namespace

int main(int argc, char** argv) {
    ScreenshotSession session(argc, argv);
    if (!session.ok())
        return 1;
    ModuleState& module = session.module();
    TestDatabase& db = session.db();
    // Gives the staff member's entry with the lowest id a password, stored as a hash. The min(id)
    // query below picks out the same row.
    db.exec(QStringLiteral("update zg_rc set `查看密码`='%1' where `职工编号`='1001' order by id limit 1")
                .arg(hashViewPassword(QStringLiteral("demo"))));
    const int protectedId =
        db.scalar(QStringLiteral("select min(id) from zg_rc where `职工编号`='1001'")).toInt();
    // The highest id stands for an entry without the new password, which needs at least two
    // entries for 1001; with one only, both ids would be equal.
    const int otherId =
        db.scalar(QStringLiteral("select max(id) from zg_rc where `职工编号`='1001'")).toInt();

    MainWindow window(*module.controller);
    window.created();
    window.show();
    QApplication::processEvents();

    {
        ModalSteps steps(
            {grab(QStringLiteral("新建日程"), session.path(QStringLiteral("entry-new.png")), [](QWidget* d) {
                ModalSteps::type(d, EntryDialogNames::titleBox, QStringLiteral("部门例会"));
                ModalSteps::click(d, EntryDialogNames::passwordCheck);
                ModalSteps::type(d, EntryDialogNames::passwordBox, QStringLiteral("abc"));
            })});
        module.links.openEntryDialog(EntryMode::New);
    }
    {
        ModalSteps steps(
            {grab(QStringLiteral("修改日程"), session.path(QStringLiteral("entry-change.png")))});
        module.links.openEntryDialog(EntryMode::Edit, otherId);
    }
    {
        // The prompt's step is the third grab and so the last to be counted; the step for 修改日程
        // merely closes that window and adds nothing to the count.
        ModalSteps steps(
            {grab(QStringLiteral("请输入查看密码"), session.path(QStringLiteral("password-prompt.png")),
                  [](QWidget* p) {
                      ModalSteps::type(p, PasswordDialogNames::passwordBox, QStringLiteral("demo"));
                  }),
             {QStringLiteral("修改日程"), [](QWidget* d) { d->close(); }}});
        module.links.openEntryDialog(EntryMode::Edit, protectedId);
    }
    window.hide();
    return saved == 3 ? 0 : 1;
}
