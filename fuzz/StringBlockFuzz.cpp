// The string block of 外部接口_调用dll: a count (the first four bytes) and the
// bytes of the block, laid out as a host lays it, with at least count strings
// ended by NUL. Every string is read back exactly and decoded; nothing is read
// past the block.
#include "data/CodePage936.h"
#include "module/StringBlock.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    std::int32_t count = 0;
    std::memcpy(&count, data, 4);
    // Counts from -8 to 4095: none, negative ones and many empty strings.
    count = count % 4104 - 8;
    std::vector<char> block(data + 4, data + size);
    // As many terminators as strings announced, so the block holds them all.
    block.insert(block.end(), static_cast<std::size_t>(count > 0 ? count : 0), '\0');
    const QList<QByteArray> strings = StringBlock::read(block.data(), count);
    if (strings.size() != (count > 0 ? count : 0))
        std::abort();
    std::size_t at = 0;
    for (const QByteArray& s : strings) {
        if (at + static_cast<std::size_t>(s.size()) >= block.size() ||
            std::memcmp(block.data() + at, s.constData(), static_cast<std::size_t>(s.size())) != 0 ||
            block[at + static_cast<std::size_t>(s.size())] != '\0')
            std::abort();
        at += static_cast<std::size_t>(s.size()) + 1;
        CodePage936::decode(s);
    }
    return 0;
}
