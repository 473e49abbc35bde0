// Inline helpers for the exported host functions, shared by the host libraries
// so each crosses the C boundary the same way.
#pragma once

#include "HostCore.h"

namespace refhost {

// The connection handle is the host's MYSQL*.
inline MYSQL* connectionOf(std::intptr_t handle) {
    return reinterpret_cast<MYSQL*>(handle);
}

// A handle as it stands in the journal.
inline QVariant handleArg(std::intptr_t handle) {
    return QVariant::fromValue(qint64(handle));
}

// A GBK text from the boundary as bytes; null counts as empty.
inline QByteArray gbkText(const char* value) {
    return QByteArray(value ? value : "");
}

// Journals the call with its returned text, then keeps that text valid until
// the next call of the same function.
inline const char* answerText(const char* functionName, const QVariantList& args, const QByteArray& gbk) {
    journal(functionName, args, fromGbk(gbk.constData()));
    return keepReturned(functionName, gbk);
}

} // namespace refhost
