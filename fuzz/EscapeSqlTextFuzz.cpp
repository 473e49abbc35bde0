// escapeSqlText on any text: the result between quotes, as the module sends it
// (GBK bytes), is exactly one string literal of the server's grammar, and the
// value the server reads from it is the text's own bytes. The tokenizer below
// reads literals as the server's does on a gbk connection: a lead byte with a
// valid trail is one character (so a trail byte 0x5C is no backslash), "\x"
// escapes x, "''" is a quote, and a lone quote ends the literal.
#include "data/CodePage936.h"
#include "data/EscapeSqlText.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool isLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

bool isTrail(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}

// The escape sequences the server knows; any other "\x" reads as x.
char unescaped(char c) {
    switch (c) {
    case '0':
        return '\0';
    case 'b':
        return '\b';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'Z':
        return '\x1A';
    default:
        return c;
    }
}

// Reads the literal that starts at bytes[0]; false unless it ends at the last
// byte. value gets what the server stores.
bool oneLiteral(const QByteArray& bytes, QByteArray& value) {
    if (bytes.isEmpty() || bytes[0] != '\'')
        return false;
    for (qsizetype i = 1; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (isLead(b) && i + 1 < bytes.size() && isTrail(static_cast<unsigned char>(bytes[i + 1]))) {
            value += bytes.mid(i, 2);
            ++i;
        } else if (b == '\\') {
            if (i + 1 >= bytes.size())
                return false;
            const char next = bytes[++i];
            // \% and \_ keep their backslash (for like patterns).
            if (next == '%' || next == '_')
                value += '\\';
            value += unescaped(next);
        } else if (b == '\'') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\'') {
                value += '\'';
                ++i;
            } else {
                return i == bytes.size() - 1;
            }
        } else {
            value += static_cast<char>(b);
        }
    }
    return false; // never closed
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& text : {CodePage936::decode(bytes), QString::fromUtf8(bytes)}) {
        const QByteArray sent =
            CodePage936::encode(QLatin1Char('\'') + escapeSqlText(text) + QLatin1Char('\''));
        QByteArray value;
        if (!oneLiteral(sent, value) || value != CodePage936::encode(text))
            std::abort();
    }
    return 0;
}
