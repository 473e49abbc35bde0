/*
 * Switches off a QLabel's background filling, so that only its content is painted over the parent.
 */
#include "widgets/TransparentLabel.h"

TransparentLabel::TransparentLabel(QWidget* parent) : TransparentLabel(QString(), parent) {}

TransparentLabel::TransparentLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
}
