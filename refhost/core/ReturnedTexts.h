// Texts handed back to callers, one buffer per function name, each valid
// until the next call of the same function.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>

namespace refhost {

class ReturnedTexts {
public:
    static ReturnedTexts& instance();
    const char* keep(const char* functionName, const QByteArray& text);

private:
    ReturnedTexts() = default;
    QMutex mutex_;
    QHash<QByteArray, QByteArray> texts_;
};

} // namespace refhost
