// CloseGuard begin when made and end when it goes, so no way out of an
// operation leaves the window unclosable. A window held by a QPointer is read
// again at the end: one deleted meanwhile ends as a null window does.
#pragma once

#include <QPointer>

class CloseGuard;
class MainWindow;
class QWidget;

class CloseGuardScope {
public:
    CloseGuardScope(CloseGuard& guard, const QPointer<MainWindow>& window);
    CloseGuardScope(CloseGuard& guard, QWidget* window);
    ~CloseGuardScope();
    CloseGuardScope(const CloseGuardScope&) = delete;
    CloseGuardScope& operator=(const CloseGuardScope&) = delete;

private:
    QWidget* window() const;

    CloseGuard& guard_;
    const QPointer<MainWindow>* watched_ = nullptr;
    QWidget* fixed_ = nullptr;
};
