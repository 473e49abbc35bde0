/*
 * Recolours chosen roles in a copy of the widget's palette, then hands it back.
 */
#include "widgets/BackgroundFill.h"

#include <QWidget>

void BackgroundFill::fill(QWidget* widget, const QColor& colour,
                          std::initializer_list<QPalette::ColorRole> roles) {
    // Starting from the current palette keeps the colours of unlisted roles.
    QPalette p = widget->palette();
    for (const QPalette::ColorRole role : roles)
        p.setColor(role, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}
