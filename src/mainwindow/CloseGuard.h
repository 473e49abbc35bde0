// Keeps the main window from being closed while an operation that must not be
// interrupted runs: between begin and end, close requests to the guarded window
// are dropped. End only allows closing again; the guard stays on the window, and
// an inner end allows closing before an outer operation is over.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class CloseGuard : public QObject {
    Q_OBJECT
public:
    explicit CloseGuard(QObject* parent = nullptr);

    // A null window: a warning "请提供窗口句柄。" and nothing else.
    void begin(QWidget* window);
    void end(QWidget* window);

    QWidget* guardedWindow() const { return guardedWindow_; }
    bool closingAllowed() const { return closingAllowed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void warnNoWindow();

    QPointer<QWidget> guardedWindow_;
    bool closingAllowed_ = false;
};
