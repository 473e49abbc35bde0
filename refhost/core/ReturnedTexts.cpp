#include "ReturnedTexts.h"

namespace refhost {

ReturnedTexts& ReturnedTexts::instance() {
    static ReturnedTexts texts;
    return texts;
}

const char* ReturnedTexts::keep(const char* functionName, const QByteArray& text) {
    QMutexLocker lock(&mutex_);
    QByteArray& slot = texts_[QByteArray(functionName ? functionName : "")];
    // A deep copy: the caller's array may share data that changes later.
    slot = QByteArray(text.constData(), text.size());
    return slot.constData();
}

} // namespace refhost
