// Drives 打印 on the demo data as a user would, offscreen, under the main window's
// own modal loop: a search, the print settings dialog, print columns, a formula
// column, totals and colours, the preview saved as PDF, and the dialog opened
// again with the saved settings. Saves a picture after each step and the PDF.
//   print_walkthrough [output folder]   (default: ./print-walkthrough)
#include "NumberedPictures.h"
#include "TestDatabase.h"
#include "mainwindow/MainWindow.h"
#include "module/ModuleState.h"
#include "print/FormulaDialog.h"
#include "print/PrintSettingsDialog.h"
#include "report/ReportPreviewWindow.h"
#include "widgets/ByteLimitedLineEdit.h"
#include "widgets/CheckedListBox.h"
#include "widgets/ColourPicker.h"
#include "widgets/ImageToolBar.h"
#include "widgets/PictureButton.h"
#include "widgets/ReportListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

namespace {

// Points at a local object of main and is null until main sets it, so save must not be called
// before that.
NumberedPictures* pictures = nullptr;

void save(QWidget* widget, const QString& name) {
    pictures->save(widget, name);
}

// Finds the button by its long text, so its place in the bar may change. The walk carries on after
// this call with the settings dialog open, which relies on the click not waiting for that dialog
// to close.
void clickPrint(MainWindow& window) {
    ImageToolBar* bar = window.controls().toolBar;
    for (int i = 0; i < bar->itemCount(); ++i)
        if (bar->buttonLongText(i) == QStringLiteral("打印"))
            QTest::mouseClick(bar->buttonWidget(i), Qt::LeftButton);
    QApplication::processEvents();
}

// Returns the first settings dialog that is visible, or null. The visibility check matters because
// a closed dialog may still be among the top-level widgets, and the walk also uses this function
// to tell open from closed.
PrintSettingsDialog* settingsDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<PrintSettingsDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Looks a control up by object name and class and gives null when either does not match. Callers
// such as clickBox use the result directly, so the names here must follow those set in the
// dialogs.
template <class Control> Control* in(QWidget* dialog, const char* name) {
    return dialog->findChild<Control*>(QString::fromUtf8(name));
}

void clickBox(QWidget* dialog, const char* name) {
    auto* button = in<QAbstractButton>(dialog, name);
    // Clicks 8 pixels from the left edge at mid height, where the indicator is. Check boxes and
    // radio buttons react only on their indicator and label, so a click in the middle of a wide
    // one with a short label could miss.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Typed through the input method, as Chinese text is.
void type(QWidget* edit, const QString& text) {
    // The committed text goes in at the cursor and the field is not cleared first, so text already
    // there stays unless it is selected.
    edit->setFocus();
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(edit, &typed);
}

void showPage(QWidget* dialog, int page) {
    in<QTabWidget>(dialog, "选择夹1")->setCurrentIndex(page);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("REFHOST_HEADLESS", "1");
    // An empty settings folder, removed at the end of the run. It keeps the person's own print
    // settings untouched and ensures that what the reopened dialog shows was saved by this run.
    // The variable is set before the application exists, so nothing reads the usual folder first.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication application(argc, argv);
    NumberedPictures numbered(argc, argv, QStringLiteral("print-walkthrough"));
    pictures = &numbered;

    TestDatabase db(true);
    if (!db.ok())
        return 1;
    ModuleState& module = ModuleState::instance();
    module.context.connectionHandle = db.handle();
    module.context.staffNumber = QStringLiteral("1001");
    module.context.menuNumber = QStringLiteral("008");

    const QString pdf = QDir(pictures->folder()).filePath(QStringLiteral("report.pdf"));
    // Both results start as false and are set inside the timer's function, so leaving the walk
    // early makes the program return 1.
    bool saved = false;
    bool restored = false;
    MainWindow window(*module.controller);
    window.created();
    // Queued before exec is called, so the whole walk runs inside the window's own modal loop. The
    // function captures locals by reference, which is sound because main stays in exec until the
    // walk has closed the window.
    QTimer::singleShot(0, [&] {
        window.resize(1024, 700);
        // Every entry of the user: an empty fuzzy search.
        window.controls().fuzzyBox->setChecked(true);
        window.controls().searchBox->clear();
        QTest::mouseClick(window.controls().searchButton, Qt::LeftButton);
        QApplication::processEvents();
        std::printf("search: %d entries listed\n", window.controls().queryList->itemCount());
        save(&window, QStringLiteral("query-list"));

        clickPrint(window);
        PrintSettingsDialog* dialog = settingsDialog();
        if (!dialog) {
            std::printf("no settings dialog\n");
            // Without this the early return would leave exec below running for ever.
            window.closeNow();
            return;
        }
        type(in<QLineEdit>(dialog, "标题"), QStringLiteral("本月日程一览"));
        type(in<QLineEdit>(dialog, "页眉"), QStringLiteral("行政部|日程|内部"));
        type(in<QLineEdit>(dialog, "页脚"), QStringLiteral("制表:张三|审核:李四"));
        in<QComboBox>(dialog, "纸张")->setCurrentIndex(2);
        clickBox(dialog, "纸张方向1");
        in<QComboBox>(dialog, "页号位置")->setCurrentIndex(5);
        clickBox(dialog, "类别2");
        save(dialog, QStringLiteral("settings-basic"));

        showPage(dialog, 1);
        CheckedListBox* columns = dialog->printColumnList();
        // Columns are ticked by title, not by position, so a change in their order does not
        // matter; a title that is not found is passed over without a message.
        for (int column = 0; column < columns->count(); ++column) {
            const QString title = columns->itemText(column);
            if (title == QStringLiteral("日程名称") || title == QStringLiteral("开始时间") ||
                title == QStringLiteral("结束时间") || title == QStringLiteral("级别"))
                columns->setItemChecked(column, true);
        }
        clickBox(dialog, "序号");
        // 添加 opens the modal formula dialog; it is filled and confirmed as typed.
        QTimer::singleShot(100, [&] {
            // Runs inside the formula dialog's modal loop, 100 ms after being queued. If another
            // window or none is modal by then, the cast gives null and nothing is filled in or
            // confirmed.
            auto* formula = qobject_cast<FormulaDialog*>(QApplication::activeModalWidget());
            if (!formula)
                return;
            type(in<QLineEdit>(formula, "新列名编辑框"), QStringLiteral("工时"));
            // The formula refers to a column by its title in brackets: by plain arithmetic a 序号 of
            // 4 gives 6.
            type(in<QLineEdit>(formula, "公式编辑框"), QStringLiteral("[序号]*1.5"));
            save(formula, QStringLiteral("formula-new"));
            QTest::mouseClick(in<QPushButton>(formula, "确定"), Qt::LeftButton);
        });
        // Must come after the timer is queued: the click does not return until the modal dialog
        // has been closed, so nothing placed after it could fill that dialog in.
        QTest::mouseClick(in<QPushButton>(dialog, "添加"), Qt::LeftButton);
        save(dialog, QStringLiteral("settings-columns"));

        showPage(dialog, 2);
        clickBox(dialog, "打统计");
        auto* statistics = in<CheckedListBox>(dialog, "统计列表框");
        // Ticks the last entry whatever its title is, so the list must not be empty here.
        statistics->setItemChecked(statistics->count() - 1, true);
        clickBox(dialog, "自定义行");
        in<ColourPicker>(dialog, "标题颜色")->setColour(QColor(255, 224, 178));
        in<ColourPicker>(dialog, "奇行色")->setColour(QColor(255, 255, 255));
        in<ColourPicker>(dialog, "偶行色")->setColour(QColor(232, 240, 254));
        save(dialog, QStringLiteral("settings-totals"));

        QTest::mouseClick(in<QPushButton>(dialog, "打印预览"), Qt::LeftButton);
        QApplication::processEvents();
        ReportPreviewWindow* preview = nullptr;
        // Searches all top-level windows because the walk holds no pointer to the preview; if
        // several were visible, the last one found would be used.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<ReportPreviewWindow*>(w); p && p->isVisible())
                preview = p;
        // Printed for the reader only; whether the settings dialog stayed open does not affect the
        // exit code.
        std::printf("preview: %s, settings dialog %s\n", preview ? "open" : "missing",
                    settingsDialog() ? "still open" : "closed");
        if (preview) {
            save(preview, QStringLiteral("preview"));
            // One of the two conditions for exit code 0; it stays false when no preview was found.
            saved = bool(preview->savePdf(pdf));
            std::printf("pdf %s: %s\n", qPrintable(pdf), saved ? "saved" : "failed");
            QTest::mouseClick(in<QPushButton>(preview, "关闭"), Qt::LeftButton);
        }

        clickPrint(window);
        if (PrintSettingsDialog* again = settingsDialog()) {
            // The title alone decides whether the settings count as restored; the paper, the check
            // box and the formula columns are just printed for comparison with what was entered
            // above.
            restored = in<QLineEdit>(again, "标题")->text() == QStringLiteral("本月日程一览");
            std::printf("reopened: title \"%s\", paper %d, 自定义行 %s, formula columns %d\n",
                        qPrintable(in<QLineEdit>(again, "标题")->text()),
                        in<QComboBox>(again, "纸张")->currentIndex(),
                        in<QCheckBox>(again, "自定义行")->isChecked() ? "checked" : "unchecked",
                        int(again->formulaList()->itemCount()));
            save(again, QStringLiteral("settings-reopened"));
            showPage(again, 2);
            save(again, QStringLiteral("settings-reopened-colours"));
            again->close();
        }
        // Ends the modal loop, so that exec returns and main can report the result.
        window.closeNow();
    });
    window.exec();
    return saved && restored ? 0 : 1;
}
