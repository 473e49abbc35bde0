#include "print/TextNumber.h"

#include <cmath>
#include <limits>

namespace {

bool isMinus(QChar c) {
    // The typographic and the full-width minus read like the ASCII one.
    return c == u'-' || c == QChar(0x2212) || c == QChar(0xFF0D);
}

} // namespace

double readNumber(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (isMinus(text[at]) || text[at] == u'+')) {
        negative = isMinus(text[at]);
        ++at;
    }
    QString digits;
    bool point = false;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c == u'.' && !point) {
            // A second point ends the number: "1.2.3" reads 1.2.
            point = true;
            digits += c;
        } else
            break;
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    // Without a digit there is nothing to convert, so an empty text or a lone sign reads 0.
    if (!ok)
        return 0;
    return negative ? -value : value;
}

int readTruncatedNumber(const QString& text) {
    const double value = std::trunc(readNumber(text));
    // Limits are compared as doubles before the cast, because casting a double outside the int
    // range is undefined behaviour.
    if (value >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
