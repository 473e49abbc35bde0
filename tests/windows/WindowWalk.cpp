#include "WindowWalk.h"

#include "EntryDialogNames.h"
#include "MainWindowNames.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int PollMilliseconds = 50;
constexpr int StepsWithin = 60000;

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
    case Step::Closing:
        break;
    }
}

void WindowWalk::onWindow(QWidget* window) {
    window_ = window;
    window->resize(1000, 700);
    QApplication::processEvents();
    search(window, "before");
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
    if (auto* tabs = named<QWidget>(window, MainWindowNames::tabControl))
        if (auto* bar = tabs->findChild<QTabBar*>())
            bar->setCurrentIndex(0);
    QApplication::processEvents();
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

// The dialog where it stands over the window: without a desktop to compose
// the two, the window's picture gets the dialog's drawn in at its place.
void WindowWalk::saveOver(QWidget* dialog, const QString& name) {
    QPixmap picture = window_->grab();
    {
        QPainter painter(&picture);
        painter.drawPixmap(dialog->mapToGlobal(QPoint(0, 0)) - window_->mapToGlobal(QPoint(0, 0)),
                           dialog->grab());
    }
    const QString path = pictures_.filePath(name + QStringLiteral(".png"));
    say((picture.save(path) ? QStringLiteral("saved ") : QStringLiteral("cannot save ")) +
        QDir::toNativeSeparators(path));
}
