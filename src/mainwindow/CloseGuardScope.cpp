#include "mainwindow/internal/CloseGuardScope.h"

#include "mainwindow/CloseGuard.h"
#include "mainwindow/MainWindow.h"

CloseGuardScope::CloseGuardScope(CloseGuard& guard, const QPointer<MainWindow>& window)
    : guard_(guard), watched_(&window) {
    guard_.begin(this->window());
}

CloseGuardScope::CloseGuardScope(CloseGuard& guard, QWidget* window) : guard_(guard), fixed_(window) {
    guard_.begin(fixed_);
}

CloseGuardScope::~CloseGuardScope() {
    guard_.end(window());
}

QWidget* CloseGuardScope::window() const {
    return watched_ ? watched_->data() : fixed_;
}
