/*
 * Paints one button cell in a colour family given by hue and saturation. paint() picks the colours
 * for the state, mostly through tone(), then lays a gradient body, a thin line under the top edge
 * and an outline over one another. It changes no member and restores the caller's painter
 * settings, so one object can serve many cells.
 */
#include "ButtonPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace refhost::skin {

ButtonPainter::ButtonPainter(int hue, int saturation) : hue_(hue), saturation_(saturation) {}

// Scales the family's saturation but sets the brightness outright: with saturation 150, tone(0.45,
// 188) has saturation 67. Both are clamped to 0..255; the hue is passed on as it is.
QColor ButtonPainter::tone(double saturationShare, int value) const {
    return QColor::fromHsv(hue_, qBound(0, int(saturation_ * saturationShare), 255), qBound(0, value, 255));
}

void ButtonPainter::paint(QPainter& painter, const QRect& cell, State state) const {
    QColor top, bottom, border, highlight;
    switch (state) {
    case State::Normal:
        top = tone(0.06, 255);
        bottom = tone(0.22, 238);
        border = tone(0.45, 188);
        highlight = QColor(255, 255, 255, 200);
        break;
    case State::Hover:
        top = tone(0.04, 255);
        bottom = tone(0.34, 250);
        border = tone(0.85, 200);
        highlight = QColor(255, 255, 255, 230);
        break;
    case State::Pressed:
        top = tone(0.42, 218);
        bottom = tone(0.24, 240);
        border = tone(0.95, 160);
        highlight = QColor(0, 0, 0, 28); // a shade under the top edge reads as pushed in
        break;
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the one-pixel outline fills whole pixels and stays inside the cell.
    const QRectF body = QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5);
    // Low cells get smaller corners: a 13-pixel cell has a body of 12 and a radius of 3.
    const qreal radius = qMin(4.0, body.height() / 4);
    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);

    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, top);
    // The middle stop averages both ends, for Normal a brightness of (255 + 238) / 2 = 246. A hue
    // of -1 means a colour without hue, and the bottom's is taken instead.
    fill.setColorAt(0.5, QColor::fromHsv(top.hue() < 0 ? bottom.hue() : top.hue(),
                                         (top.saturation() + bottom.saturation()) / 2,
                                         (top.value() + bottom.value()) / 2));
    fill.setColorAt(1, bottom);
    painter.fillPath(shape, fill);

    // A one-pixel line inside the top edge: gloss when raised, shade when pressed.
    painter.setClipPath(shape);
    painter.setPen(QPen(highlight, 1));
    painter.drawLine(QPointF(body.left() + radius, body.top() + 1),
                     QPointF(body.right() - radius, body.top() + 1));
    // The outline is centred on the shape's edge, so the clip would cut off its outer half. It
    // comes last so that the fill does not cover it.
    painter.setClipping(false);

    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

} // namespace refhost::skin
