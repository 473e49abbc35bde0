/*
 * Drives the print settings dialog through its real controls and checks what it shows, what it
 * writes to the INI store and which report options it hands to the preview. A typical test opens a
 * dialog, fills in controls by object name, clicks 打印预览 and then reads lastOptions(), the store
 * file or a second dialog. The query list and the formula list belong to the fixture and are
 * shared between the dialogs a test opens, so state carried over comes from these or from the
 * store. Message boxes and modal child dialogs would hold up the test, so a MessageAnswerer or a
 * timer has to be in place before the click that brings them up.
 */
#include "PrintDialogFixture.h"
#include "RawStore.h"
#include "print/PrintSettingsStore.h"
#include "widgets/CheckedListBox.h"
#include "widgets/ColourPicker.h"
#include "widgets/FontColourDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

using PrintSettingsDialogTest = PrintDialogFixture;

QStringList texts(const CheckedListBox* list) {
    return list->itemTexts();
}

// A failed ASSERT_EQ here leaves this helper but not the test that called it, which is marked as
// failed and runs on with whatever the store then holds.
void writeStore(const QList<QPair<QString, QVariant>>& values) {
    ASSERT_EQ(writeRawStore(values), QSettings::NoError);
}

// Reads the file through a QSettings of its own, so a test sees what was really written and not
// what the dialog or the store class remembers. Names are the store's keys, which can differ from
// the control names: the box 序号 is kept as 增加序号. A missing key gives an invalid QVariant, which
// reads as 0 or as an empty string.
QVariant readStore(const QString& name) {
    QSettings raw(PrintSettingsStore::iniFilePath(), QSettings::IniFormat);
    raw.beginGroup(QStringLiteral("software/打印设置"));
    return raw.value(name);
}

} // namespace

// Nothing is stored beforehand, so these are the values the controls start with when no settings
// are loaded. Other tests lean on them, for instance on 保存配置 being checked and on neither
// orientation being chosen.
TEST_F(PrintSettingsDialogTest, FirstRunShowsEveryControlInItsInitialState) {
    openDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("打印预览设置"));
    EXPECT_FALSE(dialog->isModal());
    auto* pages = control<QTabWidget>("选择夹1");
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("基本设置"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("行列设置"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("统计/颜色"));
    EXPECT_EQ(pages->currentIndex(), 0);
    // The application's focus widget exists only while one of its windows is active, so this also
    // needs the dialog to have become the active window. Later tests ask the dialog itself for its
    // focus widget, which does not depend on that.
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("标题"));

    struct Edit {
        const char* name;
        const char* text;
        bool enabled;
    };
    // 统计行保留位数 is the one edit that starts disabled, because the totals mode starts at 不打合计 and
    // that field belongs to 打统计.
    for (const Edit& e : {Edit{"标题", "", true}, Edit{"页眉", "", true}, Edit{"页脚", "", true},
                          Edit{"备注", "", true}, Edit{"行数", "", true}, Edit{"字体大小", "30", true},
                          Edit{"新增列保留位数", "2", true}, Edit{"统计行保留位数", "2", false}}) {
        auto* edit = control<QLineEdit>(e.name);
        EXPECT_EQ(edit->text(), QString::fromUtf8(e.text)) << e.name;
        EXPECT_EQ(edit->isEnabled(), e.enabled) << e.name;
    }
    struct Check {
        const char* name;
        const char* caption;
        bool checked;
        bool enabled;
    };
    // Controls are looked up by object name, as captions are not unique: both 打印列全选 and 统计列全选 read
    // 全选. Name and caption are therefore checked separately.
    for (const Check& c : {Check{"保存配置", "保存配置", true, true},
                           Check{"居中打印", "居中打印", false, true},
                           Check{"打印列全选", "全选", false, true},
                           Check{"序号", "增加序号列", false, true},
                           Check{"列千分符选择框", "千分位分隔", false, true},
                           Check{"统计列全选", "全选", false, false},
                           Check{"统计千分符选择框", "千分位分隔", false, true},
                           Check{"默认色", "默认色", false, true},
                           Check{"自配色", "自带配色", false, true},
                           Check{"自定义行", "自定义行", false, true},
                           Check{"自定义列", "自定义列", false, true},
                           Check{"纸张方向0", "纵向", false, true},
                           Check{"纸张方向1", "横向", false, true},
                           Check{"线型1", "", true, true},
                           Check{"类别2", "", false, true},
                           Check{"线型3", "", false, true},
                           Check{"线型4", "", false, true},
                           Check{"不打合计", "不打印", true, true},
                           Check{"打合计", "打印合计", false, true},
                           Check{"打统计", "打印统计", false, true}}) {
        // QAbstractButton is the common base of check boxes and radio buttons, so one table can
        // cover both kinds.
        auto* box = control<QAbstractButton>(c.name);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(box->isChecked(), c.checked) << c.name;
        EXPECT_EQ(box->isEnabled(), c.enabled) << c.name;
    }
    for (const char* name : {"线型1", "类别2", "线型3", "线型4"})
        EXPECT_FALSE(control<QRadioButton>(name)->icon().isNull()) << name;
    for (const char* name : {"打印预览", "取消", "字体", "添加"})
        EXPECT_TRUE(control<QPushButton>(name)->isEnabled()) << name;
    EXPECT_EQ(control<QPushButton>("字体")->text(), QStringLiteral("标题字体"));
    EXPECT_EQ(dialog->titleFont().family(), QStringLiteral("宋体"));
    EXPECT_TRUE(control<QLabel>("标签19")->text() == QStringLiteral("文本用\"|\"分隔"));

    auto* paper = control<QComboBox>("纸张");
    EXPECT_EQ(paper->count(), 9);
    // An index of -1 is Qt's value for a combo box with nothing chosen. It is also the number that
    // gets stored when the user leaves the box alone.
    EXPECT_EQ(paper->currentIndex(), -1);
    auto* position = control<QComboBox>("页号位置");
    EXPECT_EQ(position->count(), 7);
    EXPECT_EQ(position->currentIndex(), -1);

    // The other tests address the print columns by their index in this order: 0 is 日期, 1 is 标题, 2
    // is 数量 and 3 is 单价.
    EXPECT_EQ(texts(dialog->printColumnList()), (QStringList{"日期", "标题", "数量", "单价"}));
    EXPECT_TRUE(dialog->printColumnList()->checkedIndexes().isEmpty());
    EXPECT_EQ(dialog->formulaList()->columnTitle(0), QStringLiteral("列名"));
    EXPECT_EQ(dialog->formulaList()->columnTitle(1), QStringLiteral("公式"));
    EXPECT_EQ(dialog->formulaList()->itemCount(), 0);
    auto* statistics = control<CheckedListBox>("统计列表框");
    EXPECT_EQ(statistics->count(), 0);
    EXPECT_FALSE(statistics->isEnabled());
    for (const char* name : {"标题颜色", "奇行色", "偶行色", "标题颜色1", "奇列色", "偶列色"}) {
        auto* picker = control<ColourPicker>(name);
        EXPECT_EQ(picker->colourReference(), 0xFFFFFF) << name;
        EXPECT_FALSE(picker->isEnabled()) << name;
    }
    // Fits a 1024 x 768 screen.
    EXPECT_LE(dialog->frameGeometry().width(), 1024);
    EXPECT_LE(dialog->frameGeometry().height(), 740);
}

