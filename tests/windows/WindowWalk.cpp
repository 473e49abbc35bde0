#include "WindowWalk.h"

#include "EntryDialogNames.h"
#include "MainWindowNames.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int PollMilliseconds = 50;
constexpr int StepsWithin = 60000;
// A save that neither writes its file nor says why within this many polls failed.
constexpr int PollsForPdf = 200;
constexpr int DatePage = 0;
constexpr int ListPage = 3;

void say(const QString& line) {
    std::printf("walk: %s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

template <typename T> T* named(QWidget* parent, const char* name) {
    return parent->findChild<T*>(QString::fromUtf8(name));
}

// The tool bar's command, by the long text its tooltip starts with.
QAction* toolBarCommand(QWidget* window, const QString& command) {
    auto* bar = named<QWidget>(window, MainWindowNames::toolBar);
    if (!bar)
        return nullptr;
    for (QAction* action : bar->actions())
        if (action->toolTip().startsWith(command))
            return action;
    return nullptr;
}

void showPage(QWidget* window, int page) {
    if (auto* tabs = named<QWidget>(window, MainWindowNames::tabControl))
        if (auto* bar = tabs->findChild<QTabBar*>())
            bar->setCurrentIndex(page);
    QApplication::processEvents();
}

// A visible window of the application's by its object name or title, with a child named so.
QWidget* shownWindow(const QString& objectName, const QString& title, const char* child) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if ((!objectName.isEmpty() && window->objectName() != objectName) ||
            (!title.isEmpty() && window->windowTitle() != title))
            continue;
        if (named<QWidget>(window, child))
            return window;
    }
    return nullptr;
}

} // namespace

WindowWalk::WindowWalk(Errand errand, const QString& title, const QString& pictures)
    : errand_(errand), title_(title), pictures_(pictures) {
    QDir().mkpath(pictures_.absolutePath());
    connect(&timer_, &QTimer::timeout, this, &WindowWalk::poll);
    timer_.start(PollMilliseconds);
    // A step that never comes ends the run with its name, not a hang.
    QTimer::singleShot(StepsWithin, this, [this] {
        if (finished_)
            return;
        say(QStringLiteral("stuck at step %1").arg(static_cast<int>(step_)));
        std::_Exit(1);
    });
    if (errand_ == Errand::Print)
        say(QStringLiteral("printing to ") + QDir::toNativeSeparators(pictures_.absolutePath()));
}

// Clicked once this step has returned: a click that opens a dialog runs its
// own loop, in which the next steps are taken.
void WindowWalk::clickLater(QObject* target) {
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        QTimer::singleShot(0, button, &QAbstractButton::click);
    else if (auto* action = qobject_cast<QAction*>(target))
        QTimer::singleShot(0, action, &QAction::trigger);
}

void WindowWalk::poll() {
    QWidget* active = QApplication::activeModalWidget();
    if (!active || !active->isVisible())
        return;
    switch (step_) {
    case Step::WaitForWindow:
        if (named<QWidget>(active, MainWindowNames::tabControl))
            onWindow(active);
        break;
    case Step::WaitForEntryDialog:
        if (active != window_ && named<QWidget>(active, EntryDialogNames::titleBox))
            onEntryDialog(active);
        break;
    case Step::WaitForWindowAgain:
        if (active == window_)
            onWindowAgain(active);
        else if (auto* close = named<QAbstractButton>(active, EntryDialogNames::closeButton))
            // A dialog that stays open after storing, for the next entry.
            clickLater(close);
        break;
    case Step::WaitForGridPreview:
        if (active != window_ && named<QWidget>(active, "保存PDF"))
            onPreview(active);
        break;
    case Step::WaitForPrintSettings:
        if (QWidget* dialog = shownWindow(QStringLiteral("打印预览设置"), QString(), "打印预览"))
            onPrintSettings(dialog);
        break;
    case Step::WaitForListPreview:
        if (QWidget* preview = shownWindow(QString(), QStringLiteral("打印预览"), "保存PDF"))
            onPreview(preview);
        break;
    case Step::WaitForFileDialog:
        if (qobject_cast<QFileDialog*>(active))
            onFileDialog(active);
        break;
    case Step::WaitForSavedPdf:
        watchSavedPdf(active);
        break;
    case Step::Closing:
        break;
    }
}

