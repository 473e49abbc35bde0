// Not a test: the demo walkthrough of writing an entry, driven as a user drives
// it, on the demo data offscreen. It creates an entry with 新建日程, finds it in
// the date view and the month count, re-opens it by a double-click and changes
// it, protects it with a password, re-opens it behind the prompt and deletes it
// with 删除日程 behind the prompt. Each step prints what it saw and saves a
// picture; the exit status is 0 when every step saw what it should.
//   entry_walkthrough [output folder]   (default: ./screenshots)
#include "ModalSteps.h"
#include "ScreenshotSession.h"
#include "data/CalendarDate.h"
#include "data/ViewPassword.h"
#include "entry/EntryDialogNames.h"
#include "entry/PasswordDialogNames.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScheduleController.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ImageToolBar.h"
#include "widgets/ReportListView.h"
#include "widgets/TabControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstdio>

namespace {

// Raised by report alone and read at the end of main for the closing line and the exit status.
int failures = 0;

// Prints one check and counts it if it failed. The walk goes on either way, so one run can show
// several failures.
void report(bool ok, const QString& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", qPrintable(what));
    if (!ok)
        ++failures;
}

// Holds the window for the whole walk and offers the actions a user has there: tool-bar clicks,
// double-clicks and reading the views. Dialogs that these actions open are answered by a
// ModalSteps object, which the caller must create before the action.
class Walk {
public:
    explicit Walk(ScreenshotSession& session)
        : session_(session), controller_(*session.module().controller), window_(controller_) {
        window_.created();
        window_.show();
        window_.resize(1000, 680);
        QApplication::processEvents();
    }

    // A picture that cannot be saved is just not printed; it does not count as a failure.
    void picture(QWidget* w, const QString& name) {
        QApplication::processEvents();
        const QString path = session_.path(name);
        if (w->grab().save(path))
            std::printf("     picture %s\n", qPrintable(path));
    }

    // Clicks the first button whose long text matches exactly. A missing button is reported as a
    // failure, so a renamed command does not pass unnoticed.
    void toolBar(const char* text) {
        ImageToolBar* bar = window_.controls().toolBar;
        for (int i = 0; i < bar->itemCount(); ++i)
            if (bar->buttonLongText(i) == QString::fromUtf8(text)) {
                QTest::mouseClick(bar->buttonWidget(i), Qt::LeftButton);
                QApplication::processEvents();
                return;
            }
        report(false, QStringLiteral("no tool-bar button ") + QString::fromUtf8(text));
    }

    // The row of the pair whose first line shows the title; -1 when none.
    int pairOf(const QString& title) {
        AdvancedGrid* grid = window_.controls().dateGrid;
        // An entry takes two grid rows with the title on the first, so only even rows are looked
        // at. The whole cell must match: searching for the old title does not find the one ending
        // in （改）.
        for (int r = 0; r < grid->rowCount(); r += 2)
            if (grid->cellText(r, 1) == QStringLiteral("日程名称：") + title)
                return r;
        return -1;
    }

