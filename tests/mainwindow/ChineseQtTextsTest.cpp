// Qt's own texts in the module's windows once the module made its application
// Chinese: message-box buttons, the PDF file dialog, a text box's context menu
// and the entry dialog's date picker.
#include "MainWindowFixture.h"
#include "ModalSteps.h"

#include "entry/EntryDialogNames.h"
#include "mainwindow/ScheduleController.h"
#include "mainwindow/internal/ChineseQtTexts.h"
#include "report/ReportPreviewWindow.h"
#include "report/ReportTable.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/ImageToolBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

namespace {

// The texts are sorted because the order of buttons in a dialog depends on the platform's style;
// expected lists must therefore be in code point order, such as 取消 before 确定.
QStringList buttonTexts(QWidget* window) {
    QStringList texts;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window) && !b->text().isEmpty())
            texts << b->text();
    texts.sort();
    return texts;
}

// Unlike buttonTexts(), this keeps the order in which findChildren() meets the labels, and the
// file dialog's expected text relies on it.
QStringList visibleLabels(QWidget* window) {
    QStringList texts;
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisibleTo(window) && !l->text().isEmpty())
            texts << l->text();
    return texts;
}

} // namespace

// Installs the Chinese texts for each test and takes them out again, since translators and the
// default locale belong to the whole process.
class ChineseTexts : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The translators have to be children of the application, or TearDown() would not find
        // them.
        ASSERT_TRUE(ChineseQtTexts::install(*QCoreApplication::instance()));
    }
    void TearDown() override {
        // The other tests of this process see Qt as it started.
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QLocale::setDefault(QLocale::system());
        MainWindowFixture::TearDown();
    }
};

TEST_F(ChineseTexts, MessageBoxFileDialogAndContextMenuReadInChinese) {
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));
    openWindow();

    // A message box of the module, with the buttons Qt names.
    QStringList boxButtons;
    // exec() blocks until the box is closed, so the look at it is queued beforehand and runs
    // inside the box's own event loop; reject() then lets exec() return.
    QTimer::singleShot(20, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxButtons = buttonTexts(box);
            box->reject();
        }
    });
    QMessageBox box(QMessageBox::Warning, QStringLiteral("打印"), QStringLiteral("没有选择要进行打印的列！"),
                    QMessageBox::Ok | QMessageBox::Cancel, window());
    box.exec();
    EXPECT_EQ(boxButtons, QStringList({QStringLiteral("取消"), QStringLiteral("确定")}));

    // The preview's 保存为PDF dialog.
    auto table = std::make_shared<ReportTable>();
    ASSERT_TRUE(table->loadTemplate(ReportTable::emptyTemplate()));
    // On the heap: the window deletes itself when closed.
    const QPointer<ReportPreviewWindow> preview = new ReportPreviewWindow(table);
    preview->show();
    QStringList dialogButtons, dialogLabels;
    QString dialogTitle;
    QTimer::singleShot(50, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialogTitle = dialog->windowTitle();
            // Only the button box is read, as the file dialog has further buttons of its own for
            // moving between folders.
            dialogButtons = buttonTexts(dialog->findChild<QDialogButtonBox*>());
            dialogLabels = visibleLabels(dialog);
            dialog->reject();
        }
    });
    // Blocks like exec() above until the queued step rejects the dialog, so nothing is saved.
    preview->askAndSavePdf();
    EXPECT_EQ(dialogTitle, QStringLiteral("保存为PDF"));
    EXPECT_EQ(dialogButtons, QStringList({QStringLiteral("保存(&S)"), QStringLiteral("取消")}));
    EXPECT_EQ(dialogLabels.join(QLatin1Char('|')).toStdString(),
              std::string("查找范围：|文件名称(&N)：|文件类型："));
    // The QPointer is null if the window has already deleted itself, and deleting null does
    // nothing.
    delete preview.data();

    // The search box's context menu.
    std::unique_ptr<QMenu> menu(window()->controls().searchBox->createStandardContextMenu());
    // Qt puts a shortcut after a tab in the action's text, so "复制(&C)\tCtrl+C" is compared as
    // "复制(&C)".
    QStringList entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(entries,
              QStringList({"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除", "全选"}));
}

TEST_F(ChineseTexts, TheDatePickerNamesMonthsInChineseAndStartsWeeksOnSunday) {
    openWindow();
    QString month, firstColumn;
    // Starts as a day other than the expected one, so the check below fails if the step never
    // reads the calendar.
    Qt::DayOfWeek firstDay = Qt::Monday;
    // The step is set up before the command that opens the dialog, and allDone() later confirms
    // that it ran.
    ModalSteps steps(
        {{QStringLiteral("新建日程"), [&](QWidget* dialog) {
              auto* date = dialog->findChild<QDateEdit*>(EntryDialogNames::dateBox);
              // calendarWidget() gives null unless the date box has its calendar popup enabled.
              QCalendarWidget* calendar = date->calendarWidget();
              // The calendar turns to the month of the date set, so December makes the month
              // button read 十二月 whatever today is.
              date->setDate(QDate(2026, 12, 16));
              firstDay = calendar->firstDayOfWeek();
              if (auto* button = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton")))
                  month = button->text();
              // The header row, past the corner above the week numbers if shown.
              if (auto* view = calendar->findChild<QAbstractItemView*>())
                  for (int c = 0; c < view->model()->columnCount() && firstColumn.isEmpty(); ++c)
                      firstColumn = view->model()->index(0, c).data().toString();
              ModalSteps::click(dialog, EntryDialogNames::closeButton);
          }}});
    // The button is looked up by its long text, so the test does not depend on its place in the
    // tool bar.
    ImageToolBar* bar = window()->controls().toolBar;
    for (int i = 0; i < bar->itemCount(); ++i)
        if (bar->buttonLongText(i) == QStringLiteral("新建日程"))
            controller().toolBarCommand(i);
    EXPECT_TRUE(steps.allDone());
    EXPECT_EQ(firstDay, Qt::Sunday);
    EXPECT_EQ(month, QStringLiteral("十二月"));
    // The days are headed as in the main window's calendar: 日 一 二 …
    EXPECT_EQ(firstColumn, QStringLiteral("日"));
}
