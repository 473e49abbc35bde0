/*
 * Turns a left-button press and release on a thin bar into one positionChanged signal, with
 * grabOffset_ carrying the drag's state between the two events.
 */
#include "widgets/VerticalSplitter.h"

#include <QMouseEvent>
#include <QPainter>

VerticalSplitter::VerticalSplitter(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SplitHCursor);
    setFixedWidth(5);
}

void VerticalSplitter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Window));
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

void VerticalSplitter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    grabOffset_ = qRound(event->position().x());
}

void VerticalSplitter::mouseMoveEvent(QMouseEvent* event) {
    // The bar stays where the window put it until the drag ends.
    QWidget::mouseMoveEvent(event);
}

void VerticalSplitter::mouseReleaseEvent(QMouseEvent* event) {
    if (grabOffset_ < 0 || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // The event's x is relative to the bar, which has not moved: at x 200, grabbed at 2 and
    // released at 52, it proposes 250.
    const int newLeft = x() + qRound(event->position().x()) - grabOffset_;
    // Cleared before the signal, so listeners already find the drag ended.
    grabOffset_ = -1;
    emit positionChanged(newLeft);
}
