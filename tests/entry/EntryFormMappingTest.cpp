#include "entry/internal/EntryFormMapping.h"
#include "AddressSpaceCap.h"

#include "data/ViewPassword.h"

#include <gtest/gtest.h>

namespace {

EntryForm sample() {
    EntryForm form;
    form.date = QDate(2007, 1, 5);
    form.startHour = 8;
    form.startMinute = 5;
    form.endHour = 17;
    form.endMinute = 30;
    form.kind = 1;
    form.title = QStringLiteral("a'b\\c");
    form.content = QStringLiteral("第一行\r\n第二行");
    form.remind = false;
    form.followed = true;
    return form;
}

TEST(EntryFormMapping, ValuesInTheirStoredForms) {
    const EntryValues values =
        EntryFormMapping::toValues(sample(), QStringLiteral("1001"), QStringLiteral("$argon2id$x"));
    const EntryValues* v = &values;
    EXPECT_EQ(v->staffNumber, QStringLiteral("1001"));
    EXPECT_EQ(v->date, QStringLiteral("2007年1月5日"));
    EXPECT_EQ(v->start, QStringLiteral("08:05"));
    EXPECT_EQ(v->end, QStringLiteral("17:30"));
    EXPECT_EQ(v->kind, QStringLiteral("1"));
    EXPECT_EQ(v->title, QStringLiteral("a'b\\c")); // escaping belongs to the statement
    EXPECT_EQ(v->content, QStringLiteral("第一行\r\n第二行"));
    EXPECT_EQ(v->remind, QStringLiteral("假"));
    EXPECT_EQ(v->followed, QStringLiteral("真"));
    EXPECT_EQ(v->password, QStringLiteral("$argon2id$x"));
}

TEST(EntryFormMapping, ViewPasswordRules) {
    const QString stored = hashViewPassword(QStringLiteral("old"));
    struct Case {
        const char* purpose;
        QString typed;
        bool ticked;
        EntryStore store;
        // Empty: the stored value must be empty; "=": the stored password kept;
        // otherwise the typed password, hashed.
        const char* expected;
    } cases[] = {
        {"typed, ticked, new", QStringLiteral("new1"), true, EntryStore::Insert, "new1"},
        {"typed while unticked still counts", QStringLiteral("new1"), false, EntryStore::Update, "new1"},
        {"empty in a change, ticked: kept", QString(), true, EntryStore::Update, "="},
        {"empty in a change, unticked: removed", QString(), false, EntryStore::Update, ""},
        {"empty in a new entry, ticked: none", QString(), true, EntryStore::Insert, ""},
        {"double-byte password", QStringLiteral("密码"), true, EntryStore::Update, "密码"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purpose);
        EntryForm form = sample();
        form.password = form.confirmation = c.typed;
        form.passwordTicked = c.ticked;
        const std::optional<QString> p = EntryFormMapping::viewPassword(form, c.store, stored);
        ASSERT_TRUE(p);
        const QString expected = QString::fromUtf8(c.expected);
        if (expected.isEmpty())
            EXPECT_TRUE(p->isEmpty());
        else if (expected == QStringLiteral("="))
            EXPECT_EQ(*p, stored);
        else {
            EXPECT_TRUE(isViewPasswordHash(*p));
            EXPECT_TRUE(verifyViewPassword(expected, *p));
            EXPECT_FALSE(p->contains(expected));
        }
    }
}

// A value an earlier writer stored in the clear, kept by a change after the
// prompt verified it: stored hashed, never in the clear again.
TEST(EntryFormMapping, ClearStoredPasswordIsHashedWhenKept) {
    EntryForm form = sample();
    form.password = form.confirmation = QString();
    form.passwordTicked = true;
    const std::optional<QString> p =
        EntryFormMapping::viewPassword(form, EntryStore::Update, QStringLiteral("旧密码1"));
    ASSERT_TRUE(p);
    EXPECT_TRUE(isViewPasswordHash(*p)) << p->toStdString();
    EXPECT_TRUE(verifyViewPassword(QStringLiteral("旧密码1"), *p));
}

// The hashing needs tens of megabytes; with the address space capped it fails
// for real, and the entry must not be stored without its password.
TEST(EntryFormMapping, PasswordThatCannotBeHashedIsNoValue) {
#ifdef UNDER_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address space cap conflicts with the sanitizer's shadow memory";
#else
    ASSERT_FALSE(hashViewPassword(QStringLiteral("warm")).isEmpty()); // initialised before the cap
    EntryForm form = sample();
    form.password = form.confirmation = QStringLiteral("secret");
    std::optional<QString> password;
    {
        const AddressSpaceCap cap;
        password = EntryFormMapping::viewPassword(form, EntryStore::Insert, QString());
    }
    EXPECT_FALSE(password.has_value());
    // Without the cap the same password hashes.
    EXPECT_TRUE(EntryFormMapping::viewPassword(form, EntryStore::Insert, QString()).has_value());
#endif
}

} // namespace
