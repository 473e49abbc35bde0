// The keyboard and screen readers in the real window: a key for every tool-bar
// command (named in its tooltip), the tool bar in the Tab order, and a name for
// every control as Qt's accessibility interface reads it.
#include "MainWindowFixture.h"
#include "ModalSteps.h"

#include "entry/EntryDialogNames.h"
#include "host/MessageIds.h"
#include "host/ModuleValues.h"
#include "mainwindow/MainWindowNames.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "widgets/AdvancedGrid.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/ImageToolBar.h"
#include "widgets/ReportListView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <iostream>

namespace {

int buttonOf(const ImageToolBar* bar, const QString& command) {
    for (int i = 0; i < bar->itemCount(); ++i)
        if (bar->buttonLongText(i) == command)
            return i;
    return -1;
}

QString accessibleName(QWidget* control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QString();
}

// What a user can reach or operate: focusable controls, buttons and lists. A
// grid's fixed rows drawn over it take neither focus nor clicks, and a list's
// header is read by its sections.
bool isControl(const QWidget* w) {
    if (qobject_cast<const QHeaderView*>(w) ||
        (w->testAttribute(Qt::WA_TransparentForMouseEvents) && w->focusPolicy() == Qt::NoFocus))
        return false;
    return (w->focusPolicy() & Qt::TabFocus) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// Every visible control of a window without a name, by object name and class.
QStringList unnamedControls(QWidget* window) {
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window) && isControl(w) && !w->objectName().startsWith(QLatin1String("qt_")) &&
            accessibleName(w).trimmed().isEmpty())
            unnamed << w->objectName() + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className());
    return unnamed;
}

} // namespace

class KeyboardSteps : public MainWindowFixture {
protected:
    void activate() {
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }
};

TEST_F(KeyboardSteps, EveryToolBarCommandHasItsKeyNamedInItsTooltip) {
    struct Case {
        const char* command;
        QKeyCombination keys;
        const char* focusOn; // the control the user is in when pressing
        bool inTooltip = true;
    };
    const Case cases[] = {
        {"新建日程", Qt::CTRL | Qt::Key_N, MainWindowNames::searchBox},
        {"修改日程", QKeyCombination(Qt::Key_F2), MainWindowNames::dateGrid},
        {"删除日程", QKeyCombination(Qt::Key_Delete), MainWindowNames::dateGrid},
        {"上周", Qt::ALT | Qt::Key_Left, MainWindowNames::calendarGrid},
        {"下周", Qt::ALT | Qt::Key_Right, MainWindowNames::calendarGrid},
        {"今天", Qt::CTRL | Qt::Key_T, MainWindowNames::searchBox},
        {"打印", Qt::CTRL | Qt::Key_P, MainWindowNames::dateGrid},
        {"帮助", QKeyCombination(Qt::Key_F1), MainWindowNames::searchBox},
        {"关于", Qt::CTRL | Qt::Key_F1, MainWindowNames::searchBox},
        {"退出", Qt::CTRL | Qt::Key_Q, MainWindowNames::searchBox},
        {"退出", Qt::ALT | Qt::Key_X, MainWindowNames::calendarGrid, false},
        {"退出", Qt::CTRL | Qt::Key_Q, MainWindowNames::dateGrid},
    };
    for (const Case& c : cases) {
        const QString command = QString::fromUtf8(c.command);
        SCOPED_TRACE(c.command);
        addEntry(QStringLiteral("2006-12-28"), QStringLiteral("周会"));
        openWindow();
        activate();
        ImageToolBar* bar = window()->controls().toolBar;
        const int index = buttonOf(bar, command);
        ASSERT_GE(index, 0);
        const QString keyText = QKeySequence(c.keys).toString(QKeySequence::NativeText);
        EXPECT_EQ(bar->buttonWidget(index)->toolTip().contains(keyText), c.inTooltip)
            << bar->buttonWidget(index)->toolTip().toStdString() << " lacks " << keyText.toStdString();
        // The command's stored text is its name still.
        EXPECT_EQ(bar->buttonLongText(index), command);

        QSignalSpy commands(bar, &ImageToolBar::buttonClicked);
        // Whatever the command opens (the entry dialog, the print settings) is closed again.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [this] {
            QWidget* top = QApplication::activeModalWidget();
            if (top && top != window() && top->isVisible())
                top->close();
        });
        closer.start(20);
        QWidget* focus = window()->findChild<QWidget*>(QString::fromUtf8(c.focusOn));
        ASSERT_TRUE(focus);
        focus->setFocus();
        QTest::keyClick(focus, c.keys.key(), c.keys.keyboardModifiers());
        QApplication::processEvents();
        closer.stop();
        ASSERT_EQ(commands.count(), 1);
        EXPECT_EQ(commands.first().first().toInt(), index);
        if (command == QStringLiteral("退出")) {
            EXPECT_FALSE(window()->isVisible());
        }
        closeWindow();
        db_->exec(QStringLiteral("delete from zg_rc"));
    }
}

