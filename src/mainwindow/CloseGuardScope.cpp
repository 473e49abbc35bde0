/*
 * Ties the guard to a block: begin on construction, end on each way out.
 */
#include "mainwindow/internal/CloseGuardScope.h"

#include "mainwindow/CloseGuard.h"
#include <QWidget>

CloseGuardScope::CloseGuardScope(CloseGuard& guard, QWidget* window) : guard_(guard), window_(window) {
    guard_.begin(window);
}

CloseGuardScope::~CloseGuardScope() {
    guard_.end(window_);
}
