#include "PaintWatch.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QThread>
#include <QWidget>

PaintWatch::PaintWatch(const QElapsedTimer& clock) : clock_(clock) {
    QCoreApplication::instance()->installEventFilter(this);
}

void PaintWatch::reset() {
    frames_ = 0;
    lastFrameEnd_ = -1;
    painted_.clear();
}

// A top-level widget receives the update request that paints its frame, and a
// window that is shown (or uncovered) paints on its expose event instead; either
// frame is delivered from here, so its end is known.
bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (delivering_ && event->type() == QEvent::Paint) {
        paintedInFrame_ = true;
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            const QRegion region = static_cast<QPaintEvent*>(event)->region();
            auto known = std::find_if(painted_.begin(), painted_.end(),
                                      [widget](const Painted& p) { return p.widget == widget; });
            if (known == painted_.end())
                painted_.append({widget, region});
            else
                known->region += region;
        }
    }
    const bool mayPaintFrame = (event->type() == QEvent::UpdateRequest && watched->isWidgetType() &&
                                static_cast<QWidget*>(watched)->isWindow()) ||
                               (event->type() == QEvent::Expose && watched->isWindowType());
    if (!mayPaintFrame || delivering_)
        return false;
    // A request that paints nothing (held back, or with nothing dirty) is no frame.
    delivering_ = true;
    paintedInFrame_ = false;
    QCoreApplication::sendEvent(watched, event);
    delivering_ = false;
    if (paintedInFrame_) {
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
