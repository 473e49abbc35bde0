#include "widgets/ScreenFit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QSize ScreenFit::fittedSize(const QSize& wanted, const QSize& available) {
    return wanted.boundedTo(available).expandedTo({0, 0});
}

QRect ScreenFit::placedInside(const QRect& frame, const QRect& available) {
    QRect placed = frame;
    if (placed.right() > available.right())
        placed.moveRight(available.right());
    if (placed.bottom() > available.bottom())
        placed.moveBottom(available.bottom());
    if (placed.left() < available.left())
        placed.moveLeft(available.left());
    if (placed.top() < available.top())
        placed.moveTop(available.top());
    return placed;
}

QRect ScreenFit::fittedFrame(const QRect& frame, const QMargins& margins, const QRect& available) {
    const QSize room = available.size().shrunkBy(margins).expandedTo({0, 0});
    const QSize client = fittedSize(frame.size().shrunkBy(margins), room);
    return placedInside(QRect(frame.topLeft(), client.grownBy(margins)), available);
}

ScreenFit::ScreenFit(QWidget* window) : QObject(window), window_(window) {}

void ScreenFit::keep(QWidget* window) {
    window->installEventFilter(new ScreenFit(window));
}

void ScreenFit::fit(bool placeAlways) {
    const QScreen* screen = window_->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins margins = window_->windowHandle() ? window_->windowHandle()->frameMargins() : QMargins();
    const QSize room = area.size().shrunkBy(margins).expandedTo({0, 0});
    window_->setMinimumSize(fittedSize(window_->minimumSize(), room));
    const QRect fitted = fittedFrame(QRect(window_->pos(), window_->size().grownBy(margins)), margins, area);
    const QSize size = fitted.size().shrunkBy(margins);
    if (size != window_->size())
        window_->resize(size);
    // A window left unplaced is placed by Qt (a dialog centred over its parent) or
    // by the window manager until its frame is known.
    if ((placeAlways || window_->testAttribute(Qt::WA_Moved)) && fitted.topLeft() != window_->pos())
        window_->move(fitted.topLeft());
}

// Before the window's own show handling, so a dialog is centred at its fitted size.
bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    QWindow* handle = window_->windowHandle();
    if (watched == window_ && event->type() == QEvent::Show) {
        fit(false);
        awaitingFrame_ = !handle || handle->frameMargins().isNull();
        // The platform window tells when it is mapped and framed.
        if (handle && awaitingFrame_) {
            handle->removeEventFilter(this);
            handle->installEventFilter(this);
        }
        return false;
    }
    if (awaitingFrame_ && handle && watched == handle &&
        (event->type() == QEvent::Expose || event->type() == QEvent::Move ||
         event->type() == QEvent::Resize) &&
        !handle->frameMargins().isNull()) {
        awaitingFrame_ = false;
        fit(true);
    }
    return false;
}
