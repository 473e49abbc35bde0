/*
 * Exercises the formula dialog in its two modes, adding a column and modifying the selected one,
 * on top of a real settings dialog. Texts are put into the name and formula boxes, confirm() is
 * called, and the result is read from the dialog's result code, the messages shown, the shared
 * formulaColumns list and the rows of the formula list. Modifying also has to refresh the
 * statistics list. A refused entry leaves the dialog usable, so the same one can be confirmed
 * again.
 */
#include "print/FormulaDialog.h"
#include "PrintDialogFixture.h"
#include "print/FormulaColumnList.h"
#include "widgets/CheckedListBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Starts each test with 数量 and 单价 checked for printing, which makes them the two columns the
// formula dialog offers. 日期 and 标题 stay unchecked.
class FormulaDialogTest : public PrintDialogFixture {
protected:
    void SetUp() override {
        // The base has to run first: it fills the source list and redirects the settings folder,
        // and openDialog() builds the dialog on both.
        PrintDialogFixture::SetUp();
        openDialog();
        checkPrintColumn(2); // 数量
        checkPrintColumn(3); // 单价
    }

    // What one confirm() led to. Each message is kept as caption, colon, text, so a single string
    // comparison covers both.
    struct Outcome {
        bool accepted;
        QStringList messages;
    };
    Outcome confirm(FormulaDialog& formula, const QString& name, const QString& text) {
        formula.findChild<QLineEdit*>(QStringLiteral("新列名编辑框"))->setText(name);
        formula.findChild<QLineEdit*>(QStringLiteral("公式编辑框"))->setText(text);
        // It must exist before confirm() is called: a message box holds up that call, and only the
        // answerer's timer can close the box and let the call return.
        MessageAnswerer answerer;
        formula.confirm();
        Outcome outcome{formula.result() == QDialog::Accepted, {}};
        for (const auto& message : answerer.messages)
            outcome.messages.append(message.caption + u':' + message.text);
        return outcome;
    }
};

} // namespace

TEST_F(FormulaDialogTest, NewDialogShowsItsControlsAndChoosingAColumnAppendsIt) {
    FormulaDialog add(FormulaDialog::NewColumn, *dialog);
    add.show();
    // Pending events are handled here so that the focus set on showing has arrived before it is
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(add.windowTitle(), QStringLiteral("公式设置"));
    EXPECT_TRUE(add.isModal());
    EXPECT_EQ(add.findChild<QLabel*>(QStringLiteral("标签5"))->text(),
              QStringLiteral("运算符号说明:“+”、“-”、“*”、“/”、括号嵌套。"));
    EXPECT_EQ(add.findChild<QLabel*>(QStringLiteral("标签3"))->text(),
              QStringLiteral("公式样式:[第一列]*12(52+13)/(14-3)-[第三列]"));
    auto* columns = add.findChild<QComboBox*>(QStringLiteral("列内容"));
    ASSERT_EQ(columns->count(), 2);
    EXPECT_EQ(columns->itemText(0), QStringLiteral("数量"));
    EXPECT_EQ(columns->itemText(1), QStringLiteral("单价"));
    EXPECT_EQ(QApplication::focusWidget(), add.findChild<QLineEdit*>(QStringLiteral("新列名编辑框")));

    auto* formula = add.findChild<QLineEdit*>(QStringLiteral("公式编辑框"));
    formula->setText(QStringLiteral("2*"));
    // The argument is an index into the combo box, so 1 means 单价. Choosing the same column twice
    // inserts it twice, since each choice appends to the text already there.
    add.columnChosen(1);
    add.columnChosen(1);
    EXPECT_EQ(formula->text(), QStringLiteral("2*[单价][单价]"));
    // Focus goes back to the formula with the cursor at its end, so that typing continues after
    // the inserted reference.
    EXPECT_EQ(QApplication::focusWidget(), formula);
    EXPECT_EQ(formula->cursorPosition(), formula->text().size());
}

