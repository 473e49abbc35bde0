// Code page 936 both ways on any bytes: decoding makes no quote or backslash the
// bytes did not hold, encoding writes only what the server's gbk stores (single
// bytes up to 0x7F, lead 0x81..0xFE with trail 0x40..0x7E or 0x80..0xFE), and an
// encodable text comes back unchanged.
#include "data/CodePage936.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool serverStores(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80)
            continue;
        if (b < 0x81 || b > 0xFE || i + 1 >= bytes.size())
            return false;
        const auto t = static_cast<unsigned char>(bytes[++i]);
        if (!((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFE)))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = CodePage936::decode(bytes);
    if (text.count(QLatin1Char('\'')) > bytes.count('\'') ||
        text.count(QLatin1Char('\\')) > bytes.count('\\'))
        std::abort();
    const QByteArray encoded = CodePage936::encode(text);
    if (!serverStores(encoded))
        std::abort();
    if (CodePage936::canEncode(text) && CodePage936::decode(encoded) != text)
        std::abort();
    // The same for the bytes read as UTF-8, as texts typed by the user arrive.
    const QString typed = QString::fromUtf8(bytes);
    const QByteArray typedBytes = CodePage936::encode(typed);
    if (!serverStores(typedBytes) ||
        (CodePage936::canEncode(typed) && CodePage936::decode(typedBytes) != typed))
        std::abort();
    return 0;
}
