/*
 * Runs a table of form changes through EntryValidation::firstFailure and compares what comes back
 * with the failure the row expects, or with none. A row starts from a new copy of the same
 * acceptable form, so its own change is the sole cause of the result. Rows that break several
 * rules at once pin down the order: a blank in the password is reported ahead of an empty title,
 * and an empty title ahead of wrong times. The store kind matters too, since a title of three
 * spaces passes for an insert but not for an update.
 */
#include "entry/internal/EntryValidation.h"

#include <gtest/gtest.h>

namespace {

const MessageId fieldsWrong = MessageId::fieldsWrong;
const QString blankInPassword = QStringLiteral("日程密码，密码不能包含空格。");
const QString titleOrContent = QStringLiteral("日程标题或日程内容。");
const QString endAfterStart = QStringLiteral("结束时间必须大于开始时间。");

// Sets the date and the two texts and leaves times, passwords and tick box at EntryForm's
// defaults. The first row of the table relies on those defaults passing.
EntryForm filled() {
    EntryForm form;
    form.date = QDate(2006, 12, 28);
    form.title = QStringLiteral("例会");
    form.content = QStringLiteral("三楼会议室");
    return form;
}

// The change is a plain function pointer, so the lambdas in the table cannot capture anything. An
// empty expected value means the form must pass.
struct Case {
    const char* purpose;
    void (*change)(EntryForm&);
    EntryStore store;
    std::optional<EntryCheckFailure> expected;
};

const Case cases[] = {
    {"defaults with a title and content", [](EntryForm&) {}, EntryStore::Insert, std::nullopt},
    {"space in the password, box unticked",
     [](EntryForm& f) {
         // Both boxes get the same text, so a difference between them cannot be what fails here.
         f.password = f.confirmation = QStringLiteral("a b");
         f.passwordTicked = false;
     },
     EntryStore::Insert, EntryCheckFailure{.messageId = fieldsWrong, .extraText = blankInPassword}},
    {"space in the password comes before every other check",
     [](EntryForm& f) {
         f.password = QStringLiteral(" ");
         f.title.clear();
         f.endHour = 0;
     },
     EntryStore::Update, EntryCheckFailure{.messageId = fieldsWrong, .extraText = blankInPassword}},
    {"a space in the confirmation only is a difference",
     [](EntryForm& f) { f.confirmation = QStringLiteral("a b"); }, EntryStore::Insert,
     EntryCheckFailure{
         .messageId = MessageId::passwordsDiffer, .extraText = QString(), .focusPassword = true}},
    {"confirmation differs in letter case",
     [](EntryForm& f) {
         f.password = QStringLiteral("Secret");
         f.confirmation = QStringLiteral("secret");
     },
     EntryStore::Insert,
     EntryCheckFailure{
         .messageId = MessageId::passwordsDiffer, .extraText = QString(), .focusPassword = true}},
    {"passwords equal", [](EntryForm& f) { f.password = f.confirmation = QStringLiteral("密码1"); },
     EntryStore::Update, std::nullopt},
    {"empty title", [](EntryForm& f) { f.title.clear(); }, EntryStore::Insert,
     EntryCheckFailure{.messageId = fieldsWrong, .extraText = titleOrContent}},
    {"empty content in a change", [](EntryForm& f) { f.content.clear(); }, EntryStore::Update,
     EntryCheckFailure{.messageId = fieldsWrong, .extraText = titleOrContent}},
    {"three spaces as title, new entry", [](EntryForm& f) { f.title = QStringLiteral("   "); },
     EntryStore::Insert, std::nullopt},
    {"three spaces as title, change", [](EntryForm& f) { f.title = QStringLiteral("   "); },
     EntryStore::Update, EntryCheckFailure{.messageId = fieldsWrong, .extraText = titleOrContent}},
    {"spaces only as content, change", [](EntryForm& f) { f.content = QStringLiteral("  "); },
     EntryStore::Update, EntryCheckFailure{.messageId = fieldsWrong, .extraText = titleOrContent}},
    {"a line break is more than blanks", [](EntryForm& f) { f.content = QStringLiteral(" \r\n "); },
     EntryStore::Update, std::nullopt},
    {"title check before the times",
     [](EntryForm& f) {
         f.title.clear();
         f.endHour = 8;
     },
     EntryStore::Insert, EntryCheckFailure{.messageId = fieldsWrong, .extraText = titleOrContent}},
    {"end equal to start",
     [](EntryForm& f) {
         // Equal times fail: the end has to be strictly later.
         f.startHour = f.endHour = 9;
         f.startMinute = f.endMinute = 0;
     },
     EntryStore::Insert, EntryCheckFailure{.messageId = fieldsWrong, .extraText = endAfterStart}},
    {"end one minute later",
     [](EntryForm& f) {
         f.startHour = f.endHour = 9;
         f.startMinute = 0;
         f.endMinute = 1;
     },
     EntryStore::Insert, std::nullopt},
    {"end before start across hours",
     [](EntryForm& f) {
         // 10:05 to 9:59 fails although 59 is more than 5, so the minutes may not be compared
         // apart from the hours.
         f.startHour = 10;
         f.startMinute = 5;
         f.endHour = 9;
         f.endMinute = 59;
     },
     EntryStore::Update, EntryCheckFailure{.messageId = fieldsWrong, .extraText = endAfterStart}},
    {"23:58 to 23:59",
     [](EntryForm& f) {
         f.startHour = f.endHour = 23;
         f.startMinute = 58;
         f.endMinute = 59;
     },
     EntryStore::Update, std::nullopt},
};

TEST(EntryValidation, ChecksInOrderWithTheirMessages) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purpose);
        EntryForm form = filled();
        c.change(form);
        const std::optional<EntryCheckFailure> failure = EntryValidation::firstFailure(form, c.store);
        // This has to be an ASSERT: the block below reads c.expected whenever there is a failure,
        // which is valid only if both sides agree. A mismatch ends the test, leaving later rows
        // unrun.
        ASSERT_EQ(failure.has_value(), c.expected.has_value());
        if (failure) {
            EXPECT_EQ(failure->messageId.toString().toStdString(),
                      c.expected->messageId.toString().toStdString());
            EXPECT_EQ(failure->extraText.toStdString(), c.expected->extraText.toStdString());
            EXPECT_EQ(failure->focusPassword, c.expected->focusPassword);
        }
    }
}

} // namespace