    // Takes a row that pairOf found; -1 would give an invalid index with no cell to hit.
    void doubleClickPair(int row) {
        AdvancedGrid* grid = window_.controls().dateGrid;
        // visualRect answers in viewport coordinates, so the mouse events below go to the viewport
        // and not to the grid.
        const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    // Today's count in the month view, as the user reads it there.
    QString todaysCount() {
        window_.setCurrentPage(2);
        QApplication::processEvents();
        const CalendarDate& today = controller_.serverTime();
        // A calendar row takes two grid rows and the count is read from the first: a day in
        // calendar row 3 is read at grid row 6.
        const QString count =
            window_.controls().monthGrid->cellText(2 * today.cell().row, today.cell().column);
        // Every call writes the same name, so the picture left at the end is from the last call.
        picture(&window_, QStringLiteral("walk-month.png"));
        // Back to the date view, which the grid clicks of the next steps need in front.
        window_.setCurrentPage(0);
        return count;
    }

    ScreenshotSession& session_;
    ScheduleController& controller_;
    // Must stay below controller_: members are built in the order they are declared, and the
    // window is built from the controller.
    MainWindow window_;
};

// Answers the password prompt once. The password is captured by value because the step runs after
// this function has returned.
ModalSteps::Step unlock(const QString& password) {
    return {QStringLiteral("请输入查看密码"), [password](QWidget* prompt) {
                auto* box = ModalSteps::child<QLineEdit>(prompt, PasswordDialogNames::passwordBox);
                // Typing adds to what is in the box, so a "demo" left from a wrong try would
                // otherwise turn into "demodemo1".
                box->clear();
                ModalSteps::type(prompt, PasswordDialogNames::passwordBox, password);
                ModalSteps::click(prompt, PasswordDialogNames::confirmButton);
            }};
}

} // namespace

// The five steps build on each other: the entry made in step 1 is found again by its title,
// renamed in step 2, protected in step 3, opened in step 4 and deleted in step 5. A failure early
// on therefore usually brings later ones with it.
int main(int argc, char** argv) {
    ScreenshotSession session(argc, argv);
    if (!session.ok())
        return 1;
    QTemporaryDir answers;
    Walk walk(session);
    TestDatabase& db = session.db();
    const QString title = QStringLiteral("演示：部门例会");
    const QString changed = QStringLiteral("演示：部门例会（改）");
    // Taken before anything is written; step 1 must change this count and step 5 must bring it
    // back.
    const QString countBefore = walk.todaysCount();
    std::printf("     today's month count before: \"%s\"\n", qPrintable(countBefore));

    // 1. 新建日程: type the entry and store it.
    {
        ModalSteps steps(
            {{QStringLiteral("新建日程"), [&](QWidget* d) {
                  ModalSteps::type(d, EntryDialogNames::titleBox, title);
                  ModalSteps::type(d, EntryDialogNames::contentBox, QStringLiteral("三楼会议室"));
                  // The list index is the hour itself, as index 30 below is the minute. The start
                  // minute is left alone, and the check further down expects 14:00—15:30.
                  ModalSteps::child<QComboBox>(d, EntryDialogNames::startHourList)->setCurrentIndex(14);
                  ModalSteps::child<QComboBox>(d, EntryDialogNames::endHourList)->setCurrentIndex(15);
                  ModalSteps::child<QComboBox>(d, EntryDialogNames::endMinuteList)->setCurrentIndex(30);
                  ModalSteps::click(d, EntryDialogNames::followCheck);
                  // Pictured before the store button is clicked, while the dialog is still open
                  // with everything filled in.
                  walk.picture(d, QStringLiteral("walk-1-new.png"));
                  ModalSteps::click(d, EntryDialogNames::storeButton);
              }}});
        walk.toolBar("新建日程");
        report(steps.allDone(), QStringLiteral("新建日程 opened the dialog and 确  定 stored it"));
    }
    const int row = walk.pairOf(title);
    // The row is turned into a pair number counted from 1: row 4 is pair 3.
    report(row >= 0,
           QStringLiteral("the date view shows ") + title + QStringLiteral(" in pair %1").arg(row / 2 + 1));
    // Without this check a missing entry (-1) would have row 0 read as its second line, which
    // belongs to another pair.
    if (row >= 0)
        report(walk.window_.controls().dateGrid->cellText(row + 1, 1).endsWith(QStringLiteral("14:00—15:30")),
               QStringLiteral("its second line: ") + walk.window_.controls().dateGrid->cellText(row + 1, 1));
    walk.picture(&walk.window_, QStringLiteral("walk-2-date.png"));
    const QString countAfter = walk.todaysCount();
    // An empty cell could also differ from the count before, so it is ruled out separately.
    report(countAfter != countBefore && !countAfter.isEmpty(),
           QStringLiteral("today's month count now: ") + countAfter);
    bool followed = false;
    for (int i = 0; i < walk.window_.controls().followedList->itemCount(); ++i)
        followed |= walk.window_.controls().followedList->itemText(i, 0) == title;
    report(followed, QStringLiteral("本月关注日程 lists it"));

    // 2. Re-open it with a double-click and change the title.
    {
        QString shown;
        ModalSteps steps({{QStringLiteral("修改日程"), [&](QWidget* d) {
                               // Read before typing, to prove that the double-click opened the
                               // right entry.
                               shown = ModalSteps::child<QLineEdit>(d, EntryDialogNames::titleBox)->text();
                               // Typed onto the end of the title already there, which gives
                               // exactly the text in changed.
                               ModalSteps::type(d, EntryDialogNames::titleBox, QStringLiteral("（改）"));
                               walk.picture(d, QStringLiteral("walk-3-change.png"));
                               ModalSteps::click(d, EntryDialogNames::storeButton);
                           }}});
        walk.doubleClickPair(walk.pairOf(title));
        report(steps.allDone() && shown == title, QStringLiteral("double-click re-opened it: ") + shown);
        report(walk.pairOf(changed) >= 0, QStringLiteral("the date view shows the change: ") + changed);
    }

    // 3. Protect it with a password.
    {
        ModalSteps steps({{QStringLiteral("修改日程"), [&](QWidget* d) {
                               ModalSteps::click(d, EntryDialogNames::passwordCheck);
                               ModalSteps::type(d, EntryDialogNames::passwordBox, QStringLiteral("demo1"));
                               ModalSteps::type(d, EntryDialogNames::confirmationBox,
                                                QStringLiteral("demo1"));
                               ModalSteps::click(d, EntryDialogNames::storeButton);
                           }}});
        walk.doubleClickPair(walk.pairOf(changed));
        // Read straight from the database, because the window does not show what form the password
        // was stored in.
        const QString stored =
            db.scalar(QStringLiteral("select `查看密码` from zg_rc where `日志标题`='%1'").arg(changed));
        // Both checks are needed: the value has the form of a hash, and it is the hash of "demo1".
        // Only its first 16 characters are printed.
        report(steps.allDone() && isViewPasswordHash(stored) &&
                   verifyViewPassword(QStringLiteral("demo1"), stored),
               QStringLiteral("protected: the stored password is a hash (%1…)").arg(stored.left(16)));
    }

    // 4. Re-open it behind the prompt: a wrong password first, then the right one.
    {
        bool ticked = false;
        // The order matters, as the first two steps wait for the same title: the wrong password
        // must bring the prompt back before the right one opens the dialog. If "demo" were let
        // through, the second prompt step would stay undone.
        ModalSteps steps(
            {{QStringLiteral("请输入查看密码"),
              [&](QWidget* p) {
                  ModalSteps::type(p, PasswordDialogNames::passwordBox, QStringLiteral("demo"));
                  walk.picture(p, QStringLiteral("walk-4-prompt.png"));
                  ModalSteps::click(p, PasswordDialogNames::confirmButton);
              }},
             unlock(QStringLiteral("demo1")),
             {QStringLiteral("修改日程"), [&](QWidget* d) {
                  ticked = ModalSteps::child<QCheckBox>(d, EntryDialogNames::passwordCheck)->isChecked();
                  walk.picture(d, QStringLiteral("walk-5-protected.png"));
                  // Closed without storing, so the entry keeps its title and password for step 5.
                  ModalSteps::click(d, EntryDialogNames::closeButton);
              }}});
        walk.doubleClickPair(walk.pairOf(changed));
        report(steps.allDone() && ticked, QStringLiteral("re-opened behind the prompt, 需要密码 ticked"));
    }

    // 5. 删除日程 behind the prompt; the host's question answered "delete" (7).
    {
        const QString path = answers.filePath(QStringLiteral("answers.tsv"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral("外部接口_信息框\t7\n").toUtf8());
        // Closing writes the buffered line to disk before the host is pointed at the file.
        file.close();
        qputenv("REFHOST_ANSWERS", path.toUtf8());
        // The tool-bar command names no entry, so the one to delete is selected first.
        walk.window_.controls().dateGrid->selectCell(walk.pairOf(changed), 1);
        ModalSteps steps({unlock(QStringLiteral("demo1"))});
        walk.toolBar("删除日程");
        // Taken back at once, so the prepared answer holds for this deletion only.
        qunsetenv("REFHOST_ANSWERS");
        const QString left =
            db.scalar(QStringLiteral("select count(*) from zg_rc where `日志标题`='%1'").arg(changed));
        // The row must be gone from the table and from the date view, so a view that was not
        // refreshed fails too.
        report(steps.allDone() && left == QStringLiteral("0") && walk.pairOf(changed) < 0,
               QStringLiteral("删除日程 deleted it behind the prompt"));
        walk.picture(&walk.window_, QStringLiteral("walk-6-deleted.png"));
        report(walk.todaysCount() == countBefore,
               QStringLiteral("today's month count is back to \"%1\"").arg(countBefore));
    }
    walk.window_.hide();
    std::printf("%s\n", failures == 0 ? "walkthrough: every step as expected" : "walkthrough: FAILED");
    return failures == 0 ? 0 : 1;
}