void WindowWalk::onWindow(QWidget* window) {
    window_ = window;
    window->resize(1000, 700);
    QApplication::processEvents();
    search(window, "before");
    if (errand_ == Errand::Print) {
        printDatePage(window);
        return;
    }
    if (errand_ == Errand::Store) {
        QAction* command = toolBarCommand(window, QStringLiteral("新建日程"));
        if (!command) {
            say(QStringLiteral("no tool bar command 新建日程"));
            closeWindow(window);
            return;
        }
        step_ = Step::WaitForEntryDialog;
        clickLater(command);
        return;
    }
    if (!deleteFromDatePage(window)) {
        closeWindow(window);
        return;
    }
    step_ = Step::WaitForWindowAgain;
}

void WindowWalk::onEntryDialog(QWidget* dialog) {
    save(dialog, QStringLiteral("entry-new"));
    saveOver(dialog, QStringLiteral("entry-over-window"));
    auto* title = named<QLineEdit>(dialog, EntryDialogNames::titleBox);
    auto* content = named<QPlainTextEdit>(dialog, EntryDialogNames::contentBox);
    auto* store = named<QAbstractButton>(dialog, EntryDialogNames::storeButton);
    if (!title || !content || !store) {
        say(QStringLiteral("the entry dialog lacks its title box, content box or store button"));
        step_ = Step::WaitForWindowAgain;
        clickLater(named<QAbstractButton>(dialog, EntryDialogNames::closeButton));
        return;
    }
    title->setText(title_);
    content->setPlainText(QStringLiteral("在 Wine 下由窗口存入"));
    save(dialog, QStringLiteral("entry-filled"));
    say(QStringLiteral("stored through the entry dialog: ") + title_);
    step_ = Step::WaitForWindowAgain;
    clickLater(store);
}

void WindowWalk::onWindowAgain(QWidget* window) {
    if (errand_ == Errand::Print) {
        printList(window);
        return;
    }
    search(window, "after");
    finished_ = true;
    closeWindow(window);
}

void WindowWalk::search(QWidget* window, const char* when) {
    auto* box = named<QLineEdit>(window, MainWindowNames::searchBox);
    auto* fuzzy = named<QAbstractButton>(window, MainWindowNames::fuzzyBox);
    auto* button = named<QAbstractButton>(window, MainWindowNames::searchButton);
    auto* list = named<QTreeWidget>(window, MainWindowNames::queryList);
    auto* rows = named<QLabel>(window, MainWindowNames::rowLabel);
    if (!box || !fuzzy || !button || !list || !rows) {
        say(QStringLiteral("the window lacks its search controls"));
        return;
    }
    box->setText(title_);
    fuzzy->setChecked(false);
    button->click();
    QApplication::processEvents();
    save(window, QStringLiteral("search-") + QString::fromUtf8(when));
    say(QStringLiteral("search %1: %2 rows listed, %3")
            .arg(QString::fromUtf8(when))
            .arg(list->topLevelItemCount())
            .arg(rows->text()));
}

