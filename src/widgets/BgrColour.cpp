/*
 * Moves red, green and blue between byte positions; alpha is dropped, so 0x0000FF is opaque red.
 */
#include "widgets/BgrColour.h"

QColor BgrColour::toColour(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int BgrColour::fromColour(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}