TEST_F(KeyboardSteps, TextBoxesKeepTheirEditingKeysAndHiddenCommandsTheirs) {
    openWindow();
    activate();
    QSignalSpy commands(window()->controls().toolBar, &ImageToolBar::buttonClicked);
    // Delete in the search box deletes a character, not an entry.
    QLineEdit* search = window()->controls().searchBox;
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("abc"));
    QTest::keyClick(search, Qt::Key_Home);
    QTest::keyClick(search, Qt::Key_Delete);
    EXPECT_EQ(search->text(), QStringLiteral("bc"));
    EXPECT_EQ(commands.count(), 0);
    // A command whose button is hidden or disabled takes no key either.
    ImageToolBar* bar = window()->controls().toolBar;
    bar->addButtonState(buttonOf(bar, QStringLiteral("退出")), ImageToolBar::HiddenState);
    bar->addButtonState(buttonOf(bar, QStringLiteral("帮助")), ImageToolBar::DisabledState);
    QTest::keyClick(search, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(search, Qt::Key_F1);
    EXPECT_EQ(commands.count(), 0);
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(KeyboardSteps, TheToolBarIsInTheTabOrderBeforeTheSearchBox) {
    openWindow();
    activate();
    QWidget* search = window()->controls().searchBox;
    ASSERT_EQ(QApplication::focusWidget(), search);
    // Backwards from the search box: every tool-bar button, the last first.
    QStringList reached;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        auto* button = qobject_cast<QToolButton*>(QApplication::focusWidget());
        reached << (button ? button->text() : QStringLiteral("<not a tool button>"));
    }
    EXPECT_EQ(reached,
              QStringList({"退出", "关于", "帮助", "打印", "今天", "下周", "上周", "删除", "修改", "新建"}));
    // And forwards again from the first button through the bar into the search box.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), search);
    // Space on a focused button runs its command, as a click does.
    QSignalSpy commands(window()->controls().toolBar, &ImageToolBar::buttonClicked);
    QWidget* today = window()->controls().toolBar->buttonWidget(
        buttonOf(window()->controls().toolBar, QStringLiteral("今天")));
    today->setFocus(Qt::TabFocusReason);
    QTest::keyClick(today, Qt::Key_Space);
    EXPECT_EQ(commands.count(), 1);
}