// The day page lists today's entries; the stored one is chosen there, as the
// delete command wants, and deleted.
bool WindowWalk::deleteFromDatePage(QWidget* window) {
    auto* grid = named<QTableWidget>(window, MainWindowNames::dateGrid);
    QAction* command = toolBarCommand(window, QStringLiteral("删除日程"));
    if (!grid || !command) {
        say(QStringLiteral("no day page or no tool bar command 删除日程"));
        return false;
    }
    // The search left the list page up; the day page is reached by its tab.
    showPage(window, DatePage);
    if (!command->isEnabled()) {
        say(QStringLiteral("the tool bar command 删除日程 is disabled"));
        return false;
    }
    const QList<QTableWidgetItem*> found = grid->findItems(title_, Qt::MatchContains);
    if (found.isEmpty()) {
        say(QStringLiteral("the day page does not show ") + title_);
        return false;
    }
    grid->setCurrentItem(found.first());
    say(QStringLiteral("deleting from the day page: ") + found.first()->text().simplified());
    clickLater(command);
    return true;
}

// 打印 on the day page opens the grid's own preview, modal.
void WindowWalk::printDatePage(QWidget* window) {
    showPage(window, DatePage);
    QAction* command = toolBarCommand(window, QStringLiteral("打印"));
    if (!command) {
        say(QStringLiteral("no tool bar command 打印"));
        closeWindow(window);
        return;
    }
    printed_ = Printed::Grid;
    step_ = Step::WaitForGridPreview;
    clickLater(command);
}

// 打印 on the list page opens the print settings beside the window.
void WindowWalk::printList(QWidget* window) {
    search(window, "for the list");
    showPage(window, ListPage);
    printed_ = Printed::List;
    step_ = Step::WaitForPrintSettings;
    clickLater(toolBarCommand(window, QStringLiteral("打印")));
}

// The columns a person would choose for a list of entries, then 打印预览.
void WindowWalk::onPrintSettings(QWidget* dialog) {
    auto* columns = named<QListWidget>(dialog, "显示列表框");
    auto* preview = named<QAbstractButton>(dialog, "打印预览");
    if (!columns || !preview) {
        say(QStringLiteral("the print settings lack their column list or 打印预览"));
        dialog->close();
        closeWindow(window_);
        return;
    }
    const QStringList wanted = {QStringLiteral("日程名称"), QStringLiteral("开始时间"),
                                QStringLiteral("结束时间")};
    QStringList chosen;
    for (int row = 0; row < columns->count(); ++row) {
        QListWidgetItem* item = columns->item(row);
        if (wanted.contains(item->text())) {
            item->setCheckState(Qt::Checked);
            chosen << item->text();
        }
    }
    save(dialog, QStringLiteral("print-settings"));
    say(QStringLiteral("print settings: columns ") + chosen.join(QLatin1Char(',')));
    step_ = Step::WaitForListPreview;
    clickLater(preview);
}

// The grid is saved as a new file, saved again over it, then offered a file
// the user may not write (made read-only by the run) and a full disk; the
// list once.
void WindowWalk::onPreview(QWidget* preview) {
    preview_ = preview;
    // Its page fitted to the width it ends up with before it is pictured.
    QApplication::processEvents();
    const bool grid = printed_ == Printed::Grid;
    save(preview, grid ? QStringLiteral("preview-grid") : QStringLiteral("preview-list"));
    saves_ = grid ? QStringList{QStringLiteral("grid.pdf"), QStringLiteral("grid.pdf"),
                                QStringLiteral("readonly.pdf")}
                  : QStringList{QStringLiteral("list.pdf")};
    // A small disk the run may have mounted there, which the grid's PDF fills.
    if (grid && pictures_.exists(QStringLiteral("full")))
        saves_ << QStringLiteral("full/grid.pdf");
    say(QStringLiteral("preview of the %1 shown: %2")
            .arg(grid ? QStringLiteral("day page") : QStringLiteral("list"))
            .arg(named<QLabel>(preview, "页数") ? named<QLabel>(preview, "页数")->text() : QString()));
    nextSave();
}

void WindowWalk::nextSave() {
    if (saves_.isEmpty() || !preview_) {
        afterSaved();
        return;
    }
    pdf_ = pictures_.filePath(saves_.takeFirst());
    const QFileInfo before(pdf_);
    pdfBefore_ = before.exists() ? before.lastModified() : QDateTime();
    step_ = Step::WaitForFileDialog;
    clickLater(named<QAbstractButton>(preview_, "保存PDF"));
}

