/*
 * A repeating 20 ms timer works inside the modal loop that blocks the test: each tick that finds
 * an open schedule window runs one step on it, and ticks after the last step close whatever is
 * open. Windows are recognised by the year box they hold. Steps use gridTexts() to read what a
 * grid shows, which is an empty list if the window has no such grid.
 */
#include "WindowSteps.h"
#include "mainwindow/MainWindowNames.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>

WindowSteps::WindowSteps(QList<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start();
}

void WindowSteps::tick() {
    const QList<QDialog*> windows = scheduleWindows();
    if (windows.isEmpty())
        return;
    if (!finished()) {
        // Guarded: a step that opens a window of its own runs this timer again inside it.
        const Step step = steps_[next_++];
        step(windows.first());
        return;
    }
    // Repeated on later ticks for as long as a window stays visible.
    for (QDialog* window : windows)
        window->close();
}

QList<QDialog*> WindowSteps::scheduleWindows() {
    QList<QDialog*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible() &&
            dialog->findChild<QLineEdit*>(MainWindowNames::yearBox) != nullptr)
            found.append(dialog);
    }
    return found;
}

QStringList WindowSteps::gridTexts(QDialog* window, const char* gridName) {
    QStringList texts;
    const auto* grid = window->findChild<QTableWidget*>(QString::fromUtf8(gridName));
    if (grid == nullptr)
        return texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (const QTableWidgetItem* item = grid->item(r, c); item != nullptr && !item->text().isEmpty())
                texts << item->text();
    return texts;
}
