/*
 * Checks how view passwords are hashed, recognised and verified. hashViewPassword makes a salted
 * argon2id string, isViewPasswordHash tells such a string from plain text, and verifyViewPassword
 * accepts typed text against either stored form. The last test makes its own hashes with libsodium
 * to choose their cost, and so has to call sodium_init first.
 */
#include "data/ViewPassword.h"
#include "data/CodePage936.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sodium.h>

namespace {

TEST(ViewPassword, HashFormIsSaltedAndTellsItselfApart) {
    const QString typed = QStringLiteral("abc123");
    const QString first = hashViewPassword(typed);
    const QString second = hashViewPassword(typed);
    EXPECT_TRUE(first.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(isViewPasswordHash(first));
    // The bare prefix is not a hash, so it counts as a plain password; the next test has it
    // accepted when exactly that is typed.
    EXPECT_FALSE(isViewPasswordHash(QStringLiteral("$argon2id$")));
    EXPECT_NE(first, second); // salted
    EXPECT_GT(CodePage936::encode(first).size(), 10);
    EXPECT_LE(first.size(), 128); // fits the column
    EXPECT_FALSE(first.contains(typed));
    // Without quotes or backslashes the hash passes through SQL escaping unchanged.
    EXPECT_FALSE(first.contains(QLatin1Char('\'')) || first.contains(QLatin1Char('\\')));
}

TEST(ViewPassword, VerifiesBothStoredForms) {
    const QString chinese = QString::fromUtf8("密码9");
    // Hashing is slow on purpose, so each hash is made once and shared by the rows.
    const QString hashedAbc = hashViewPassword(QStringLiteral("Abc"));
    const QString hashedChinese = hashViewPassword(chinese);
    // Legacy rows store the password as plain text, which must match exactly, including case and
    // trailing blanks. Typing the stored hash itself must fail, so a hash may not fall back to
    // that plain comparison.
    struct Case {
        const char* purpose;
        QString typed;
        QString stored;
        bool accepted;
    } cases[] = {
        {"hash, right", QStringLiteral("Abc"), hashedAbc, true},
        {"hash, other case", QStringLiteral("abc"), hashedAbc, false},
        {"hash, longer", QStringLiteral("Abcd"), hashedAbc, false},
        {"hash, empty typed", QString(), hashedAbc, false},
        {"hash, double-byte", chinese, hashedChinese, true},
        {"hash, typed the hash", hashedAbc, hashedAbc, false},
        {"legacy, right", QStringLiteral("Abc"), QStringLiteral("Abc"), true},
        {"legacy, other case", QStringLiteral("ABC"), QStringLiteral("Abc"), false},
        {"legacy, prefix", QStringLiteral("Ab"), QStringLiteral("Abc"), false},
        {"legacy, trailing blank", QStringLiteral("Abc "), QStringLiteral("Abc"), false},
        {"legacy, double-byte", chinese, chinese, true},
        {"legacy, broken hash prefix", QStringLiteral("$argon2i$x"), QStringLiteral("$argon2i$x"), true},
        {"hash form that does not parse", QStringLiteral("x"), QStringLiteral("$argon2id$garbage"), false},
        {"legacy, the hash prefix typed", QStringLiteral("$argon2id$"), QStringLiteral("$argon2id$"), true},
        {"legacy, the hash prefix, other typed", QStringLiteral("$argon2id"), QStringLiteral("$argon2id$"),
         false},
        {"hash cut short", QStringLiteral("Abc"), hashedAbc.left(hashedAbc.size() - 1) + QLatin1Char('$'),
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(verifyViewPassword(c.typed, c.stored), c.accepted) << c.purpose;
}

// A stored hash is input: a cost above libsodium's moderate one (what a peer
// may write) is never worked out, even when the hash itself is right; the
// module's own cost and a peer's moderate one are.
TEST(ViewPassword, CostAboveTheModerateOneIsRefused) {
    ASSERT_GE(sodium_init(), 0);
    // The passes appear as t= in the string and the bytes as m= in KiB, so 8 MiB becomes m=8192.
    // The 2 is the length of "pw", and the result ends in a NUL, so it can be read as a C string.
    auto hashedWith = [](unsigned long long passes, size_t bytes) {
        char out[crypto_pwhash_STRBYTES];
        EXPECT_EQ(crypto_pwhash_str(out, "pw", 2, passes, bytes), 0);
        return QString::fromLatin1(out);
    };
    const QString own = hashedWith(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    EXPECT_TRUE(verifyViewPassword(QStringLiteral("pw"), own));
    EXPECT_FALSE(verifyViewPassword(QStringLiteral("wrong"), own));
    // The limit works upwards only: a hash cheaper than the module's own is still verified.
    EXPECT_TRUE(verifyViewPassword(QStringLiteral("pw"), hashedWith(1, 8 * 1024 * 1024)));
    // A peer's t=3 at the interactive memory, and the whole moderate cost.
    EXPECT_TRUE(verifyViewPassword(QStringLiteral("pw"), hashedWith(crypto_pwhash_OPSLIMIT_MODERATE,
                                                                    crypto_pwhash_MEMLIMIT_INTERACTIVE)));
    // This is the highest cost still accepted, m=262144 with t=3; the crafted strings below are
    // measured against it.
    const QString moderate = hashedWith(crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE);
    EXPECT_TRUE(verifyViewPassword(QStringLiteral("pw"), moderate));
    EXPECT_FALSE(verifyViewPassword(QStringLiteral("wrong"), moderate));
    // One pass or twice the memory above it, and numbers no machine could work
    // out or that do not fit any integer: refused before any work.
    for (const char* parameters : {"m=262144,t=4,p=1", "m=524288,t=3,p=1", "m=4194304,t=4000000,p=1",
                                   "m=99999999999999999999999,t=2,p=1", "m=65536,t=2,p=8"}) {
        // Only the cost numbers are swapped in a real hash, so the rest of the string keeps its
        // valid form.
        QString crafted = own;
        crafted.replace(QRegularExpression(QStringLiteral("m=\\d+,t=\\d+,p=\\d+")),
                        QString::fromLatin1(parameters));
        // The string still counts as a hash, which keeps it from being treated as a plain
        // password.
        EXPECT_TRUE(isViewPasswordHash(crafted)) << parameters;
        EXPECT_FALSE(verifyViewPassword(QStringLiteral("pw"), crafted)) << parameters;
    }
}

} // namespace