TEST_F(FormulaDialogTest, NewColumnChecksInTheirOrder) {
    struct Case {
        const char* name;
        const char* formula;
        const char* message; // "" when accepted
    };
    // The rows depend on their order, because all dialogs share formulaColumns: 双倍 is accepted
    // once and is then a duplicate for the next row. Empty boxes are reported first, then a
    // formula that fails its test, then a name already taken.
    const Case cases[] = {
        {"", "[数量]*2", "提示:自定义列标题或者公式填写错误！"},
        {"金额", "", "提示:自定义列标题或者公式填写错误！"},
        {"金额", "[数量*2", "提示:公式设置有误！"},
        {"金额", "[单价]/([数量]-[单价])", "提示:公式设置有误！"},
        {"金额", "[数量]*abc", "提示:公式设置有误！"},
        {"日期", "[数量]*2", "错误:存在同名列！"}, // a list column not printed
        {"数量", "[数量]*2", "错误:存在同名列！"},
        {"双倍", "[数量]*2", ""},
        {"双倍", "[单价]*3", "错误:存在同名列！"}, // another formula column
        {"未打印列", "[内容]*2", ""},              // passes the test; 0 in the report
        {"序号倍数", "[序号]*2", ""},
    };
    for (const Case& c : cases) {
        FormulaDialog add(FormulaDialog::NewColumn, *dialog);
        const Outcome outcome = confirm(add, QString::fromUtf8(c.name), QString::fromUtf8(c.formula));
        // An empty message text marks a row that must be accepted without any message box.
        const bool accepted = *c.message == 0;
        EXPECT_EQ(outcome.accepted, accepted) << c.name << " " << c.formula;
        EXPECT_EQ(outcome.messages, accepted ? QStringList() : QStringList{QString::fromUtf8(c.message)})
            << c.name << " " << c.formula;
    }
    // Only the three accepted rows left a pair behind; the refused ones added nothing.
    EXPECT_EQ(formulaColumns,
              (QStringList{"双倍", "[数量]*2", "未打印列", "[内容]*2", "序号倍数", "[序号]*2"}));
    ASSERT_EQ(dialog->formulaList()->itemCount(), 3);
    EXPECT_EQ(dialog->formulaList()->itemText(0, 0), QStringLiteral("双倍"));
    EXPECT_EQ(dialog->formulaList()->itemText(0, 1), QStringLiteral("[数量]*2"));
}

TEST_F(FormulaDialogTest, AFailedFormulaTestPutsTheFocusOnTheFormula) {
    FormulaDialog add(FormulaDialog::NewColumn, *dialog);
    add.show();
    QApplication::processEvents();
    // Every reference is tested with the value 5, so this becomes 5/(5-5), a division by zero,
    // although the formula is well formed.
    confirm(add, QStringLiteral("金额"), QStringLiteral("[数量]/([数量]-[单价])"));
    // The dialog's own focus child is asked for, which does not depend on which window is active
    // once the message box has closed.
    EXPECT_EQ(add.focusWidget(), add.findChild<QLineEdit*>(QStringLiteral("公式编辑框")));
    EXPECT_TRUE(add.isVisible());
}

TEST_F(FormulaDialogTest, ALongFormulaIsAccepted) {
    QString formula = QStringLiteral("[数量]");
    // Each round adds 9 characters to the first 4, so the loop stops after 222 rounds at 2002
    // characters.
    while (formula.size() < 2000)
        formula += QStringLiteral("+[单价]*1.5");
    FormulaDialog add(FormulaDialog::NewColumn, *dialog);
    EXPECT_TRUE(confirm(add, QStringLiteral("长公式"), formula).accepted);
    EXPECT_EQ(FormulaColumnList::formula(formulaColumns, 1), formula);
}