TEST_F(KeyboardSteps, AToolBarButtonReachedByTabLooksFocused) {
    openWindow();
    activate();
    QToolButton* last =
        window()->controls().toolBar->buttonWidget(window()->controls().toolBar->itemCount() - 1);
    const QImage before = last->grab().toImage();
    QTest::keyClick(window()->controls().searchBox, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(last->hasFocus());
    const QImage focused = last->grab().toImage();
    EXPECT_NE(focused, before);
    // And plain again once the focus moves on.
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_EQ(last->grab().toImage(), before);
}

TEST_F(KeyboardSteps, EveryControlHasANameForScreenReaders) {
    openWindow();
    for (int page = 0; page < 4; ++page) {
        window()->setCurrentPage(page);
        EXPECT_EQ(unnamedControls(window()), QStringList()) << "page " << page;
    }
    struct Name {
        const char* control;
        const char* name;
    };
    for (const Name& n :
         {Name{MainWindowNames::searchBox, "查询条件"}, Name{MainWindowNames::fuzzyBox, "模糊查询"},
          Name{MainWindowNames::yearBox, "年份"}, Name{MainWindowNames::monthBox, "月份"},
          Name{MainWindowNames::calendarGrid, "选择日期"},
          Name{MainWindowNames::followedList, "本月关注日程"}, Name{MainWindowNames::dateGrid, "当前日期"},
          Name{MainWindowNames::jumpBox, "跳到"}, Name{MainWindowNames::filterButton, "筛选"}}) {
        auto* control = window()->findChild<QWidget*>(QString::fromUtf8(n.control));
        ASSERT_TRUE(control) << n.control;
        // A combo box is read by its value on Linux and named through its label
        // or its own name; the name is there all the same.
        if (qobject_cast<QComboBox*>(control))
            EXPECT_EQ(control->accessibleName(), QString::fromUtf8(n.name)) << n.control;
        else
            EXPECT_EQ(accessibleName(control), QString::fromUtf8(n.name)) << n.control;
    }
    // The label beside the jump box names it for screen readers that follow labels.
    QAccessibleInterface* jump = QAccessible::queryAccessibleInterface(window()->controls().jumpBox);
    QStringList labels;
    for (const auto& [other, relation] : jump->relations(QAccessible::Label))
        labels << other->text(QAccessible::Name);
    EXPECT_EQ(labels, QStringList{QStringLiteral("跳到：")});
    // Tool-bar buttons are read by their captions.
    EXPECT_EQ(accessibleName(window()->controls().toolBar->buttonWidget(0)), QStringLiteral("新建"));

    // The entry dialog, read the same way.
    QStringList entryUnnamed{QStringLiteral("<not opened>")};
    QString dateName;
    ModalSteps steps({{QStringLiteral("新建日程"), [&](QWidget* dialog) {
                           entryUnnamed = unnamedControls(dialog);
                           dateName = accessibleName(dialog->findChild<QWidget*>(EntryDialogNames::dateBox));
                           ModalSteps::click(dialog, EntryDialogNames::closeButton);
                       }}});
    controller().toolBarCommand(buttonOf(window()->controls().toolBar, QStringLiteral("新建日程")));
    EXPECT_TRUE(steps.allDone());
    EXPECT_EQ(entryUnnamed, QStringList());
    EXPECT_EQ(dateName, QStringLiteral("日程日期"));
}

namespace {

// The control the keyboard is on, by object name (a tool-bar button by its caption).
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("<none>");
    if (auto* button = qobject_cast<QToolButton*>(focus); button && focus->objectName().isEmpty())
        return button->text();
    return focus->objectName();
}

// Tab from wherever the focus is until it reaches the named control; the names
// passed on the way, the control last. Real key events only.
QStringList tabTo(const char* name, int most = 40) {
    QStringList path;
    for (int i = 0; i < most && focusName() != QString::fromUtf8(name); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        path << focusName();
    }
    return path;
}

// To the control the keyboard is on, once a closed dialog has given the focus back.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000));
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents();
}

} // namespace

// A user without a mouse: from the window's first focus to an entry of the date
// view, moved about, opened by F2 and Enter, and asked about by Delete.
TEST_F(KeyboardSteps, TheKeyboardAloneChoosesOpensAndDeletesAnEntryOfTheDateView) {
    const QString dec28 = QStringLiteral("2006年12月28日");
    addEntry(dec28, QStringLiteral("晨会"), QStringLiteral("08:00"), QStringLiteral("09:00"));
    addEntry(dec28, QStringLiteral("总结"), QStringLiteral("10:00"), QStringLiteral("11:00"));
    addEntry(dec28, QStringLiteral("周报"), QStringLiteral("15:00"), QStringLiteral("16:00"));
    openWindow();
    activate();
    AdvancedGrid* date = window()->controls().dateGrid;
    ASSERT_EQ(focusName(), QString::fromUtf8(MainWindowNames::searchBox));
    ASSERT_EQ(date->selectedRow(), -1);

    const QStringList path = tabTo(MainWindowNames::dateGrid);
    ASSERT_EQ(focusName(), QString::fromUtf8(MainWindowNames::dateGrid)) << path.join(u' ').toStdString();
    std::cout << "Tab path: " << path.join(QStringLiteral(" → ")).toStdString() << '\n';
    // Focus brings the first entry as the current, chosen cell.
    EXPECT_EQ(date->selectedRow(), 0);
    EXPECT_EQ(date->selectedColumn(), 1);
    EXPECT_EQ(date->cellText(0, 1).contains(QStringLiteral("晨会")), true)
        << date->cellText(0, 1).toStdString();

    struct Move {
        Qt::Key key;
        int row; // the chosen row after the key
    };
    // Left never goes onto the fixed time column; Home and End reach the first and
    // last rows of the one column of entries.
    for (const Move& m :
         {Move{Qt::Key_Down, 1}, Move{Qt::Key_Down, 2}, Move{Qt::Key_Left, 2}, Move{Qt::Key_Right, 2},
          Move{Qt::Key_End, date->rowCount() - 1}, Move{Qt::Key_Home, 0}, Move{Qt::Key_PageDown, -2},
          Move{Qt::Key_Home, 0}, Move{Qt::Key_Down, 1}, Move{Qt::Key_Down, 2}}) {
        press(m.key);
        SCOPED_TRACE(QKeySequence(m.key).toString().toStdString());
        if (m.row == -2)
            EXPECT_GT(date->selectedRow(), 2);
        else
            EXPECT_EQ(date->selectedRow(), m.row);
        EXPECT_EQ(date->selectedColumn(), 1);
        EXPECT_EQ(QApplication::focusWidget(), date);
    }
    std::cout << "Down, Down: row " << date->selectedRow() << " \"" << date->cellText(2, 1).toStdString()
              << "\"\n";

    // F2 and Enter open the chosen entry, as the double-click does.
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_Return}) {
        QString shownTitle;
        ModalSteps steps({{QStringLiteral("修改日程"), [&](QWidget* dialog) {
                               shownTitle =
                                   ModalSteps::child<QLineEdit>(dialog, EntryDialogNames::titleBox)->text();
                               ModalSteps::click(dialog, EntryDialogNames::closeButton);
                           }}});
        press(key);
        EXPECT_TRUE(steps.allDone()) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(shownTitle, QStringLiteral("总结"));
        std::cout << QKeySequence(key).toString().toStdString() << " opened \"" << shownTitle.toStdString()
                  << "\"\n";
        // The offscreen platform has no window manager to activate the window again
        // once the dialog is gone; the window's focus stays where it was.
        activate();
        ASSERT_EQ(QApplication::focusWidget(), date);
    }

    // Delete asks whether to keep the entry (the headless host keeps it).
    clearJournal();
    press(Qt::Key_Delete);
    QStringList asked;
    for (const QStringList& call : journalCalls(QStringLiteral("外部接口_信息框")))
        asked << call.value(1);
    EXPECT_EQ(asked, QStringList{MessageId::keepRecord.toString()});
    std::cout << "Delete asked " << asked.join(u',').toStdString() << '\n';
}

