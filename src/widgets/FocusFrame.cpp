/*
 * Draws a highlight border over a view that has the focus, as a child widget that an event filter
 * on the view resizes, shows and hides.
 */
#include "widgets/internal/FocusFrame.h"

#include <QEvent>
#include <QPainter>

FocusFrame* FocusFrame::follow(QWidget* view) {
    return new FocusFrame(view);
}

FocusFrame::FocusFrame(QWidget* view) : QWidget(view), view_(view) {
    // The frame covers the whole view, so mouse events must pass through it to reach the items.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("focusFrame"));
    view->installEventFilter(this);
    followView();
}

void FocusFrame::raiseAboveView() {
    if (isVisible())
        raise();
}

void FocusFrame::followView() {
    setGeometry(view_->rect());
    const bool framed = view_->hasFocus();
    setVisible(framed);
    if (framed)
        raise();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
            followView();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPen pen(view_->palette().color(QPalette::Active, QPalette::Highlight));
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // The 2-pixel pen is centred on its path, so the inset of 1 keeps the whole line inside: at
    // width 100 the sides cover 0 to 2 and 98 to 100.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
