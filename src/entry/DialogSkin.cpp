#include "entry/DialogSkin.h"

#include "host/HostServices.h"
#include "widgets/BgrColour.h"

#include <QWidget>

QColor DialogSkin::background(HostServices& host) {
    return BgrColour::toColour(host.skinBackgroundColour());
}

void DialogSkin::fill(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    // A button (a check box) fills with its Button colour otherwise: a lighter block on the dialog.
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

void DialogSkin::useDesignFont(QWidget* window) {
    QFont font = window->font();
    font.setPixelSize(12);
    window->setFont(font);
}
