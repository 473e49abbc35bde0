#include "data/CodePage936.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage936, DecodingKeepsEveryByteAccountedFor) {
    const QString replacement(QChar(0xFFFD));
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"plain text", QByteArray("1001"), QStringLiteral("1001")},
        {"double-byte characters, one with 0x5C as its second byte", QByteArray("\xC8\xD5\xB3\xCC\xD5\x5C"),
         QStringLiteral("日程誠")},
        // The guard: without the NUL behind the text the open lead byte vanishes
        // and "1001" + lead byte reads as staff number 1001.
        {"lead byte left open at the end", QByteArray("1001\x81"), QStringLiteral("1001") + replacement},
        {"only a lead byte", QByteArray("\xB3"), replacement},
        // The NUL the guard adds is taken off again, a NUL of the text's own is kept.
        {"a NUL of the text itself at the end", QByteArray("ab\0", 3), QStringLiteral("ab") + QChar(0)},
        {"a NUL inside", QByteArray("a\0b", 3), QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
        {"empty", QByteArray(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePage936::decode(c.bytes), c.text) << c.what;
}

TEST(CodePage936, PointerFormsReadUpToTheGivenEnd) {
    EXPECT_EQ(CodePage936::decode(static_cast<const char*>(nullptr)), QString());
    EXPECT_EQ(CodePage936::decode(nullptr, 5), QString());
    EXPECT_EQ(CodePage936::decode("\xC8\xD5\xB3\xCC"), QStringLiteral("日程"));
    // A length that cuts a character in two leaves its lead byte open.
    EXPECT_EQ(CodePage936::decode("\xC8\xD5\xB3\xCC", 3), QStringLiteral("日") + QChar(0xFFFD));
    EXPECT_EQ(CodePage936::encode(QStringLiteral("日程誠")), QByteArray("\xC8\xD5\xB3\xCC\xD5\x5C"));
}

} // namespace
