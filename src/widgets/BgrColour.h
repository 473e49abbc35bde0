// Colours as the host's skin and the report template give them: 0x00BBGGRR
// ints, red in the low byte. The one conversion every room uses.
#pragma once

#include <QColor>

namespace BgrColour {
// The top byte is ignored.
QColor toColour(int bgr);
int fromColour(const QColor& colour);
} // namespace BgrColour
