// CloseGuard begin when made and end when it goes, so no way out of an
// operation leaves the window unclosable. A window deleted meanwhile ends as a
// null window does.
#pragma once

#include <QPointer>

class CloseGuard;
class QWidget;

class CloseGuardScope {
public:
    CloseGuardScope(CloseGuard& guard, QWidget* window);
    ~CloseGuardScope();
    CloseGuardScope(const CloseGuardScope&) = delete;
    CloseGuardScope& operator=(const CloseGuardScope&) = delete;

private:
    CloseGuard& guard_;
    QPointer<QWidget> window_;
};
