/*
 * Checks the three-way merge made when an entry is changed: what was loaded into the dialog, what
 * the user wants stored, and the row as it stands now. The tests start from the same entry(),
 * alter copies of it for the two sides, and wrap them with loaded() and rowOf() into the forms
 * merge() takes. The outcome carries both the merged values and the conflicts, so a test can check
 * who won and whether the user has to be told.
 */
#include "entry/EntryMerge.h"

#include <gtest/gtest.h>

namespace {

// The common starting point. Its password stays empty, so loaded() gives it an unticked password
// box.
EntryValues entry() {
    EntryValues v;
    v.staffNumber = QStringLiteral("1001");
    v.date = QStringLiteral("2006年12月28日");
    v.start = QStringLiteral("08:00");
    v.end = QStringLiteral("09:00");
    v.kind = QStringLiteral("0");
    v.title = QStringLiteral("原来");
    v.content = QStringLiteral("内容");
    v.remind = QStringLiteral("真");
    v.followed = QStringLiteral("假");
    return v;
}

// Leaves out the staff number, which EntryRow is not given here. The designated initialisers have
// to keep the order in which EntryRow declares its members.
EntryRow rowOf(const EntryValues& v) {
    return {.date = v.date,
            .start = v.start,
            .end = v.end,
            .kind = v.kind,
            .title = v.title,
            .content = v.content,
            .password = v.password,
            .remind = v.remind,
            .followed = v.followed};
}

// Describes a dialog that shows the stored values exactly as they are and has reported no conflict
// yet. A test where the shown text differs, or a conflict was already shown, changes the result
// before merging.
EntryMerge::Loaded loaded(const EntryValues& stored) {
    return {.stored = rowOf(stored),
            .untouched = stored,
            .passwordTicked = !stored.password.isEmpty(),
            .overruled = {}};
}

} // namespace

TEST(EntryMerge, EachFieldTakesTheSideThatChangedIt) {
    struct Case {
        const char* what;
        void (*mine)(EntryValues&);
        void (*theirs)(EntryValues&);
        const char* title;
        const char* remind;
        // Two sides that reach the same text do not conflict. When they differ, the user's value
        // stays in the merged values and the other one is reported as a conflict.
        int conflicts;
    };
    const Case cases[] = {
        {"only I changed", [](EntryValues& v) { v.title = QStringLiteral("我的"); }, [](EntryValues&) {},
         "我的", "真", 0},
        {"only they changed", [](EntryValues&) {}, [](EntryValues& v) { v.remind = QStringLiteral("假"); },
         "原来", "假", 0},
        {"each a field of their own", [](EntryValues& v) { v.title = QStringLiteral("我的"); },
         [](EntryValues& v) { v.remind = QStringLiteral("假"); }, "我的", "假", 0},
        {"both the same way", [](EntryValues& v) { v.title = QStringLiteral("同"); },
         [](EntryValues& v) { v.title = QStringLiteral("同"); }, "同", "真", 0},
        {"both differently", [](EntryValues& v) { v.title = QStringLiteral("我的"); },
         [](EntryValues& v) { v.title = QStringLiteral("他的"); }, "我的", "真", 1},
    };
    for (const Case& c : cases) {
        EntryValues mine = entry();
        EntryValues now = entry();
        c.mine(mine);
        c.theirs(now);
        const EntryMerge::Outcome merged = EntryMerge::merge(loaded(entry()), mine, false, rowOf(now));
        EXPECT_EQ(merged.values.title, QString::fromUtf8(c.title)) << c.what;
        EXPECT_EQ(merged.values.remind, QString::fromUtf8(c.remind)) << c.what;
        // Asserted rather than expected, because conflicts[0] is read next.
        ASSERT_EQ(merged.conflicts.size(), c.conflicts) << c.what;
        if (c.conflicts == 1) {
            EXPECT_EQ(merged.conflicts[0].field, EntryMerge::Title);
            EXPECT_EQ(merged.conflicts[0].stored, QStringLiteral("他的"));
        }
    }
}

// What the dialog shows of a stored "8:5" is 08:05: storing that unedited is
// no change of the user's, so another writer's new start time wins.
TEST(EntryMerge, TheUsersChangesAreMeasuredAgainstTheUneditedDialog) {
    EntryValues stored = entry();
    stored.start = QStringLiteral("8:5");
    EntryMerge::Loaded base = loaded(stored);
    base.untouched.start = QStringLiteral("08:05");
    // The user's start is 08:05, as in untouched, so it counts as unedited and 09:30 is taken.
    // Measured against the stored "8:5" it would look like an edit and clash with 09:30.
    EntryValues mine = base.untouched;
    EntryValues now = stored;
    now.start = QStringLiteral("09:30");
    const EntryMerge::Outcome merged = EntryMerge::merge(base, mine, false, rowOf(now));
    EXPECT_TRUE(merged.conflicts.isEmpty());
    EXPECT_EQ(merged.values.start, QStringLiteral("09:30"));
}

// A conflict the user has been shown is overwritten by the next store, unless
// the field changed yet again.
TEST(EntryMerge, ShownConflictsAreOverruledOnlyAsShown) {
    EntryMerge::Loaded base = loaded(entry());
    EntryValues mine = entry();
    mine.title = QStringLiteral("我的");
    EntryValues now = entry();
    now.title = QStringLiteral("他的");
    // Records the text the user was shown, not just the field: while the row still says 他的 the
    // user's title goes through, and 又改了 below is a conflict again.
    base.overruled.insert(EntryMerge::Title, QStringLiteral("他的"));
    EXPECT_TRUE(EntryMerge::merge(base, mine, false, rowOf(now)).conflicts.isEmpty());
    EXPECT_EQ(EntryMerge::merge(base, mine, false, rowOf(now)).values.title, QStringLiteral("我的"));
    now.title = QStringLiteral("又改了");
    EXPECT_EQ(EntryMerge::merge(base, mine, false, rowOf(now)).conflicts.size(), 1);
}

// The password counts as changed by the user only when typed or 需要密码
// changed, and its stored value is never shown.
TEST(EntryMerge, PasswordMergesByWhatTheUserDidAndStaysHidden) {
    EntryValues stored = entry();
    stored.password = QStringLiteral("$argon2id$old");
    EntryValues now = stored;
    now.password = QStringLiteral("$argon2id$theirs");
    EntryValues mine = stored;
    mine.password = QStringLiteral("$argon2id$old");
    const EntryMerge::Outcome untouched = EntryMerge::merge(loaded(stored), mine, false, rowOf(now));
    EXPECT_TRUE(untouched.conflicts.isEmpty());
    EXPECT_EQ(untouched.values.password, QStringLiteral("$argon2id$theirs"));

    mine.password = QStringLiteral("$argon2id$mine");
    // True marks the password as changed by the user. Both sides now differ from the old value,
    // which makes a conflict where the call above simply took the other writer's.
    const EntryMerge::Outcome both = EntryMerge::merge(loaded(stored), mine, true, rowOf(now));
    ASSERT_EQ(both.conflicts.size(), 1);
    const QString told = EntryMerge::describe(both.conflicts);
    EXPECT_TRUE(told.contains(QStringLiteral("“需要密码”已在别处更改"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("argon2id")));
}
