/*
 * Saves modal windows as PNG files and closes them, so that a module call waiting on a window can
 * return without a user. A timer looks for the active modal window, which works because a dialog's
 * event loop keeps timers running. A window with tab pages is saved once per tab, another one
 * once. The outcome gathers in saved_ and failed_ for the launcher to read after the call.
 */
#include "WindowPictures.h"

#include <QApplication>
#include <QTabBar>
#include <QWidget>
#include <cstdio>

namespace {

constexpr int PollMilliseconds = 50;

// File names for the pages of the schedule window, by their titles.
QString pageName(const QString& title, int index) {
    if (title == QStringLiteral("当前日期"))
        return QStringLiteral("date");
    if (title == QStringLiteral("当前星期"))
        return QStringLiteral("week");
    if (title == QStringLiteral("当前月份"))
        return QStringLiteral("month");
    if (title == QStringLiteral("查询列表"))
        return QStringLiteral("list");
    // Any other title is numbered from 1, so index 4 gives page5.
    return QStringLiteral("page%1").arg(index + 1);
}

QString windowName(const QWidget* window) {
    if (window->objectName() == QStringLiteral("通知窗口"))
        return QStringLiteral("reminder");
    // The prefix is four characters long, so mid(4) keeps just what follows it.
    if (window->objectName().startsWith(QStringLiteral("信息框_")))
        return QStringLiteral("message-") + window->objectName().mid(4);
    return QStringLiteral("window");
}

} // namespace

WindowPictures::WindowPictures(const QString& folder, const QSize& size) : folder_(folder), size_(size) {
    QDir().mkpath(folder_.absolutePath());
    connect(&timer_, &QTimer::timeout, this, &WindowPictures::poll);
    timer_.start(PollMilliseconds);
}

void WindowPictures::poll() {
    QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible() || window == last_)
        return;
    // Set before picture(), whose processEvents() calls can fire the timer again while the same
    // window is still being saved.
    last_ = window;
    picture(window);
}

void WindowPictures::picture(QWidget* window) {
    auto* pages = window->findChild<QWidget*>(QStringLiteral("高级选择夹"));
    QTabBar* bar = pages ? pages->findChild<QTabBar*>() : nullptr;
    if (!bar) {
        save(window, windowName(window));
        closeWindow(window);
        return;
    }
    if (size_.isValid())
        window->resize(size_);
    // Lets the resize take effect before the size is read for the file names, as the window may
    // not take the exact size asked for.
    QApplication::processEvents();
    const QString size = QStringLiteral("%1x%2").arg(window->width()).arg(window->height());
    // Each page as the user reaches it, by its tab.
    for (int page = 0; page < bar->count(); ++page) {
        bar->setCurrentIndex(page);
        QApplication::processEvents();
        save(window, pageName(bar->tabText(page), page) + QLatin1Char('-') + size);
    }
    bar->setCurrentIndex(0);
    closeWindow(window);
}

void WindowPictures::closeWindow(QWidget* window) {
    window->close();
    // A window that refuses its close box (a guarded operation) still ends its dialog.
    if (window->isVisible())
        QMetaObject::invokeMethod(window, "reject");
}

void WindowPictures::save(QWidget* window, const QString& name) {
    const QString path = folder_.filePath(name + QStringLiteral(".png"));
    // A failed save is noted and the run goes on, so the remaining pages are still tried and the
    // window still gets closed.
    if (window->grab().save(path)) {
        saved_.append(path);
        std::printf("saved %s\n", qPrintable(QDir::toNativeSeparators(path)));
        std::fflush(stdout);
    } else {
        failed_ = true;
        std::fprintf(stderr, "schedule-host: cannot save %s\n", qPrintable(path));
    }
}
