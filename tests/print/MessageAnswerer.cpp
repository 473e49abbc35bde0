/*
 * Every 5 ms, looks for a visible modal message box, records what it says and closes it.
 */
#include "MessageAnswerer.h"

#include <QAbstractButton>
#include <QApplication>

MessageAnswerer::MessageAnswerer(QMessageBox::StandardButton answer) : answer_(answer) {
    connect(&timer_, &QTimer::timeout, this, &MessageAnswerer::poll);
    timer_.start(5);
}

void MessageAnswerer::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // Recorded before the click, because closing the box may destroy it.
    messages.append({box->text(), box->windowTitle(), box->icon()});
    if (QAbstractButton* button = box->button(answer_))
        button->click();
    else
        box->reject();
}
