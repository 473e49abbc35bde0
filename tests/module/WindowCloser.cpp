#include "WindowCloser.h"

#include <QApplication>
#include <QDialog>

WindowCloser::WindowCloser() {
    // Runs inside the window's own modal loop; a close the window refuses
    // (an operation under way) is simply tried again on the next round.
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { closeShownWindows(); });
    timer_.start();
}

void WindowCloser::closeShownWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog == nullptr || !dialog->isVisible() || !dialog->isModal())
            continue;
        dialog->close();
        if (!dialog->isVisible())
            closed_ << QString::fromLatin1(dialog->metaObject()->className());
    }
}
