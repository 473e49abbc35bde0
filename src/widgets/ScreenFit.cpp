#include "widgets/ScreenFit.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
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

namespace {

// The frame as the platform knows it, or none: before the window manager has
// framed the window the platform may answer nothing or nonsense (negative sides).
QMargins knownFrame(const QWindow* handle) {
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const bool known = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
    return known ? frame : QMargins();
}

} // namespace

ScreenFit::ScreenFit(QWidget* window) : QObject(window), window_(window) {
    framing_.setInterval(framingCheckMs);
    connect(&framing_, &QTimer::timeout, this, &ScreenFit::checkFraming);
}

void ScreenFit::keep(QWidget* window) {
    window->installEventFilter(new ScreenFit(window));
}

void ScreenFit::fit(bool placeAlways) {
    const QScreen* screen = window_->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins margins = knownFrame(window_->windowHandle());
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
    if (watched != window_ || event->type() != QEvent::Show)
        return false;
    fit(false);
    // The window manager frames the window after it is mapped and places the client
    // in its frame in steps, which the platform's margins follow: for a short while
    // the window is fitted again whenever a frame is known.
    if (knownFrame(window_->windowHandle()).isNull()) {
        framingChecks_ = 0;
        framing_.start();
    }
    return false;
}

void ScreenFit::checkFraming() {
    if (!window_->isVisible() || ++framingChecks_ >= framingCheckCount)
        framing_.stop();
    if (window_->isVisible() && !knownFrame(window_->windowHandle()).isNull())
        fit(true);
}
