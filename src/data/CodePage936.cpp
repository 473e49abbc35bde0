#include "data/CodePage936.h"

#include <QList>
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

// The server's gbk knows single bytes up to 0x7F and pairs of a lead byte
// 0x81..0xFE and a trail byte 0x40..0x7E or 0x80..0xFE. The converter also maps
// the single bytes 0x80 ("€") and 0xFF (U+F8F5), which the server refuses.
bool isLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

bool isTrail(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}

bool mayHoldRefusedSingle(QByteArrayView bytes) {
    return bytes.contains('\x80') || bytes.contains('\xFF');
}

// Positions of the single bytes 0x80 and 0xFF, walking pairs as the server does.
QList<qsizetype> refusedSingles(QByteArrayView bytes) {
    QList<qsizetype> found;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (isLead(b) && i + 1 < bytes.size() && isTrail(static_cast<unsigned char>(bytes[i + 1]))) {
            i += 2;
            continue;
        }
        if (b == 0x80 || b == 0xFF)
            found.append(i);
        ++i;
    }
    return found;
}

QString decodeClosed(const QByteArray& bytes) {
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

} // namespace

QString CodePage936::decode(const QByteArray& bytes) {
    if (!mayHoldRefusedSingle(bytes))
        return decodeClosed(bytes);
    // Each refused single byte reads as one undecodable byte, like any other.
    QString text;
    qsizetype from = 0;
    for (const qsizetype at : refusedSingles(bytes)) {
        text += decodeClosed(bytes.mid(from, at - from));
        text += QChar(QChar::ReplacementCharacter);
        from = at + 1;
    }
    return text + decodeClosed(bytes.mid(from));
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
    QByteArray bytes = encodeShared(text);
    if (mayHoldRefusedSingle(bytes))
        for (const qsizetype at : refusedSingles(bytes))
            bytes[at] = '?';
    return bytes;
}

bool CodePage936::canEncode(const QString& text) {
    // A fresh encoder: the error flag of a converter stays set once raised.
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(text);
    return !encoder.hasError() && (!mayHoldRefusedSingle(bytes) || refusedSingles(bytes).isEmpty());
}
