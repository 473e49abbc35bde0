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
    // not in the bytes. The single bytes 0x80 and 0xFF, which the server's gbk
    // does not know, are undecodable too.
    static QString decode(const QByteArray& bytes);
    // A null pointer is the empty text; the bytes are copied.
    static QString decode(const char* text);
    static QString decode(const char* text, std::size_t length);
    // Exactly what the server's gbk stores; every other character is written as
    // "?" ("€" and U+F8F5 too, whose single bytes the server refuses).
    static QByteArray encode(const QString& text);
    static bool canEncode(const QString& text);
};
