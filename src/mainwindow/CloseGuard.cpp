/*
 * Drops close events of one window through an event filter. begin installs the filter and forbids
 * closing; end only sets the flag that lets close events through again.
 */
#include "mainwindow/CloseGuard.h"

#include "widgets/ModalDialog.h"

#include <QEvent>
#include <QMessageBox>

CloseGuard::CloseGuard(QObject* parent) : QObject(parent) {}

void CloseGuard::begin(QWidget* window) {
    if (!window) {
        warnNoWindow();
        return;
    }
    // The filter comes off the window guarded before, so that one can be closed again.
    if (guardedWindow_)
        guardedWindow_->removeEventFilter(this);
    closingAllowed_ = false;
    guardedWindow_ = window;
    window->installEventFilter(this);
}

void CloseGuard::end(QWidget* window) {
    if (!window) {
        warnNoWindow();
        return;
    }
    closingAllowed_ = true;
}

bool CloseGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched == guardedWindow_ && !closingAllowed_) {
        // Returning true ends the event here, so the window's own closeEvent does not run.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CloseGuard::warnNoWindow() {
    ModalDialog::message(nullptr, QMessageBox::Warning, QStringLiteral("警告"),
                         QStringLiteral("请提供窗口句柄。"));
}
