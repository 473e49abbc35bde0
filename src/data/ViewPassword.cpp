#include "data/ViewPassword.h"

#include "data/CodePage936.h"

#include <QRegularExpression>
#include <sodium.h>

namespace {

// The password boxes take at most 10 bytes.
constexpr qsizetype longestTypedPassword = 10;

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString hashViewPassword(const QString& typed) {
    if (!sodiumReady())
        return {};
    // Hash the bytes the column would have held, so both forms mean the same text.
    const QByteArray bytes = CodePage936::encode(typed);
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hashed, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(hashed);
}

bool isViewPasswordHash(const QString& stored) {
    // Only a complete string counts: "$argon2id$" alone is ten bytes, a password
    // a user may have typed, stored as typed by an earlier writer.
    static const QRegularExpression complete(
        QStringLiteral("^\\$argon2id\\$v=\\d+\\$m=\\d+,t=\\d+,p=\\d+\\$[A-Za-z0-9+/]+\\$[A-Za-z0-9+/]+$"));
    return stored.size() > longestTypedPassword && complete.match(stored).hasMatch();
}

namespace {

// The cost a stored hash names is input like any other field: one far above
// what peers write would hold the window for minutes or exhaust its memory.
// Up to libsodium's moderate cost (what a peer may choose; under a second
// here), whatever this module writes itself.
bool costWithinBound(const QString& stored) {
    static const QRegularExpression parameters(QStringLiteral("\\$m=(\\d+),t=(\\d+),p=(\\d+)\\$"));
    const QRegularExpressionMatch found = parameters.match(stored);
    if (!found.hasMatch())
        return false;
    bool readM = false;
    bool readT = false;
    bool readP = false;
    const qulonglong kibibytes = found.captured(1).toULongLong(&readM);
    const qulonglong passes = found.captured(2).toULongLong(&readT);
    const qulonglong lanes = found.captured(3).toULongLong(&readP);
    return readM && readT && readP && kibibytes <= crypto_pwhash_MEMLIMIT_MODERATE / 1024 &&
           passes <= crypto_pwhash_OPSLIMIT_MODERATE && lanes == 1;
}

} // namespace

bool verifyViewPassword(const QString& typed, const QString& stored) {
    if (!sodiumReady())
        return false;
    const QByteArray bytes = CodePage936::encode(typed);
    if (isViewPasswordHash(stored)) {
        if (!costWithinBound(stored))
            return false;
        const QByteArray hashed = stored.toLatin1();
        return crypto_pwhash_str_verify(hashed.constData(), bytes.constData(),
                                        static_cast<unsigned long long>(bytes.size())) == 0;
    }
    // Legacy clear value: compare digests so neither the contents nor the
    // position of the first difference show in the time taken.
    const QByteArray legacy = CodePage936::encode(stored);
    unsigned char a[crypto_generichash_BYTES];
    unsigned char b[crypto_generichash_BYTES];
    crypto_generichash(a, sizeof a, reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()), nullptr, 0);
    crypto_generichash(b, sizeof b, reinterpret_cast<const unsigned char*>(legacy.constData()),
                       static_cast<unsigned long long>(legacy.size()), nullptr, 0);
    return sodium_memcmp(a, b, sizeof a) == 0;
}
