// The tool-bar command 打印 in the real window on the reference host: the grids'
// own preview, the print settings dialog on the query list, and from there a
// report saved as PDF whose text is read back with pdftotext.
#include "MainWindowFixture.h"

#include "MessageAnswerer.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "print/FormulaDialog.h"
#include "print/PrintSettingsDialog.h"
#include "print/PrintSettingsStore.h"
#include "report/ReportPreviewWindow.h"
#include "widgets/CheckedListBox.h"
#include "widgets/ImageToolBar.h"
#include "widgets/PictureButton.h"
#include "widgets/ReportListView.h"
#include "widgets/TabControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Drives the tool bar's 打印 command from the click to the printed text. On the three grid pages it
// leads to a modal preview, on the query list to a settings dialog that leaves the main window
// usable and opens the report preview. The command hands the tests no pointer to these windows, so
// the helpers look for them among the application's visible top-level widgets. Steps that must
// happen inside a modal loop are queued with a timer before the call that blocks. Saved settings
// go to a temporary folder, where a later dialog of the same test finds them.
PrintSettingsDialog* openSettingsDialog() {
    PrintSettingsDialog* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<PrintSettingsDialog*>(w); dialog && dialog->isVisible())
            found = found ? nullptr : dialog; // exactly one
    return found;
}

// Gives the number of dialogs, so a test can tell none from two, where openSettingsDialog() gives
// null for both.
int visibleSettingsDialogs() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<PrintSettingsDialog*>(w) && w->isVisible())
            ++count;
    return count;
}

// Only a visible preview counts: a closed one may still be among the widgets until its deletion is
// delivered. Null when there is none.
ReportPreviewWindow* reportPreview() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<ReportPreviewWindow*>(w); preview && preview->isVisible())
            return preview;
    return nullptr;
}

// A click that goes through the window system, where a modal window blocks the others.
void clickThroughWindow(QWidget* widget) {
    QWindow* window = widget->window()->windowHandle();
    // A widget has no window handle before its native window exists. The assertion leaves only
    // this helper, and the calling test goes on.
    ASSERT_TRUE(window);
    // Near the left edge and not in the middle, because a check box answers only over its
    // indicator and text, and the middle of a wide one can lie beyond them. A widget 20 pixels
    // high is clicked at (8, 10) of its own area.
    const QPoint at = widget->mapTo(widget->window(), QPoint(8, widget->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

} // namespace

// Gives each test a settings folder of its own and a default filter scheme, and closes the print
// windows a test leaves open before the main window is torn down.
class PrintCommand : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        // XDG_CONFIG_HOME names the user's configuration folder on Linux; pointing it into dir_
        // keeps the tests off the settings of whoever runs them.
        config_ =
            std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toUtf8());
        // The host lists the query through the user's default filter scheme.
        db_->exec(QStringLiteral("insert into host_filter_scheme (`所有者`,`职工编号`,`方案编号`,`方案名称`,"
                                 "`条件`,`是否默认`) values ('008_001','1001','S-all','我的日程','',1)"));
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<PrintSettingsDialog*>(w) || qobject_cast<ReportPreviewWindow*>(w))
                w->close();
        // processEvents() at this level does not deliver deferred deletions, so they are sent by
        // type here and the closed windows are gone before the base tears down.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowFixture::TearDown();
        // The environment changes back only after the base is done, so anything saved while the
        // window goes down still lands in the test's folder.
        config_.reset();
    }

    // Looks the button up by its long text and gives -1 when the tool bar has none; the first test
    // checks the result against the index the controller uses.
    int printButton() const {
        ImageToolBar* bar = window()->controls().toolBar;
        for (int i = 0; i < bar->itemCount(); ++i)
            if (bar->buttonLongText(i) == QStringLiteral("打印"))
                return i;
        return -1;
    }
    // On a grid page the click returns only when the modal preview has closed, so whatever is to
    // close it must be queued before this call.
    void clickPrint() {
        QTest::mouseClick(window()->controls().toolBar->buttonWidget(printButton()), Qt::LeftButton);
        QApplication::processEvents();
    }
    // The search box is left empty by these tests, so the search lists all the user's entries and
    // brings the query list, page 3, to the front.
    void searchAll() {
        QTest::mouseClick(window()->controls().searchButton, Qt::LeftButton);
        QApplication::processEvents();
    }

    // The print settings store in a folder of the test's own.
    QTemporaryDir dir_;
    std::unique_ptr<ScopedEnv> config_;
};

