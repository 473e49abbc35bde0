/*
 * Watches for a modal window with a repeating timer, which keeps firing inside the dialog's own
 * event loop while the caller is blocked. The first visible window goes to the action; later ticks
 * only count towards the limit.
 */
#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {
constexpr int PollMilliseconds = 20;
// 500 polls of 20 ms make about ten seconds.
constexpr int GiveUpAfterPolls = 500;
} // namespace

ModalAnswerer::ModalAnswerer(Action action) : action_(std::move(action)) {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer_.start(PollMilliseconds);
}

ModalAnswerer::~ModalAnswerer() {
    timer_.stop();
}

void ModalAnswerer::poll() {
    QWidget* window = QApplication::activeModalWidget();
    if (window && !answered_ && window->isVisible()) {
        // Set before the action runs, so a window the action leaves open is not handed to it
        // again.
        answered_ = true;
        title_ = window->windowTitle();
        action_(window);
        return;
    }
    if (++polls_ > GiveUpAfterPolls) {
        timer_.stop();
        if (window)
            window->close();
    }
}

bool ModalAnswerer::clickButton(QWidget* window, const QString& caption) {
    const auto buttons = window->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (button->text() == caption && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}
