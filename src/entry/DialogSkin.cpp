#include "entry/internal/DialogSkin.h"

#include "host/HostServices.h"
#include "widgets/BgrColour.h"

#include <QWidget>

QColor DialogSkin::background(HostServices& host) {
    return BgrColour::toColour(host.skinBackgroundColour());
}

void DialogSkin::useDesignFont(QWidget* window) {
    QFont font = window->font();
    font.setPixelSize(12);
    window->setFont(font);
}
