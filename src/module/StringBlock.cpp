/*
 * Copies each string out of the block, so the list stays usable after the caller frees it; count
 * must not exceed the strings present.
 */
#include "module/StringBlock.h"

#include <cstring>

QList<QByteArray> StringBlock::read(const char* block, int count) {
    QList<QByteArray> strings;
    if (block == nullptr || count <= 0)
        return strings;
    const char* next = block;
    for (int i = 0; i < count; ++i) {
        const std::size_t length = std::strlen(next);
        strings.append(QByteArray(next, static_cast<qsizetype>(length)));
        next += length + 1;
    }
    return strings;
}
