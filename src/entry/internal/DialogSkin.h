// What the entry dialog and the password prompt take from the host's skin, and
// the design font their control sizes were laid out for.
#pragma once

#include <QColor>

class HostServices;
class QWidget;

class DialogSkin {
public:
    // The skin's background colour (0x00BBGGRR from the host).
    static QColor background(HostServices& host);
    // Twelve-pixel characters: a label of 60 pixels holds its five characters
    // and the colon, as the design has them.
    static void useDesignFont(QWidget* window);
};