TEST_F(PrintCommand, GridPagesArePrintedByTheirGridsOwnPreview) {
    setServerTime(QStringLiteral("2006-12-08 10:00:00"));
    addEntry(QStringLiteral("2006年12月8日"), QStringLiteral("周会"));
    openWindow();
    ASSERT_EQ(printButton(), ScheduleController::printButtonIndex);
    for (int page = 0; page < 3; ++page) {
        window()->setCurrentPage(page);
        QApplication::processEvents();
        QString shownTitle;
        // Starts as true, and the title as empty, so both checks below fail if the timer never
        // ran.
        bool settingsOpen = true;
        // Queued before the click, because clickPrint() blocks in the preview's own loop. The
        // title is read while the preview is up, and closing it lets the click return.
        QTimer::singleShot(50, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            shownTitle = modal ? modal->windowTitle() : QString();
            settingsOpen = visibleSettingsDialogs() > 0;
            if (modal)
                modal->close();
        });
        // Cleared after the page switch, so only the calls of the print command are counted.
        clearJournal();
        clickPrint();
        EXPECT_EQ(shownTitle, QStringLiteral("打印预览")) << page;
        EXPECT_FALSE(settingsOpen) << page;
        // Traced at its start and again after the preview, as every command is after its call out.
        QStringList traces;
        for (const QStringList& call : journalCalls(QStringLiteral("外部接口_错误报告")))
            traces << call.value(0);
        // Two traces with this number are expected, and the second must also be the last trace of
        // all. value() gives an empty text for an empty list, so a command without traces fails
        // the check instead of crashing.
        EXPECT_EQ(traces.count(QStringLiteral("008_1001_018")), 2) << page;
        EXPECT_EQ(traces.value(traces.size() - 1), QStringLiteral("008_1001_018")) << page;
    }
}

TEST_F(PrintCommand, WithoutTheRightTheMessageShowsAndTheButtonHides) {
    openWindow();
    // Changed after the window opened, so the button is still there from the set-up and the
    // command itself has to find out that the right is missing.
    setPermissions(QStringLiteral("01,03,05"));
    // The context still holds the permission text from the opening; it is read again here, as the
    // change in the database alone does not alter it.
    module().context.permissionText = module().host.permissions(
        module().context.connectionHandle, module().context.staffNumber, module().context.menuNumber);
    window()->setCurrentPage(3);
    clearJournal();
    // Raised on the controller and not by a click, so the result does not depend on the state of
    // the button.
    controller().toolBarCommand(printButton());
    QApplication::processEvents();
    const QList<QStringList> messages = journalCalls(QStringLiteral("外部接口_信息框"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].value(1), QStringLiteral("001_1000_00057"));
    // The state is a set of flags, so the hidden one is masked out instead of comparing the whole
    // value.
    EXPECT_TRUE(window()->controls().toolBar->buttonState(printButton()) & ImageToolBar::HiddenState);
    EXPECT_EQ(visibleSettingsDialogs(), 0);
}

TEST_F(PrintCommand, QueryListOpensTheSettingsDialogBesideAUsableMainWindow) {
    addEntry(QStringLiteral("2006年12月8日"), QStringLiteral("周会"));
    openWindow();
    searchAll();
    ASSERT_EQ(window()->controls().tabControl->currentPage(), 3);
    clickPrint();
    PrintSettingsDialog* dialog = openSettingsDialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isModal());
    // The module remembers which list is being printed, and it must be the query list itself.
    EXPECT_EQ(module().values.printSource, window()->controls().queryList);
    QStringList titles;
    for (int column = 0; column < window()->controls().queryList->columnCount(); ++column)
        titles << window()->controls().queryList->columnTitle(column);
    // The dialog offers the columns of the list under the same titles and in the same order.
    EXPECT_EQ(dialog->printColumnList()->itemTexts(), titles);

    // The main window goes on answering, and a second 打印 raises the open dialog.
    window()->setCurrentPage(0);
    QApplication::processEvents();
    EXPECT_EQ(window()->controls().tabControl->currentPage(), 0);
    window()->setCurrentPage(3);
    clickPrint();
    EXPECT_EQ(visibleSettingsDialogs(), 1);
    // The same pointer as before: the second click neither added a dialog nor replaced the open
    // one.
    EXPECT_EQ(openSettingsDialog(), dialog);

    // Cancelled, the next 打印 makes a fresh dialog at once.
    QPointer<PrintSettingsDialog> cancelled(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("取消")), Qt::LeftButton);
    // Clicked straight after the cancel, without delivering deferred deletions first, so a
    // cancelled dialog that still waits for its deletion must not be taken for an open one.
    clickPrint();
    EXPECT_EQ(visibleSettingsDialogs(), 1);
    // The QPointer turns null once the cancelled dialog is deleted; in either case the open dialog
    // has to be another one.
    EXPECT_NE(openSettingsDialog(), cancelled.data());
}

