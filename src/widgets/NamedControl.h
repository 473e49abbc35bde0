// A control made with its object name (and, for windows laid out by
// coordinates, its place) in one expression, so a constructor reads as the
// list of its controls.
#pragma once

#include <QRect>
#include <QString>

template <class Control> Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

template <class Control> Control* named(Control* control, const char* name, const QRect& geometry) {
    named(control, name)->setGeometry(geometry);
    return control;
}
