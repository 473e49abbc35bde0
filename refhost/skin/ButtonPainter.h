// Draws the three state pictures of a flat, rounded button in one colour
// family; light enough that a dark caption drawn on top stays readable.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace refhost::skin {

class ButtonPainter {
public:
    enum class State { Normal, Hover, Pressed };

    // hue in degrees; saturation 0..255 scales how coloured the family is.
    ButtonPainter(int hue, int saturation);
    void paint(QPainter& painter, const QRect& cell, State state) const;

private:
    QColor tone(double saturationShare, int value) const;
    int hue_;
    int saturation_;
};

} // namespace refhost::skin