// Fills in one dialog, saves through the preview button and compares a second dialog with it. Both
// halves matter: the stored values must return, and the choices that are not stored must be back
// at their starting state.
TEST_F(PrintSettingsDialogTest, SavedChoicesComeBackInTheNextDialog) {
    openDialog();
    control<QLineEdit>("标题")->setText(QStringLiteral("本月日程"));
    control<QLineEdit>("页眉")->setText(QStringLiteral("左|中|右"));
    control<QLineEdit>("页脚")->setText(QStringLiteral("第一|第二"));
    control<QLineEdit>("备注")->setText(QStringLiteral("仅供内部使用"));
    control<QLineEdit>("行数")->setText(QStringLiteral("20"));
    control<QComboBox>("页号位置")->setCurrentIndex(5);
    control<QComboBox>("纸张")->setCurrentIndex(2);
    // An emptied font size is a choice in its own right. The next dialog must show it empty and
    // not fall back to the starting text 30.
    control<QLineEdit>("字体大小")->clear();
    click("序号");
    click("纸张方向0");
    click("居中打印");
    click("自定义列");
    // A colour reference keeps red in its lowest byte, so 0x3366CC is red 0xCC, green 0x66 and
    // blue 0x33, and the 0x0000FF below is pure red.
    control<ColourPicker>("奇列色")->setColourReference(0x3366CC);
    control<ColourPicker>("标题颜色")->setColourReference(0x0000FF);
    checkPrintColumn(1);
    // Formula columns, line type, totals and decimals are not kept.
    addFormulaRow(QStringLiteral("金额"), QStringLiteral("[数量]*[单价]"));
    click("线型4");
    click("打合计");
    // The spy counts from its construction on, so it has to be made before the click. The save
    // happens during that same click.
    QSignalSpy built(dialog.get(), &PrintSettingsDialog::previewRequested);
    click("打印预览");
    ASSERT_EQ(built.count(), 1);

    openDialog();
    // formulaColumns lives outside the dialog, so the row added through the first dialog would
    // still be in it if opening the second one did not empty it.
    EXPECT_TRUE(formulaColumns.isEmpty());
    EXPECT_EQ(dialog->formulaList()->itemCount(), 0);
    EXPECT_EQ(control<QLineEdit>("标题")->text(), QStringLiteral("本月日程"));
    EXPECT_EQ(control<QLineEdit>("页眉")->text(), QStringLiteral("左|中|右"));
    EXPECT_EQ(control<QLineEdit>("页脚")->text(), QStringLiteral("第一|第二"));
    EXPECT_EQ(control<QLineEdit>("备注")->text(), QStringLiteral("仅供内部使用"));
    EXPECT_EQ(control<QLineEdit>("行数")->text(), QStringLiteral("20"));
    EXPECT_EQ(control<QComboBox>("页号位置")->currentIndex(), 5);
    EXPECT_EQ(control<QComboBox>("纸张")->currentIndex(), 2);
    EXPECT_EQ(control<QLineEdit>("字体大小")->text(), QString());
    EXPECT_TRUE(control<QCheckBox>("序号")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("纸张方向0")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("居中打印")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("自定义列")->isChecked());
    // Loading has to apply the same rule as a click: with 自定义列 checked, the column pickers are
    // usable and the row pickers stay disabled. Restoring just the check mark would leave 奇列色
    // disabled.
    EXPECT_TRUE(control<ColourPicker>("奇列色")->isEnabled());
    EXPECT_FALSE(control<ColourPicker>("奇行色")->isEnabled());
    EXPECT_EQ(control<ColourPicker>("奇列色")->colourReference(), 0x3366CC);
    EXPECT_EQ(control<ColourPicker>("标题颜色")->colourReference(), 0x0000FF);
    EXPECT_TRUE(control<QRadioButton>("线型1")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("不打合计")->isChecked());
    EXPECT_TRUE(dialog->printColumnList()->checkedIndexes().isEmpty());
}

