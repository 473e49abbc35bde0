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

ScreenFit::ScreenFit(QWidget* window) : QObject(window) {}

void ScreenFit::keep(QWidget* window) {
    window->installEventFilter(new ScreenFit(window));
}

// Before the window's own show handling, so a dialog is centred at its fitted size.
bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show)
        return false;
    auto* window = static_cast<QWidget*>(watched);
    const QScreen* screen = window->screen();
    if (!screen)
        return false;
    // The client area is what must fit: the frame a window manager adds is its
    // to keep on the screen, and Qt knows it only once the window is mapped.
    const QRect area = screen->availableGeometry();
    window->setMinimumSize(fittedSize(window->minimumSize(), area.size()));
    const QSize size = fittedSize(window->size(), area.size());
    if (size != window->size())
        window->resize(size);
    if (window->testAttribute(Qt::WA_Moved)) {
        const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
        window->move(placedInside(QRect(window->pos(), size.grownBy(frame)), area).topLeft());
    }
    return false;
}
