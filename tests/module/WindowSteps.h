// Steps run inside the schedule window's modal loop, one per turn of a timer,
// as a host's timer runs its work while the window is open; after the last step
// the window is closed (and any window left open, so a failure never hangs).
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <functional>

class WindowSteps {
public:
    using Step = std::function<void(QDialog* window)>;

    explicit WindowSteps(QList<Step> steps);
    WindowSteps(const WindowSteps&) = delete;
    WindowSteps& operator=(const WindowSteps&) = delete;

    bool finished() const { return next_ >= steps_.size(); }

    // The visible schedule windows (the dialogs holding the year box).
    static QList<QDialog*> scheduleWindows();
    // Every cell text of a grid of the window, row by row.
    static QStringList gridTexts(QDialog* window, const char* gridName);

private:
    void tick();

    QList<Step> steps_;
    qsizetype next_ = 0;
    QTimer timer_;
};