// The stored orientation has two values, 0 for 纵向 and 1 for 横向, so having neither chosen cannot be
// kept as such. It is written as 1 and the next dialog comes up with 横向 checked, while the combo
// boxes do return to no choice through -1.
TEST_F(PrintSettingsDialogTest, NeitherOrientationAndNoPaperAreSavedAsLandscapeAndMinusOne) {
    openDialog();
    checkPrintColumn(0);
    click("打印预览");
    EXPECT_EQ(readStore(QStringLiteral("纸张方向")).toInt(), 1);
    EXPECT_EQ(readStore(QStringLiteral("纸张")).toInt(), -1);
    EXPECT_EQ(readStore(QStringLiteral("页号位置")).toInt(), -1);
    // Check boxes are stored as the words 真 and 假, not as numbers or as true and false.
    EXPECT_EQ(readStore(QStringLiteral("增加序号")).toString(), QStringLiteral("假"));
    openDialog();
    EXPECT_TRUE(control<QRadioButton>("纸张方向1")->isChecked());
    EXPECT_EQ(control<QComboBox>("纸张")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>("页号位置")->currentIndex(), -1);
}

// Three dialogs in a row: the first saves, the second loads that and is told not to keep its
// settings, the third must start empty. The store works as a switch here, since ID 0 stops loading
// while the older values stay in the file.
TEST_F(PrintSettingsDialogTest, NotKeepingWritesIdZeroAndTheNextDialogStartsFresh) {
    openDialog();
    control<QLineEdit>("标题")->setText(QStringLiteral("第一次"));
    checkPrintColumn(0);
    click("打印预览");
    openDialog();
    ASSERT_EQ(control<QLineEdit>("标题")->text(), QStringLiteral("第一次"));
    control<QLineEdit>("标题")->setText(QStringLiteral("第二次"));
    // Checked print columns are not stored, so each new dialog needs one checked again before its
    // preview can be built.
    checkPrintColumn(0);
    // The box is checked at this point, so this click turns keeping off.
    click("保存配置");
    click("打印预览");
    EXPECT_EQ(readStore(QStringLiteral("ID")).toInt(), 0);
    EXPECT_EQ(readStore(QStringLiteral("标题")).toString(), QStringLiteral("第一次"));
    openDialog();
    EXPECT_EQ(control<QLineEdit>("标题")->text(), QString());
    EXPECT_TRUE(control<QCheckBox>("保存配置")->isChecked());
}

TEST_F(PrintSettingsDialogTest, StoredValuesThatDoNotReadLeaveTheirControlsAsTheyStart) {
    // The ID of 1 makes the dialog load the rest, so each odd value reaches its control. 纸张 and
    // 纸张方向 are not numbers, 99 is beyond the 7 entries of 页号位置, and "1" and "true" are not the
    // word 真 that a checked box needs.
    writeStore({{"ID", 1},
                {"标题", "可读"},
                {"纸张", "abc"},
                {"页号位置", 99},
                {"纸张方向", "横"},
                {"增加序号", "1"},
                {"居中打印", "true"},
                {"默认色", "真"},
                {"自定义行", "真"},
                {"行标", "red"},
                {"奇行", 255}});
    openDialog();
    EXPECT_EQ(control<QLineEdit>("标题")->text(), QStringLiteral("可读"));
    EXPECT_EQ(control<QComboBox>("纸张")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>("页号位置")->currentIndex(), -1);
    EXPECT_FALSE(control<QRadioButton>("纸张方向0")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("纸张方向1")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("序号")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("居中打印")->isChecked());
    // 默认色 first, then 自定义行, whose rule unchecks 默认色.
    EXPECT_FALSE(control<QCheckBox>("默认色")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("自定义行")->isChecked());
    // The check mark did load, so the row pickers are enabled although one of their colours did
    // not read. The text red leaves 标题颜色 at its starting white, while 255 is taken as it stands.
    EXPECT_TRUE(control<ColourPicker>("标题颜色")->isEnabled());
    EXPECT_EQ(control<ColourPicker>("标题颜色")->colourReference(), 0xFFFFFF);
    EXPECT_EQ(control<ColourPicker>("奇行色")->colourReference(), 255);
    // A missing colour reads as 0: black.
    EXPECT_EQ(control<ColourPicker>("偶行色")->colourReference(), 0);

    writeStore({{"ID", "1x"}});
    openDialog();
    EXPECT_EQ(control<QLineEdit>("标题")->text(), QString());
}

// A size stored for a larger paper comes back within what this one holds, with
// a word; the preview then goes on with it.
TEST_F(PrintSettingsDialogTest, StoredFontSizeTooLargeForThePaperIsBroughtWithinIt) {
    writeStore({{"ID", 1}, {"纸张", 0}, {"纸张方向", 0}, {"字体大小", "5000"}});
    // The message comes up while the dialog loads its settings, so the answerer has to exist
    // before openDialog().
    MessageAnswerer answerer;
    openDialog();
    ASSERT_EQ(answerer.messages.size(), 1);
    EXPECT_EQ(answerer.messages[0].text,
              QStringLiteral("保存的字体大小超过了所选纸张能容纳的大小，已改为748。"));
    EXPECT_EQ(control<QLineEdit>("字体大小")->text(), QStringLiteral("748"));
    checkPrintColumn(0);
    QSignalSpy built(dialog.get(), &PrintSettingsDialog::previewRequested);
    click("打印预览");
    ASSERT_EQ(built.count(), 1);
    EXPECT_EQ(dialog->lastOptions().fontSize, 748);
    // Still a single message: the corrected 748 passes the check made for the preview, so the user
    // is told once.
    EXPECT_EQ(answerer.messages.size(), 1);
}

