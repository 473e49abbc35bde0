#include "data/CodePage936.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>
#include <mutex>

namespace {

// Opening a converter costs about ten times a short conversion, and every field
// of every result set passes here. Stateless converters carry nothing from one
// call to the next, so one shared pair serves every call. Plain statics with a
// lock rather than thread_local: thread-local destructors would keep the
// library from ever being unloaded.
std::mutex converterLock;

QString decodeShared(QByteArrayView bytes) {
    static QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    std::lock_guard<std::mutex> hold(converterLock);
    return decoder.decode(bytes);
}

QByteArray encodeShared(QStringView text) {
    static QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    std::lock_guard<std::mutex> hold(converterLock);
    return encoder.encode(text);
}

} // namespace

QString CodePage936::decode(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    // A stateless converter silently drops a lead byte left open at the very
    // end, which would turn "1001" + lead byte into another staff number. A
    // NUL after the text makes that byte an invalid sequence like any other
    // (one U+FFFD); the NUL itself is taken off again.
    QByteArray closed = bytes;
    closed.append('\0');
    QString text = decodeShared(closed);
    if (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

QString CodePage936::decode(const char* text) {
    if (text == nullptr)
        return {};
    return decode(text, std::strlen(text));
}

QString CodePage936::decode(const char* text, std::size_t length) {
    if (text == nullptr || length == 0)
        return {};
    return decode(QByteArray(text, static_cast<qsizetype>(length)));
}

QByteArray CodePage936::encode(const QString& text) {
    return encodeShared(text);
}

bool CodePage936::canEncode(const QString& text) {
    // A fresh encoder: the error flag of a converter stays set once raised.
    QStringEncoder encoder("GBK");
    QByteArray bytes = encoder.encode(text);
    return !encoder.hasError();
}