TEST_F(PrintCommand, FromThePrintButtonToAPdf) {
    addEntry(QStringLiteral("2006年12月8日"), QStringLiteral("周会"), QStringLiteral("08:00"),
             QStringLiteral("09:30"), QStringLiteral("讨论预算"));
    addEntry(QStringLiteral("2006年12月9日"), QStringLiteral("年终总结"), QStringLiteral("14:00"),
             QStringLiteral("17:00"), QStringLiteral("全体"));
    openWindow();
    searchAll();
    ReportListView* list = window()->controls().queryList;
    ASSERT_EQ(list->itemCount(), 2);
    // The user widens the columns so every text shows; the report takes the widths.
    for (int column = 0; column < list->columnCount(); ++column)
        list->setColumnWidth(column, 110);
    const QString pdf = dir_.filePath(QStringLiteral("report.pdf"));
    // Set only after the PDF has been saved, so the check after exec() shows that the steps in the
    // timer got that far.
    bool done = false;
    // Under the main window's own modal loop, as the host runs it.
    QTimer::singleShot(0, [&] {
        clickPrint();
        PrintSettingsDialog* dialog = openSettingsDialog();
        ASSERT_TRUE(dialog);
        // Looks a widget up by its object name. The casts below do not check the type, so each
        // name must belong to a widget of the class it is cast to.
        auto find = [&](const char* name) { return dialog->findChild<QWidget*>(QString::fromUtf8(name)); };
        static_cast<QLineEdit*>(find("标题"))->setText(QStringLiteral("日程查询报表"));
        // The PDF is searched for the two sides of the bar as separate texts.
        static_cast<QLineEdit*>(find("页脚"))->setText(QStringLiteral("制表人|审核"));
        // The dialog takes input while the main window is modal.
        dialog->findChild<QTabWidget*>(QStringLiteral("选择夹1"))->setCurrentIndex(1);
        // The tab had to come to the front first: the click goes to a point of the window and
        // would otherwise hit whatever is shown there.
        clickThroughWindow(find("序号"));
        EXPECT_TRUE(static_cast<QCheckBox*>(find("序号"))->isChecked());
        CheckedListBox* columns = dialog->printColumnList();
        int titleColumn = -1;
        for (int column = 0; column < columns->count(); ++column) {
            const QString title = columns->itemText(column);
            if (title == QStringLiteral("日程名称") || title == QStringLiteral("开始时间") ||
                title == QStringLiteral("结束时间"))
                columns->setItemChecked(column, true);
            if (title == QStringLiteral("日程名称"))
                titleColumn = column;
        }
        ASSERT_GE(titleColumn, 0) << columns->itemTexts().join(u',').toStdString();
        {
            // confirm() is called without exec(), so no further modal loop starts, and the block
            // ends the dialog before the next tab is used.
            FormulaDialog add(FormulaDialog::NewColumn, *dialog);
            add.findChild<QLineEdit*>(QStringLiteral("新列名编辑框"))->setText(QStringLiteral("倍数"));
            // The formula multiplies the row number: 1 * 2.5 = 2.50 for the first entry and 2 *
            // 2.5 = 5.00 for the second.
            add.findChild<QLineEdit*>(QStringLiteral("公式编辑框"))->setText(QStringLiteral("[序号]*2.5"));
            add.confirm();
            ASSERT_EQ(add.result(), QDialog::Accepted);
        }
        dialog->findChild<QTabWidget*>(QStringLiteral("选择夹1"))->setCurrentIndex(2);
        static_cast<QRadioButton*>(find("打统计"))->click();
        // The column just added stands last in the statistics list. Its total is 2.50 + 5.00 =
        // 7.50, a figure that no single row shows.
        auto* statistics = dialog->findChild<CheckedListBox*>(QStringLiteral("统计列表框"));
        statistics->setItemChecked(statistics->count() - 1, true); // 倍数
        static_cast<QCheckBox*>(find("自配色"))->click();
        static_cast<QPushButton*>(find("打印预览"))->click();
        QApplication::processEvents();
        ReportPreviewWindow* preview = reportPreview();
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("打印预览"));
        // Opening the preview takes the settings dialog off the screen.
        EXPECT_FALSE(openSettingsDialog());
        EXPECT_TRUE(preview->savePdf(pdf));
        done = true;
        // The preview takes input beside the modal main window: its 关闭 closes it.
        QPointer<ReportPreviewWindow> watch(preview);
        clickThroughWindow(preview->findChild<QPushButton*>(QStringLiteral("关闭")));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing may delete the preview or merely hide it; both count as closed.
        EXPECT_TRUE(watch.isNull() || !watch->isVisible());
        if (watch)
            watch->close();
        // Ends the exec() below, which would otherwise never return.
        window()->closeNow();
    });
    window()->exec();
    ASSERT_TRUE(done);

    QProcess text;
    // -layout keeps the text in the places it has on the page, and the final - sends it to
    // standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when pdftotext cannot be started, so the test needs that tool installed.
    ASSERT_TRUE(text.waitForFinished(30000));
    // The CJK font maps some characters to their radical forms; NFKC folds them back.
    const QString pdfText =
        QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    for (const char* expected : {"日程查询报表", "序号", "倍数", "周会", "年终总结", "2.50", "5.00", "7.50",
                                 "统计", "制表人", "审核"})
        EXPECT_TRUE(pdfText.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << pdfText.toStdString();

    // The next dialog comes back with the saved choices.
    openWindow();
    searchAll();
    clickPrint();
    PrintSettingsDialog* again = openSettingsDialog();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->findChild<QLineEdit*>(QStringLiteral("标题"))->text(), QStringLiteral("日程查询报表"));
    EXPECT_TRUE(again->findChild<QCheckBox*>(QStringLiteral("序号"))->isChecked());
    EXPECT_TRUE(again->findChild<QCheckBox*>(QStringLiteral("自配色"))->isChecked());
    // The title and the two check boxes come back from the store, but the formula of the column 倍数
    // does not.
    EXPECT_EQ(again->formulaList()->itemCount(), 0);
}

