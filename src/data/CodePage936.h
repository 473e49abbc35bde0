// Code page 936 (GBK) conversion for texts that cross the host boundary and for
// the fields of result sets.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

class CodePage936 {
public:
    // Bytes that cannot be decoded become U+FFFD (a lead byte at the very end
    // too); they never vanish, nor turn into a quote or a backslash that was
    // not in the bytes.
    static QString decode(const QByteArray& bytes);
    // A null pointer is the empty text; the bytes are copied.
    static QString decode(const char* text);
    static QString decode(const char* text, std::size_t length);
    // Characters outside GBK are written as "?".
    static QByteArray encode(const QString& text);
    static bool canEncode(const QString& text);
};
