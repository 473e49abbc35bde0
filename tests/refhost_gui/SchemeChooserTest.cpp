/*
 * Drives the window that lets a user pick a filter scheme, through refhost::dialogs::chooseScheme.
 * The call blocks until the window is closed, so each test first sets up a ModalAnswerer whose
 * action reads the list and then clicks or presses a key. The tests cover the number returned for
 * each way of closing the window, the state of the OK button when there are no schemes, and what
 * text is visible.
 */
#include "HostDialogs.h"
#include "ModalAnswerer.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using refhost::dialogs::FilterScheme;

// Number, name, condition and default flag. The second scheme is the default, so an answer of
// 008_001_01 can only come from a changed selection.
const QList<FilterScheme> schemes{
    {QStringLiteral("008_001_01"), QStringLiteral("我的日程"), QStringLiteral("`职工编号`='0001'"), false},
    {QStringLiteral("008_001_02"), QStringLiteral("本月工作事务"), QStringLiteral("`事务类型`='0'"), true},
};

// Finds the list by its object name; null when the window has none.
QListWidget* listOf(QWidget* window) {
    return window->findChild<QListWidget*>(QStringLiteral("列表_筛选方案"));
}

} // namespace

TEST(SchemeChooser, AnswersTheChosenNumberOrEmptyWhenCancelled) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> act;
        QString expected;
    };
    const QList<Case> cases{
        {"default preselected, OK", [](QWidget* w) { ModalAnswerer::clickButton(w, QStringLiteral("确定")); },
         QStringLiteral("008_001_02")},
        {"other row, OK",
         [](QWidget* w) {
             listOf(w)->setCurrentRow(0);
             ModalAnswerer::clickButton(w, QStringLiteral("确定"));
         },
         QStringLiteral("008_001_01")},
        {"double click",
         [](QWidget* w) {
             QListWidget* list = listOf(w);
             // The rectangle is in the coordinates of the list's viewport, so the mouse events go
             // to the viewport and not to the list itself.
             const QRect row = list->visualItemRect(list->item(0));
             // A real double click starts with a press on the same item.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
             // No button is clicked here: the double click itself must choose the row and close
             // the window.
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
         },
         QStringLiteral("008_001_01")},
        {"cancel", [](QWidget* w) { ModalAnswerer::clickButton(w, QStringLiteral("取消")); }, QString()},
        {"escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList shown;
        ModalAnswerer answerer([&](QWidget* window) {
            QListWidget* list = listOf(window);
            ASSERT_NE(list, nullptr);
            for (int n = 0; n < list->count(); ++n)
                shown << list->item(n)->text();
            c.act(window);
        });
        EXPECT_EQ(refhost::dialogs::chooseScheme(schemes), c.expected);
        ASSERT_TRUE(answerer.answered());
        // The default scheme is marked in its row by the suffix （默认）; the other keeps its bare
        // name.
        EXPECT_EQ(shown, (QStringList{QStringLiteral("我的日程"), QStringLiteral("本月工作事务（默认）")}));
    }
}

TEST(SchemeChooser, WithoutSchemesOnlyCancelIsPossible) {
    // Starts true, so a window without an OK button fails the test as well as one where it is
    // enabled.
    bool okEnabled = true;
    ModalAnswerer answerer([&](QWidget* window) {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("确定"))
                okEnabled = button->isEnabled();
        ModalAnswerer::clickButton(window, QStringLiteral("取消"));
    });
    EXPECT_EQ(refhost::dialogs::chooseScheme({}), QString());
    ASSERT_TRUE(answerer.answered());
    EXPECT_FALSE(okEnabled);
}

// The user sees each scheme by its name and number; the condition, the host's own
// statement, is shown nowhere in the window, whichever row is current.
TEST(SchemeChooser, ShowsNamesNeverTheConditions) {
    QStringList texts;
    ModalAnswerer answerer([&](QWidget* window) {
        // The texts are collected again for each row, since a label could change with the
        // selection. Tool tips count as shown text too.
        for (int row : {0, 1}) {
            listOf(window)->setCurrentRow(row);
            for (const QLabel* label : window->findChildren<QLabel*>())
                texts << label->text();
            for (int n = 0; n < listOf(window)->count(); ++n)
                texts << listOf(window)->item(n)->text() << listOf(window)->item(n)->toolTip();
        }
        ModalAnswerer::clickButton(window, QStringLiteral("取消"));
    });
    refhost::dialogs::chooseScheme(schemes);
    ASSERT_TRUE(answerer.answered());
    const QString all = texts.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("我的日程"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("本月工作事务（默认）"))) << all.toStdString();
    for (const FilterScheme& scheme : schemes)
        EXPECT_FALSE(all.contains(scheme.condition)) << all.toStdString();
    // The column name from the first condition is looked for on its own, which catches a condition
    // shown shortened or reworded.
    EXPECT_FALSE(all.contains(QStringLiteral("职工编号"))) << all.toStdString();
}
