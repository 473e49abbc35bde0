/*
 * Holds one colour that the dialog, setColour and the integer form all change through setColour,
 * so repainting and colourChanged happen in one place. The button is painted first and the swatch
 * over it.
 */
#include "widgets/ColourPicker.h"

#include "widgets/BgrColour.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionButton>

ColourPicker::ColourPicker(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, &ColourPicker::choose);
}

void ColourPicker::setColour(const QColor& colour) {
    // An invalid or unchanged colour raises no signal, which also stops two pickers wired to each
    // other from looping.
    if (!colour.isValid() || colour == colour_)
        return;
    colour_ = colour;
    update();
    emit colourChanged(colour_);
}

int ColourPicker::colourReference() const {
    return BgrColour::fromColour(colour_);
}

void ColourPicker::setColourReference(int bgr) {
    setColour(BgrColour::toColour(bgr));
}

QSize ColourPicker::sizeHint() const {
    return {64, 22};
}

void ColourPicker::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // drawRect reaches one pixel past the filled area, hence 6 against 5: a 64 by 22 button keeps
    // a 5 pixel margin on every side.
    const QRect swatch = rect().adjusted(5, 5, -6, -6);
    if (isEnabled()) {
        painter.fillRect(swatch, colour_);
        painter.setPen(palette().color(QPalette::WindowText));
    } else {
        // A disabled picker shows its colour faded so the stored colour stays visible.
        QColor faded = colour_;
        faded.setAlpha(90);
        painter.fillRect(swatch, palette().color(QPalette::Disabled, QPalette::Button));
        painter.fillRect(swatch, faded);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    }
    painter.drawRect(swatch);
}

void ColourPicker::choose() {
    const QColor chosen = QColorDialog::getColor(colour_, this, toolTip());
    // A cancelled dialog gives an invalid colour, and the old one stays.
    if (chosen.isValid())
        setColour(chosen);
}
