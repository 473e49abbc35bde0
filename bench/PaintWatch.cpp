#include "PaintWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>

PaintWatch::PaintWatch(const QElapsedTimer& clock) : clock_(clock) {
    QCoreApplication::instance()->installEventFilter(this);
}

void PaintWatch::reset() {
    frames_ = 0;
    lastFrameEnd_ = -1;
    paintedWidgets_.clear();
}

// A top-level widget receives the update request that paints its frame, and a
// window that is shown (or uncovered) paints on its expose event instead; either
// frame is delivered from here, so its end is known.
bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (delivering_ && event->type() == QEvent::Paint) {
        painted_ = true;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && !paintedWidgets_.contains(widget))
            paintedWidgets_.append(widget);
    }
    const bool mayPaintFrame = (event->type() == QEvent::UpdateRequest && watched->isWidgetType() &&
                                static_cast<QWidget*>(watched)->isWindow()) ||
                               (event->type() == QEvent::Expose && watched->isWindowType());
    if (!mayPaintFrame || delivering_)
        return false;
    // A request that paints nothing (held back, or with nothing dirty) is no frame.
    delivering_ = true;
    painted_ = false;
    QCoreApplication::sendEvent(watched, event);
    delivering_ = false;
    if (painted_) {
        ++frames_;
        lastFrameEnd_ = clock_.nsecsElapsed();
    }
    return true;
}

void PaintWatch::settle(int quietMs) {
    qint64 lastActivity = clock_.nsecsElapsed();
    int framesSeen = frames_;
    while (clock_.nsecsElapsed() - lastActivity < qint64(quietMs) * 1000000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (frames_ != framesSeen) {
            framesSeen = frames_;
            lastActivity = clock_.nsecsElapsed();
        } else {
            QThread::usleep(200);
        }
    }
}
