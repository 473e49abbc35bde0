// A control's background painted in one colour, as the skin asks of windows,
// bars and the labels on them.
#pragma once

#include <QPalette>
#include <initializer_list>

class QColor;
class QWidget;

class BackgroundFill {
public:
    // The roles given take the colour (the window's by default) and the control
    // fills its background itself, so no parent shows through.
    static void fill(QWidget* widget, const QColor& colour,
                     std::initializer_list<QPalette::ColorRole> roles = {QPalette::Window});
};