// The calendar and the followed list from the keyboard: a move is the choice a
// click makes, with its events, and Enter opens a list's item.
TEST_F(KeyboardSteps, TheCalendarAndTheFollowedListWorkFromTheKeyboard) {
    addEntry(QStringLiteral("2006年12月29日"), QStringLiteral("年终总结"), QStringLiteral("08:00"),
             QStringLiteral("09:00"), QStringLiteral("内容"), QStringLiteral("真"));
    openWindow();
    activate();
    AdvancedGrid* calendar = window()->controls().calendarGrid;
    tabTo(MainWindowNames::calendarGrid);
    ASSERT_EQ(focusName(), QString::fromUtf8(MainWindowNames::calendarGrid));
    const int row = calendar->selectedRow();
    const int column = calendar->selectedColumn();
    ASSERT_GE(row, 1);
    EXPECT_EQ(calendar->cellText(row, column), QStringLiteral("28"));
    // Right chooses the 29th, and the date view shows that day as after a click.
    press(Qt::Key_Right);
    EXPECT_EQ(calendar->cellText(calendar->selectedRow(), calendar->selectedColumn()), QStringLiteral("29"));
    QString shown;
    for (int r = 0; r < window()->controls().dateGrid->rowCount(); ++r)
        shown += window()->controls().dateGrid->cellText(r, 1);
    EXPECT_TRUE(shown.contains(QStringLiteral("年终总结"))) << shown.toStdString();
    // Up never reaches the row of weekday names.
    for (int i = 0; i < 8; ++i)
        press(Qt::Key_Up);
    EXPECT_EQ(calendar->selectedRow(), 1);

    ReportListView* followed = window()->controls().followedList;
    tabTo(MainWindowNames::followedList);
    ASSERT_EQ(focusName(), QString::fromUtf8(MainWindowNames::followedList));
    EXPECT_EQ(followed->selectedIndex(), 0);
    QString shownTitle;
    ModalSteps steps({{QStringLiteral("修改日程"), [&](QWidget* dialog) {
                           shownTitle =
                               ModalSteps::child<QLineEdit>(dialog, EntryDialogNames::titleBox)->text();
                           ModalSteps::click(dialog, EntryDialogNames::closeButton);
                       }}});
    press(Qt::Key_Return);
    EXPECT_TRUE(steps.allDone());
    EXPECT_EQ(shownTitle, QStringLiteral("年终总结"));
}