TEST_F(PrintSettingsDialogTest, UnwritableStoreIsReportedAndThePreviewGoesOn) {
    // A folder is created at the very path of the INI file, so the file can be neither read nor
    // written there. Opening the dialog must cope with that as well and start with empty fields.
    ASSERT_TRUE(QDir().mkpath(PrintSettingsStore::iniFilePath()));
    openDialog();
    EXPECT_EQ(control<QLineEdit>("标题")->text(), QString());
    checkPrintColumn(0);
    QSignalSpy built(dialog.get(), &PrintSettingsDialog::previewRequested);
    MessageAnswerer answerer;
    click("打印预览");
    ASSERT_EQ(answerer.messages.size(), 1);
    EXPECT_TRUE(answerer.messages[0].text.startsWith(QStringLiteral("打印设置未能保存！")));
    EXPECT_EQ(answerer.messages[0].caption, QStringLiteral("提示"));
    // A failed save costs the user a message but not the preview.
    EXPECT_EQ(built.count(), 1);
}

// Fixes an order inside the preview button: the settings are saved first and the chosen columns
// are checked afterwards. The title therefore reaches the store although no preview is built.
TEST_F(PrintSettingsDialogTest, SettingsAreSavedAlthoughNoColumnIsChosen) {
    openDialog();
    control<QLineEdit>("标题")->setText(QStringLiteral("未选列"));
    QSignalSpy built(dialog.get(), &PrintSettingsDialog::previewRequested);
    MessageAnswerer answerer;
    click("打印预览");
    ASSERT_EQ(answerer.messages.size(), 1);
    EXPECT_EQ(answerer.messages[0].text, QStringLiteral("没有选择要进行打印的列！"));
    EXPECT_EQ(answerer.messages[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(answerer.messages[0].icon, QMessageBox::Critical);
    // Page 1 holds the print column list, so the dialog moves to the place where the error can be
    // put right, and it stays open.
    EXPECT_EQ(currentPage(), 1);
    EXPECT_EQ(built.count(), 0);
    EXPECT_EQ(readStore(QStringLiteral("标题")).toString(), QStringLiteral("未选列"));
    EXPECT_TRUE(dialog->isVisible());
}

// Counterpart to the test above, for checks that come before the save. Each failure must name its
// problem, switch to the page of the control concerned and, for the two text fields, put the focus
// there.
TEST_F(PrintSettingsDialogTest, FailedChecksBeforeSavingSaveNothingAndLeadToTheirControl) {
    openDialog();
    checkPrintColumn(0);
    control<QLineEdit>("标题")->setText(QStringLiteral("不存"));
    // Five parts need four separators, one more than the 3 allowed. Four parts would still pass.
    control<QLineEdit>("页脚")->setText(QStringLiteral("a|b|c|d|e"));
    MessageAnswerer answerer;
    click("打印预览");
    ASSERT_EQ(answerer.messages.size(), 1);
    EXPECT_EQ(answerer.messages[0].text, QStringLiteral("页脚中设置的“|”不能多于3个！"));
    EXPECT_EQ(answerer.messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(currentPage(), 0);
    EXPECT_EQ(dialog->focusWidget(), control<QLineEdit>("页脚"));
    // The file's absence shows that the click stopped before saving. This holds as long as nothing
    // earlier in the test has written the store.
    EXPECT_FALSE(QFile::exists(PrintSettingsStore::iniFilePath()));

    control<QLineEdit>("页脚")->clear();
    click("打统计");
    control<QLineEdit>("统计行保留位数")->setText(QStringLiteral("-4"));
    // Moving to page 1 first makes the later check for page 2 meaningful: the dialog must have
    // switched pages by itself.
    showPage(1);
    click("打印预览");
    ASSERT_EQ(answerer.messages.size(), 2);
    EXPECT_EQ(answerer.messages[1].text, QStringLiteral("统计行保留位数的设置范围为-3到3之间！"));
    EXPECT_EQ(currentPage(), 2);
    EXPECT_EQ(dialog->focusWidget(), control<QLineEdit>("统计行保留位数"));

    // 2.5 lies within -3 to 3, so the range check lets it through and the next check speaks up, as
    // no statistics column is ticked.
    control<QLineEdit>("统计行保留位数")->setText(QStringLiteral("2.5"));
    click("打印预览");
    ASSERT_EQ(answerer.messages.size(), 3);
    EXPECT_EQ(answerer.messages[2].text, QStringLiteral("没有选择要进行统计的列！"));
    EXPECT_EQ(currentPage(), 2);
}

TEST_F(PrintSettingsDialogTest, TotalsModeEnablesTheStatisticsControls) {
    openDialog();
    const char* statisticsControls[] = {"统计列表框", "统计列全选", "统计行保留位数"};
    struct Step {
        const char* mode;
        bool enabled;
    };
    // 打统计 is entered twice and left once for each of the other two modes, so both ways of
    // switching the controls off again are covered.
    for (const Step& step :
         {Step{"打统计", true}, Step{"打合计", false}, Step{"打统计", true}, Step{"不打合计", false}}) {
        showPage(2);
        click(step.mode);
        for (const char* name : statisticsControls)
            EXPECT_EQ(control<QWidget>(name)->isEnabled(), step.enabled) << step.mode << " " << name;
    }
}

// The four colour boxes exclude one another but, unlike radio buttons, may also all be off:
// clicking a checked box clears it. The row pickers follow 自定义行 and the column pickers follow
// 自定义列.
TEST_F(PrintSettingsDialogTest, ColourBoxesFollowTheirRulesOnTheRealControls) {
    openDialog();
    showPage(2);
    const char* boxes[] = {"默认色", "自配色", "自定义行", "自定义列"};
    const char* rowPickers[] = {"标题颜色", "奇行色", "偶行色"};
    const char* columnPickers[] = {"标题颜色1", "奇列色", "偶列色"};
    struct Step {
        const char* clicked;
        const char* checked; // the one box checked afterwards, or ""
        bool rows;
        bool columns;
    };
    const Step steps[] = {
        {"自定义行", "自定义行", true, false}, {"自定义列", "自定义列", false, true},
        {"默认色", "默认色", false, false},    {"自定义行", "自定义行", true, false},
        {"自配色", "自配色", false, false},    {"自配色", "", false, false},
        {"自定义列", "自定义列", false, true}, {"自定义列", "", false, false},
    };
    // The steps form a chain, each starting from the state the one before left, so their order
    // matters. The second 自配色, for example, clears the box because the step before had checked it.
    for (const Step& step : steps) {
        click(step.clicked);
        // The QByteArray makes this a comparison of text; comparing the two const char* would
        // compare addresses. An empty string matches no box, so such a step expects all four to be
        // off.
        for (const char* box : boxes)
            EXPECT_EQ(control<QCheckBox>(box)->isChecked(), QByteArray(box) == step.checked)
                << "after " << step.clicked << ": " << box;
        for (const char* picker : rowPickers)
            EXPECT_EQ(control<ColourPicker>(picker)->isEnabled(), step.rows) << step.clicked << picker;
        for (const char* picker : columnPickers)
            EXPECT_EQ(control<ColourPicker>(picker)->isEnabled(), step.columns) << step.clicked << picker;
    }
}

// The statistics list is rebuilt on entering page 2, not with each tick in the print column list.
// Between visits it may lag behind the print columns.
TEST_F(PrintSettingsDialogTest, StatisticsListFollowsPageTwoNotSingleChecks) {
    openDialog();
    addFormulaRow(QStringLiteral("金额"), QStringLiteral("[数量]*[单价]"));
    auto* statistics = control<CheckedListBox>("统计列表框");
    showPage(1);
    checkPrintColumn(2);
    checkPrintColumn(3);
    EXPECT_EQ(statistics->count(), 0);
    showPage(2);
    EXPECT_EQ(texts(statistics), (QStringList{"数量", "单价", "金额"}));
    EXPECT_TRUE(statistics->checkedIndexes().isEmpty());
    // This tick is there to be lost: the next rebuild gives fresh, unticked items.
    statistics->setItemChecked(0, true);
    showPage(1);
    checkPrintColumn(0);
    EXPECT_EQ(texts(statistics), (QStringList{"数量", "单价", "金额"}));
    showPage(2);
    // 日期 was checked last but stands first, as the rebuild takes the checked columns in list order
    // and puts the formula columns behind them.
    EXPECT_EQ(texts(statistics), (QStringList{"日期", "数量", "单价", "金额"}));
    EXPECT_TRUE(statistics->checkedIndexes().isEmpty());

    // With 全选 on the statistics side, every refreshed item comes checked.
    click("打统计");
    // 统计列全选 is disabled until 打统计 is chosen, which is why the mode is clicked first.
    click("统计列全选");
    EXPECT_EQ(statistics->checkedIndexes().size(), 4);
    showPage(1);
    showPage(2);
    EXPECT_EQ(statistics->checkedIndexes().size(), 4);
    click("统计列全选");
    EXPECT_TRUE(statistics->checkedIndexes().isEmpty());

    // 打印列全选 fills the list at once, with every column but no formula column.
    showPage(1);
    // Unlike a single tick, this box refills the statistics list while page 1 is still showing. 金额
    // drops out, although its formula row still exists.
    click("打印列全选");
    EXPECT_EQ(dialog->printColumnList()->checkedIndexes().size(), 4);
    EXPECT_EQ(texts(statistics), (QStringList{"日期", "标题", "数量", "单价"}));
    click("打印列全选");
    EXPECT_TRUE(dialog->printColumnList()->checkedIndexes().isEmpty());
    EXPECT_EQ(statistics->count(), 0);
}

TEST_F(PrintSettingsDialogTest, DeletingAFormulaColumnTakesItOutOfTheStatisticsList) {
    openDialog();
    addFormulaRow(QStringLiteral("金额"), QStringLiteral("[数量]*[单价]"));
    addFormulaRow(QStringLiteral("双倍"), QStringLiteral("[数量]*2"));
    checkPrintColumn(2);
    showPage(2);
    auto* statistics = control<CheckedListBox>("统计列表框");
    ASSERT_EQ(texts(statistics), (QStringList{"数量", "金额", "双倍"}));
    // Index 2 is 双倍. Its tick must survive the deletion of 金额, even though the item moves up to
    // index 1.
    statistics->setItemChecked(2, true);
    showPage(1);

    MessageAnswerer answerer;
    // The current item and the selection are separate things in a Qt item view, so both are
    // cleared to leave no row that could count as chosen.
    dialog->formulaList()->setCurrentItem(nullptr);
    dialog->formulaList()->clearSelection();
    dialog->deleteFormula();
    ASSERT_EQ(answerer.messages.size(), 1);
    EXPECT_EQ(answerer.messages[0].text, QStringLiteral("没有选择任何要删除的列名！"));
    EXPECT_EQ(answerer.messages[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(answerer.messages[0].icon, QMessageBox::Information);

    dialog->formulaList()->setSelectedIndex(0);
    dialog->deleteFormula();
    // formulaColumns is a flat list with two entries for each row, the name and then its formula.
    // Deleting row 0 must take out both, or the remaining names and formulas would be paired
    // wrongly.
    EXPECT_EQ(formulaColumns, (QStringList{"双倍", "[数量]*2"}));
    EXPECT_EQ(dialog->formulaList()->itemCount(), 1);
    EXPECT_EQ(dialog->formulaList()->itemText(0, 0), QStringLiteral("双倍"));
    EXPECT_EQ(texts(statistics), (QStringList{"数量", "双倍"}));
    EXPECT_EQ(statistics->checkedTexts(), (QStringList{"双倍"}));
}

TEST_F(PrintSettingsDialogTest, RightClickOnTheFormulaListOffersModifyAndDelete) {
    openDialog();
    showPage(1);
    auto* menu = control<QMenu>("右键菜单");
    QWidget* viewport = dialog->formulaList()->viewport();
    // The event goes to the viewport, where an item view receives its mouse input, and it carries
    // the same point in local and in global coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(viewport, &event);
    // sendEvent() has already returned with the menu open, so the menu must be shown without
    // blocking. A menu run with exec() would keep the test here.
    ASSERT_TRUE(menu->isVisible());
    QStringList items;
    for (QAction* action : menu->actions())
        items.append(action->text());
    EXPECT_EQ(items, (QStringList{"修改", "删除"}));
    MessageAnswerer answerer;
    menu->actions().at(1)->trigger();
    // Triggering an action from code does not close its menu, so it is hidden by hand.
    menu->hide();
    ASSERT_EQ(answerer.messages.size(), 1);
    EXPECT_EQ(answerer.messages[0].text, QStringLiteral("没有选择任何要删除的列名！"));
}

// Sets the choices to values that differ from the starting ones where possible, and uses awkward
// input to fix the conversions as well: empty parts, fractions, text in place of a number and
// ticks made out of order.
TEST_F(PrintSettingsDialogTest, ThePreviewGetsEveryChoice) {
    openDialog();
    control<QLineEdit>("标题")->setText(QStringLiteral("报表"));
    // The empty second part must stay in place. Dropping it would turn four parts into three and
    // move b and c forward by one.
    control<QLineEdit>("页眉")->setText(QStringLiteral("a||b|c"));
    control<QLineEdit>("行数")->setText(QStringLiteral("12.9"));
    control<QLineEdit>("字体大小")->clear();
    control<QComboBox>("纸张")->setCurrentIndex(3);
    control<QComboBox>("页号位置")->setCurrentIndex(6);
    click("类别2");
    click("序号");
    // Column 3 is ticked before column 1, yet the options must list them as 1, 3: list order
    // counts, not the order of ticking.
    checkPrintColumn(3);
    checkPrintColumn(1);
    addFormulaRow(QStringLiteral("金额"), QStringLiteral("[数量]*[单价]"));
    showPage(1);
    // Fractions are cut off towards zero, so -2.7 becomes -2 and the 12.9 rows above become 12.
    control<QLineEdit>("新增列保留位数")->setText(QStringLiteral("-2.7"));
    click("列千分符选择框");
    showPage(2);
    click("打统计");
    auto* statistics = control<CheckedListBox>("统计列表框");
    // The list now holds 标题, 单价 and 金额, so these ticks pick 金额 and then 标题. The totals name them
    // in list order, behind the entry for the mode.
    statistics->setItemChecked(2, true);
    statistics->setItemChecked(0, true);
    // Text that is no number counts as 0, which lies within the allowed range, so the preview goes
    // on without a message.
    control<QLineEdit>("统计行保留位数")->setText(QStringLiteral("abc"));
    click("自定义行");
    control<ColourPicker>("偶行色")->setColourReference(0x010203);
    QFont font(QStringLiteral("宋体"));
    // The preview's sizes are points times 3.3, so 20 points must arrive as 66.
    font.setPointSize(20);
    font.setBold(true);
    dialog->setTitleFont(font);

    QSignalSpy built(dialog.get(), &PrintSettingsDialog::previewRequested);
    click("打印预览");
    ASSERT_EQ(built.count(), 1);
    const ReportOptions& o = dialog->lastOptions();
    EXPECT_EQ(o.source, &source);
    EXPECT_EQ(o.title, QStringLiteral("报表"));
    EXPECT_EQ(o.titleFont.name, QStringLiteral("宋体"));
    EXPECT_TRUE(o.titleFont.bold);
    EXPECT_EQ(int(o.titleFont.size), 66);
    EXPECT_EQ(o.headerParts, (QStringList{"a", "", "b", "c"}));
    EXPECT_TRUE(o.footerParts.isEmpty());
    EXPECT_EQ(o.columns, (QList<int>{1, 3}));
    EXPECT_TRUE(o.serialColumn);
    EXPECT_EQ(o.rowsPerPage, 12);
    EXPECT_EQ(o.lineType, 2);
    EXPECT_EQ(o.paper, 3);
    // Neither orientation was clicked, so the options carry 1, the same value the store gets in
    // that case.
    EXPECT_EQ(o.orientation, 1);
    EXPECT_EQ(o.fontSize, 33); // 10 points of the list x 3.3
    EXPECT_EQ(o.totals, (QStringList{"二", "标题", "金额"}));
    EXPECT_EQ(o.statisticsDecimals, 0);
    EXPECT_FALSE(o.statisticsThousands);
    EXPECT_EQ(o.formulaDecimals, -2);
    EXPECT_TRUE(o.formulaThousands);
    EXPECT_EQ(o.pageNumberPosition, 6);
    // The leading 2 goes with 自定义行. The heading and odd row colours are still the starting white,
    // and just the last one, for even rows, was changed.
    EXPECT_EQ(o.colours, (ReportColours{2, 0xFFFFFF, 0xFFFFFF, 0x010203}));
    EXPECT_TRUE(o.remark.isEmpty());
    // The options point at the fixture's own list and hold no copy, just as source points at the
    // query list, so both must outlive the options.
    EXPECT_EQ(o.formulaColumns, &formulaColumns);
    EXPECT_FALSE(o.centre);

    struct Totals {
        const char* mode;
        QStringList totals;
    };
    // Outside 打统计 the totals are the mode entry alone. The ticks made earlier in the statistics
    // list must not show up behind it.
    for (const Totals& t : {Totals{"打合计", {"一"}}, Totals{"不打合计", {"零"}}}) {
        showPage(2);
        click(t.mode);
        click("打印预览");
        EXPECT_EQ(dialog->lastOptions().totals, t.totals) << t.mode;
    }
}

// With a print preview running, a new dialog neither fills its column list nor loads the stored
// title, although the store holds a valid ID.
TEST_F(PrintSettingsDialogTest, CreatedWhileAPreviewIsOnTopStaysAsDesigned) {
    writeStore({{"ID", 1}, {"标题", "已存"}});
    formulaColumns = QStringList{"旧", "1"};
    QDialog preview;
    preview.setWindowTitle(QStringLiteral("打印预览"));
    bool checked = false;
    // exec() blocks, so the body is queued beforehand and runs from the preview's own event loop,
    // when the preview is already showing.
    QTimer::singleShot(0, &preview, [&] {
        openDialog();
        EXPECT_EQ(dialog->printColumnList()->count(), 0);
        EXPECT_EQ(control<QLineEdit>("标题")->text(), QString());
        MessageAnswerer answerer;
        click("打印预览");
        ASSERT_EQ(answerer.messages.size(), 1);
        EXPECT_EQ(answerer.messages[0].text, QStringLiteral("没有选择要进行打印的列！"));
        // Reached when the body has run through to here. Without the flag, the test could pass
        // with none of the checks made.
        checked = true;
        dialog.reset();
        preview.accept();
    });
    preview.exec();
    EXPECT_TRUE(checked);
}

// Works on a list of its own, since the list has to be destroyed in the middle of the test.
TEST_F(PrintSettingsDialogTest, TheListClosingClosesTheDialog) {
    auto list = std::make_unique<ReportListView>();
    list->setColumns({QStringLiteral("标题")});
    // Held by a plain pointer because the dialog is expected to delete itself. Putting it into the
    // fixture's unique_ptr would delete it a second time.
    PrintSettingsDialog* open = new PrintSettingsDialog(list.get(), formulaColumns);
    QPointer<PrintSettingsDialog> watch(open);
    open->show();
    list.reset();
    // Closing and deleting may both be queued. processEvents() handles the ordinary events but
    // leaves deferred deletions waiting when called outside an event loop, so those are delivered
    // by name in the next line. The QPointer turns null once the dialog is really gone.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

namespace {

// The four values of the title font, as the preview hands them over.
struct TitleFontValues {
    QString name;
    // A colour reference with red in the lowest byte, so 0x0000FF is red and 0 is black.
    int colour;
    bool bold;
    // The point size times 3.3, without its fraction: 16 points give 52.8 and are compared as 52.
    int size;
    bool operator==(const TitleFontValues&) const = default;
};

// GoogleTest uses this operator to print both sides of a failed comparison. The colour is written
// in hexadecimal, and std::dec switches back so that the size reads as a decimal number.
std::ostream& operator<<(std::ostream& out, const TitleFontValues& v) {
    return out << v.name.toStdString() << " " << std::hex << v.colour << std::dec << " " << v.bold << " "
               << v.size;
}

// Clicks the preview button and reads back the font it passed on. A print column must be checked
// beforehand, as no preview is built without one. The click also saves the settings when 保存配置 is
// checked.
TitleFontValues previewTitleFont(PrintSettingsDialog& dialog) {
    MessageAnswerer answerer;
    dialog.findChild<QPushButton*>(QStringLiteral("打印预览"))->click();
    const ReportTitleFont& font = dialog.lastOptions().titleFont;
    return {font.name, font.colour, font.bold, int(font.size)};
}

// Clicks 字体 and answers the font dialog with answer once it is on top.
void chooseTitleFont(PrintSettingsDialog& dialog, const std::function<void(FontColourDialog&)>& answer) {
    bool answered = false;
    // The click below opens a modal dialog and does not return until that is closed, so the answer
    // has to be scheduled first. It then runs inside the dialog's own event loop, while the locals
    // captured by reference are still there.
    QTimer::singleShot(50, &dialog, [&] {
        if (auto* fonts = qobject_cast<FontColourDialog*>(QApplication::activeModalWidget())) {
            answered = true;
            answer(*fonts);
        }
    });
    dialog.findChild<QPushButton*>(QStringLiteral("字体"))->click();
    // Stays false if something other than the font dialog, or nothing at all, was on top when the
    // timer fired. The failure then shows up here and not as a puzzling font value later.
    EXPECT_TRUE(answered);
}

// A family with a bold style on this machine, 24 points, and red through the picker.
void chooseBoldRed24(FontColourDialog& fonts) {
    fonts.fontChoice()->setCurrentFont(QFont(QStringLiteral("Noto Sans CJK SC"), 24, QFont::Bold));
    // The same pattern one level deeper: clicking the picker opens a modal colour dialog, so its
    // answer is scheduled before the click. accept() ends that dialog, and the 确定 click then
    // confirms the font dialog beneath it.
    QTimer::singleShot(50, [] {
        if (auto* colours = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            colours->setCurrentColor(QColor(255, 0, 0));
            colours->accept();
        }
    });
    QTest::mouseClick(fonts.colourPicker(), Qt::LeftButton);
    QTest::mouseClick(fonts.findChild<QPushButton*>(QStringLiteral("确定")), Qt::LeftButton);
}

const TitleFontValues boldRed24 = {QStringLiteral("Noto Sans CJK SC"), 0x0000FF, true, 79}; // 24 pt x 3.3

} // namespace

// Follows the title font from its starting values through a confirmed change and then through two
// cancelled ones. Each stage is checked in the options given to the preview, not merely in the
// dialog's own state.
TEST_F(PrintSettingsDialogTest, TitleFontAndColourComeFromTheFontDialog) {
    openDialog();
    checkPrintColumn(0);
    const TitleFontValues initial = {QStringLiteral("宋体"), 0, false, 52}; // 16 pt x 3.3
    EXPECT_EQ(previewTitleFont(*dialog), initial);

    chooseTitleFont(*dialog, [](FontColourDialog& fonts) {
        EXPECT_EQ(fonts.objectName(), QStringLiteral("选择字体对话框"));
        EXPECT_EQ(fonts.windowTitle(), QStringLiteral("标题字体"));
        EXPECT_EQ(fonts.selectedFont().pointSize(), 16);
        EXPECT_EQ(fonts.selectedColourReference(), 0);
        chooseBoldRed24(fonts);
    });
    EXPECT_EQ(dialog->titleColour(), 0x0000FF);
    EXPECT_EQ(previewTitleFont(*dialog), boldRed24);

    // The next opening starts at the chosen font and colour; leaving it by 取消
    // or Escape after changing both keeps the four values.
    const std::pair<const char*, std::function<void(FontColourDialog&)>> leaving[] = {
        {"取消",
         [](FontColourDialog& fonts) {
             QTest::mouseClick(fonts.findChild<QPushButton*>(QStringLiteral("取消")), Qt::LeftButton);
         }},
        {"Escape", [](FontColourDialog& fonts) { QTest::keyClick(fonts.focusWidget(), Qt::Key_Escape); }},
    };
    for (const auto& [how, leave] : leaving) {
        chooseTitleFont(*dialog, [&](FontColourDialog& fonts) {
            EXPECT_EQ(fonts.selectedFont().pointSize(), 24) << how;
            EXPECT_EQ(fonts.selectedColourReference(), 0x0000FF) << how;
            // Both the font and the colour are changed before leaving. A dialog that passed on
            // either of them in spite of the cancel would be caught by the comparison below.
            fonts.fontChoice()->setCurrentFont(QFont(QStringLiteral("Noto Serif CJK SC"), 9));
            fonts.colourPicker()->setColourReference(0x00FF00);
            leave(fonts);
        });
        EXPECT_EQ(previewTitleFont(*dialog), boldRed24) << how;
    }
}

// The title font is not one of the stored values: saving and loading leave the
// chosen colour alone and add nothing to the store; the next dialog starts black.
TEST_F(PrintSettingsDialogTest, TitleColourOutlivesSaveAndLoadButIsNotStored) {
    openDialog();
    checkPrintColumn(0);
    control<QLineEdit>("标题")->setText(QStringLiteral("红标题"));
    chooseTitleFont(*dialog, chooseBoldRed24);
    EXPECT_EQ(previewTitleFont(*dialog), boldRed24); // saves
    // Loads the store into the dialog that is already open. As the title colour has no key there,
    // loading must not reset it to black.
    dialog->loadPrintSettings();
    EXPECT_EQ(control<QLineEdit>("标题")->text(), QStringLiteral("红标题"));
    EXPECT_EQ(previewTitleFont(*dialog), boldRed24);

    QSettings raw(PrintSettingsStore::iniFilePath(), QSettings::IniFormat);
    raw.beginGroup(QStringLiteral("software/打印设置"));
    const QStringList stored = {"ID",     "标题",     "页眉",     "页脚",     "备注",     "页号位置",
                                "纸张",   "字体大小", "每页行数", "增加序号", "居中打印", "纸张方向",
                                "默认色", "自配色",   "自定义行", "自定义列", "行标",     "奇行",
                                "偶行",   "列标",     "奇列",     "偶列"};
    // The whole key list is compared, so an added key for the title font fails just as a missing
    // one would. Both lists are sorted first, so the order in which QSettings returns the keys
    // does not matter.
    QStringList keys = raw.childKeys();
    keys.sort();
    QStringList expected = stored;
    expected.sort();
    EXPECT_EQ(keys, expected);

    openDialog();
    EXPECT_EQ(control<QLineEdit>("标题")->text(), QStringLiteral("红标题"));
    // The stored title came back but the red did not, which shows that the colour lived in the
    // previous dialog alone.
    EXPECT_EQ(dialog->titleColour(), 0);
    checkPrintColumn(0);
    EXPECT_EQ(previewTitleFont(*dialog), (TitleFontValues{QStringLiteral("宋体"), 0, false, 52}));
}
