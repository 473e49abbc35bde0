#include "data/CodePage936.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

QString CodePage936::decode(const QByteArray& bytes) {
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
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
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

bool CodePage936::canEncode(const QString& text) {
    QStringEncoder encoder("GBK");
    QByteArray bytes = encoder.encode(text);
    return !encoder.hasError();
}