TEST_F(FormulaDialogTest, ModifyKeepsOrRenamesAndRefreshesTheStatisticsList) {
    addFormulaRow(QStringLiteral("金额"), QStringLiteral("[数量]*[单价]"));
    addFormulaRow(QStringLiteral("双倍"), QStringLiteral("[数量]*2"));
    {
        FormulaDialog modify(FormulaDialog::ModifyColumn, *dialog);
        EXPECT_TRUE(modify.closesAtOnce()); // no row selected
    }
    // Modify mode takes its column from the selected row, so the selection has to be made before
    // the dialog is constructed.
    dialog->formulaList()->setSelectedIndex(0);
    showPage(2);
    auto* statistics = dialog->findChild<CheckedListBox*>(QStringLiteral("统计列表框"));
    // This mark exists only to be lost: its absence after the change shows that the list was
    // filled again.
    statistics->setItemChecked(0, true);
    showPage(1);
    {
        FormulaDialog modify(FormulaDialog::ModifyColumn, *dialog);
        ASSERT_FALSE(modify.closesAtOnce());
        EXPECT_EQ(modify.windowTitle(), QStringLiteral("修改公式设置"));
        EXPECT_EQ(modify.editedColumnName(), QStringLiteral("金额"));
        EXPECT_EQ(modify.findChild<QLineEdit*>(QStringLiteral("新列名编辑框"))->text(),
                  QStringLiteral("金额"));
        EXPECT_EQ(modify.findChild<QLineEdit*>(QStringLiteral("公式编辑框"))->text(),
                  QStringLiteral("[数量]*[单价]"));
        EXPECT_EQ(modify.findChild<QComboBox*>(QStringLiteral("列内容"))->count(), 2);
        // 双倍 belongs to the other row and is refused. The next call keeps 金额, the name of the
        // edited column itself, which must not count as a duplicate.
        const Outcome taken = confirm(modify, QStringLiteral("双倍"), QStringLiteral("[数量]*3"));
        EXPECT_EQ(taken.messages, QStringList{QStringLiteral("错误:存在同名列！")});
        EXPECT_FALSE(taken.accepted);
        const Outcome same = confirm(modify, QStringLiteral("金额"), QStringLiteral("[数量]*[单价]*1.1"));
        EXPECT_TRUE(same.accepted);
        EXPECT_TRUE(same.messages.isEmpty());
    }
    EXPECT_EQ(FormulaColumnList::formula(formulaColumns, 1), QStringLiteral("[数量]*[单价]*1.1"));
    // The statistics list is refreshed at once, its marks gone.
    EXPECT_EQ(statistics->itemTexts(), (QStringList{"数量", "单价", "金额", "双倍"}));
    EXPECT_TRUE(statistics->checkedIndexes().isEmpty());
    {
        // Row 0 is not selected again, so this also relies on the selection outliving the first
        // modification.
        FormulaDialog modify(FormulaDialog::ModifyColumn, *dialog);
        EXPECT_TRUE(confirm(modify, QStringLiteral("总额"), QStringLiteral("[单价]")).accepted);
    }
    // The renamed pair stays in first place; a modification replaces the pair where it stands
    // instead of removing and appending it.
    EXPECT_EQ(formulaColumns, (QStringList{"总额", "[单价]", "双倍", "[数量]*2"}));
    EXPECT_EQ(dialog->formulaList()->itemText(0, 0), QStringLiteral("总额"));
    EXPECT_EQ(dialog->formulaList()->itemText(0, 1), QStringLiteral("[单价]"));
    EXPECT_EQ(statistics->itemTexts(), (QStringList{"数量", "单价", "总额", "双倍"}));
}

TEST_F(FormulaDialogTest, CancelChangesNothing) {
    addFormulaRow(QStringLiteral("金额"), QStringLiteral("[数量]*[单价]"));
    dialog->formulaList()->setSelectedIndex(0);
    FormulaDialog modify(FormulaDialog::ModifyColumn, *dialog);
    modify.show();
    // The new name sits only in the edit box. Without confirm() it must reach neither
    // formulaColumns nor the visible row.
    modify.findChild<QLineEdit*>(QStringLiteral("新列名编辑框"))->setText(QStringLiteral("别的"));
    QTest::mouseClick(modify.findChild<QPushButton*>(QStringLiteral("取消")), Qt::LeftButton);
    EXPECT_EQ(modify.result(), QDialog::Rejected);
    EXPECT_FALSE(modify.isVisible());
    EXPECT_EQ(formulaColumns, (QStringList{"金额", "[数量]*[单价]"}));
    EXPECT_EQ(dialog->formulaList()->itemText(0, 0), QStringLiteral("金额"));
}
