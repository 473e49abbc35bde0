// Qt's PDF writer gives each glyph the first code point that the font maps to
// it. The CJK fonts share glyphs between the ideographs and the radicals (which
// come first), between simplified and traditional forms and between the space
// and a control character, so copied or searched text would read "⽇" for "日",
// "客戶" for "客户" and a tab for a space. This rewrites those entries of the
// PDF's text maps to the code point of code page 936's simplified set, in
// place and byte for byte, so nothing else in the file moves.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

class PdfTextRepair {
public:
    // The same on an open file, read a piece at a time: only the text maps are
    // held in memory, whatever the size of the file. False when a read or
    // write failed.
    static bool repairDevice(QIODevice& file);
    static QByteArray repair(QByteArray pdf);
    // The character that should stand for code in a text map; code when none.
    static char16_t readableFor(char16_t code);
};