// The file dialog of 保存为PDF: the file's name typed into it, as a user does, and accepted.
void WindowWalk::onFileDialog(QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    const QString path = QDir::toNativeSeparators(pdf_);
    files->selectFile(path);
    if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    say(QStringLiteral("file dialog \"%1\": %2").arg(files->windowTitle(), path));
    pollsWithoutPdf_ = 0;
    step_ = Step::WaitForSavedPdf;
    QTimer::singleShot(0, files, &QDialog::accept);
}

// Saved when the file is there anew; a message box says why not. The file
// dialog's question whether to replace a file is answered yes.
void WindowWalk::watchSavedPdf(QWidget* active) {
    if (auto* box = qobject_cast<QMessageBox*>(active)) {
        if (qobject_cast<QFileDialog*>(box->parentWidget())) {
            say(QStringLiteral("asked: ") + box->text().simplified());
            clickLater(box->button(QMessageBox::Yes));
            return;
        }
        say(QStringLiteral("not saved: ") + box->text());
        QAbstractButton* answer = box->defaultButton();
        clickLater(answer ? answer : box->buttons().value(0));
        nextSave();
        return;
    }
    if (qobject_cast<QFileDialog*>(active))
        return;
    const QFileInfo written(pdf_);
    if (written.exists() && written.lastModified() != pdfBefore_) {
        say(QStringLiteral("saved %1 (%2 bytes)").arg(QDir::toNativeSeparators(pdf_)).arg(written.size()));
        nextSave();
        return;
    }
    if (++pollsWithoutPdf_ == PollsForPdf) {
        say(QStringLiteral("not saved, and no word why: ") + QDir::toNativeSeparators(pdf_));
        nextSave();
    }
}

// The preview closed; after the grid the list, after the list the window.
void WindowWalk::afterSaved() {
    if (preview_)
        QTimer::singleShot(0, preview_.data(), &QWidget::close);
    if (printed_ == Printed::Grid) {
        step_ = Step::WaitForWindowAgain;
        return;
    }
    finished_ = true;
    if (QWidget* settings = shownWindow(QStringLiteral("打印预览设置"), QString(), "打印预览"))
        settings->close();
    closeWindow(window_);
}

void WindowWalk::closeWindow(QWidget* window) {
    step_ = Step::Closing;
    window->close();
    if (window->isVisible())
        QMetaObject::invokeMethod(window, "reject");
}

void WindowWalk::save(QWidget* window, const QString& name) {
    const QString path = pictures_.filePath(name + QStringLiteral(".png"));
    if (window->grab().save(path))
        say(QStringLiteral("saved ") + QDir::toNativeSeparators(path));
    else
        say(QStringLiteral("cannot save ") + QDir::toNativeSeparators(path));
}

// The dialog where it stands over the window: the desktop's picture of the two
// with their frames where there is a desktop (the windows plugin); offscreen
// the window's picture gets the dialog's drawn in at its place.
void WindowWalk::saveOver(QWidget* dialog, const QString& name) {
    QPixmap picture;
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        QApplication::processEvents();
        const QRect both = window_->frameGeometry().united(dialog->frameGeometry());
        if (QScreen* screen = window_->screen())
            picture = screen->grabWindow(0, both.x(), both.y(), both.width(), both.height());
    }
    if (picture.isNull()) {
        picture = window_->grab();
        QPainter painter(&picture);
        painter.drawPixmap(dialog->mapToGlobal(QPoint(0, 0)) - window_->mapToGlobal(QPoint(0, 0)),
                           dialog->grab());
    }
    const QString path = pictures_.filePath(name + QStringLiteral(".png"));
    say((picture.save(path) ? QStringLiteral("saved ") : QStringLiteral("cannot save ")) +
        QDir::toNativeSeparators(path));
}