// The store cannot be written: the message shows, the preview still opens, and
// every window closes again without a fault (the sanitizer suite runs this too).
TEST_F(PrintCommand, AnUnwritableStoreShowsItsMessageAndThePreviewStillOpens) {
    struct Fault {
        const char* name;
        std::function<void(const QString& iniPath)> make;
    };
    // Each case prepares the path of the settings file in its own way, before the window opens and
    // the dialog reads it.
    const Fault faults[] = {
        {"a folder where the file should be", [](const QString& ini) { QDir().mkpath(ini); }},
        {"a file of random bytes",
         [](const QString& ini) {
             // The configuration folder was removed at the start of the round, so it has to exist
             // again before the file can be created.
             QDir().mkpath(QFileInfo(ini).path());
             QFile file(ini);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             QByteArray bytes;
             // A fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
             // Each byte is the top one of the 32-bit state.
             quint32 seed = 20;
             for (int i = 0; i < 4096; ++i) {
                 seed = seed * 1103515245u + 12345u;
                 bytes.append(char(seed >> 24));
             }
             file.write(bytes);
         }},
        {"the folder missing", [](const QString&) {}},
    };
    addEntry(QStringLiteral("2006年12月8日"), QStringLiteral("周会"));
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // Removes what the previous round saved or left behind, so each fault meets an otherwise
        // empty folder.
        QDir(dir_.filePath(QStringLiteral("config"))).removeRecursively();
        fault.make(PrintSettingsStore::iniFilePath());
        openWindow();
        searchAll();
        MessageAnswerer answers;
        bool previewShown = false;
        QTimer::singleShot(0, [&] {
            // Closed also when a step fails, so the modal loop below returns.
            const auto closeWindow = qScopeGuard([&] { window()->closeNow(); });
            clickPrint();
            PrintSettingsDialog* dialog = openSettingsDialog();
            ASSERT_TRUE(dialog);
            dialog->printColumnList()->setItemChecked(0, true);
            clickThroughWindow(dialog->findChild<QPushButton*>(QStringLiteral("打印预览")));
            QApplication::processEvents();
            ReportPreviewWindow* preview = reportPreview();
            // Noted here because the preview is closed again before the loop ends.
            previewShown = preview != nullptr;
            if (preview)
                clickThroughWindow(preview->findChild<QPushButton*>(QStringLiteral("关闭")));
        });
        window()->exec();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(previewShown);
        // A file of random bytes cannot be read, but the save replaces it: only the folder fails it.
        const bool storeFails = QFileInfo(PrintSettingsStore::iniFilePath()).isDir();
        QStringList texts;
        for (const MessageAnswerer::Message& message : answers.messages)
            texts << message.text;
        EXPECT_EQ(texts.join(u'|').contains(QStringLiteral("打印设置未能保存！")), storeFails)
            << texts.join(u'|').toStdString();
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible() &&
                         (qobject_cast<PrintSettingsDialog*>(w) || qobject_cast<ReportPreviewWindow*>(w)))
                << w->windowTitle().toStdString();
    }
}
