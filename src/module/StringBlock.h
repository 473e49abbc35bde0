// The string block 外部接口_调用dll receives: count NUL-terminated strings laid
// one after another, with no length of its own.
#pragma once

#include <QByteArray>
#include <QList>

class StringBlock {
public:
    // The count strings from block; nothing is read for a count of 0 or less or
    // a null block.
    static QList<QByteArray> read(const char* block, int count);
};
