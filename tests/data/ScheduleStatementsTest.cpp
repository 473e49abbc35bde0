/*
 * Pins the exact SQL text that ScheduleStatements builds, together with the copy that goes to the
 * log. The tests only compare strings: no connection is opened, and the object is
 * default-constructed, which here yields text with doubled backslashes. One helper supplies the
 * row for inserts and updates, so both tests share its values and vary the password. A changed
 * space, column order or condition order in a builder has to be matched in the expected literal.
 */
#include "data/ScheduleStatements.h"

#include <gtest/gtest.h>

namespace {

// Title and content each hold a character that needs escaping, so the expected insert and update
// show o'clock as o''clock and C:\x as C:\\x. The password is a parameter because the log test
// needs both a hash and a plain text with a quote in it.
EntryValues sampleEntry(const QString& password) {
    return {.staffNumber = QStringLiteral("1001"),
            .date = QStringLiteral("2007年1月5日"),
            .start = QStringLiteral("08:05"),
            .end = QStringLiteral("09:30"),
            .kind = QStringLiteral("1"),
            .title = QStringLiteral("o'clock"),
            .content = QStringLiteral("C:\\x"),
            .remind = QStringLiteral("真"),
            .followed = QStringLiteral("假"),
            .password = password};
}

TEST(ScheduleStatements, EveryStatementHasItsExactText) {
    const ScheduleStatements s;
    const QString staff = QStringLiteral("1001");
    // Month and day carry no leading zero. The builders must reach the same form from numbers:
    // 2006, 12, 8 gives 2006年12月8日, and 2007, 1 gives 2007年1月.
    const QString day = QStringLiteral("2006年12月8日");
    const QString hash = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
    struct Case {
        const char* purpose;
        SqlStatement built;
        // The expected texts are raw literals, so a backslash in them counts as it stands: the one
        // typed in a\b becomes two in the exact search and four in the fuzzy one.
        const char* text;
    } cases[] = {
        {"reminder candidates", s.reminderCandidates(2006, 12, 8, staff),
         R"(select * from `zg_rc` where `日志日期` like '%2006年12月8日%' and `是否提醒`='真' and `职工编号`='1001')"},
        {"reminder off", s.reminderOff(42), R"(update zg_rc set `是否提醒`='假' where `id`=42)"},
        {"user name", s.userName(staff), R"(select `姓名` from personnel_file where `员工编号`='1001' )"},
        {"first list", s.initialList(), R"(select `id` from zg_rc)"},
        {"date view", s.dayEntries(day, staff),
         R"(select `id`,`日志标题`,`日志日期`,`开始时间`,`结束时间`,`日志内容` from zg_rc where `日志日期`='2006年12月8日' and `职工编号`='1001')"},
        {"week view count", s.dayCountForWeek(day, staff),
         R"(select `id` from zg_rc where `日志日期`='2006年12月8日' and `职工编号`='1001')"},
        {"month view count", s.dayCountForMonth(staff, day),
         R"(select `id` from zg_rc where `职工编号`='1001' and `日志日期`='2006年12月8日')"},
        {"followed", s.followedEntries(staff, 2007, 1),
         R"(select `id`,`日志标题`,`是否提醒`,`事务类型` from zg_rc where `职工编号`='1001' and `日志日期` like '%2007年1月%' and `是否关注`='真')"},
        {"all entries", s.allEntries(staff),
         R"(select `id`,`职工编号`,`日志日期`,`开始时间`,`结束时间`,`是否提醒`,`事务类型`,`是否关注`,`日志标题`,`日志内容` from `zg_rc` where `职工编号`='1001')"},
        {"exact search", s.exactSearch(staff, QStringLiteral("it's")),
         R"(select `id`,`职工编号`,`日志日期`,`开始时间`,`结束时间`,`是否提醒`,`事务类型`,`是否关注`,`日志标题`,`日志内容` from `zg_rc` where `职工编号`='1001' and `日志标题`='it''s' or `职工编号`='1001' and `日志内容`='it''s' or `职工编号`='1001' and `日志日期`='it''s')"},
        {"exact search, backslash", s.exactSearch(staff, QStringLiteral("a\\b")),
         R"(select `id`,`职工编号`,`日志日期`,`开始时间`,`结束时间`,`是否提醒`,`事务类型`,`是否关注`,`日志标题`,`日志内容` from `zg_rc` where `职工编号`='1001' and `日志标题`='a\\b' or `职工编号`='1001' and `日志内容`='a\\b' or `职工编号`='1001' and `日志日期`='a\\b')"},
        // LIKE reads "\" as its escape character: the pattern doubles the backslash once more.
        {"fuzzy search", s.fuzzySearch(staff, QStringLiteral("a\\b")),
         R"(select `id`,`职工编号`,`日志日期`,`开始时间`,`结束时间`,`是否提醒`,`事务类型`,`是否关注`,`日志标题`,`日志内容` from `zg_rc` where `职工编号`='1001' and `日志标题` like '%a\\\\b%' or `职工编号`='1001' and `日志内容` like '%a\\\\b%' or `职工编号`='1001' and `日志日期` like '%a\\\\b%')"},
        {"view password", s.viewPassword(7, staff),
         R"(select `查看密码` from zg_rc where `id`=7 and `职工编号`='1001')"},
        {"delete", s.deleteEntry(7, staff), R"(delete from zg_rc where `id`='7' and `职工编号`='1001')"},
        {"dialog entry", s.entryForDialog(7, staff),
         R"(select * from zg_rc where `id`=7 and `职工编号`='1001')"},
        {"entry to change", s.entryForChange(7, staff),
         R"(select * from zg_rc where `id`=7 and `职工编号`='1001' for update)"},
        {"insert", s.insertEntry(sampleEntry(hash)),
         R"(insert into zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,`日志标题`,`日志内容`,`是否提醒`,`是否关注`,`查看密码`) values ('1001','2007年1月5日','08:05','09:30','1','o''clock','C:\\x','真','假','$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA'))"},
        {"update", s.updateEntry(sampleEntry(hash), 7),
         R"(update zg_rc set `日志日期`='2007年1月5日',`开始时间`='08:05',`结束时间`='09:30',`事务类型`='1',`日志标题`='o''clock',`日志内容`='C:\\x',`是否提醒`='真',`是否关注`='假',`查看密码`='$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA' where `id`='7' and `职工编号`='1001')"},
        {"staff escaped", s.dayEntries(day, QStringLiteral("x' or 'a'='a\\")),
         R"(select `id`,`日志标题`,`日志日期`,`开始时间`,`结束时间`,`日志内容` from zg_rc where `日志日期`='2006年12月8日' and `职工编号`='x'' or ''a''=''a\\')"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built.text, QString::fromUtf8(c.text)) << c.purpose;
}

// The log text is the table name, a bar and the statement with the password literal emptied. The
// expectation is derived from the built text, so everything but the password must match character
// for character.
TEST(ScheduleStatements, LoggedCopyIsTheStatementWithoutThePassword) {
    const ScheduleStatements s;
    const QString hash = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
    const SqlStatement insert = s.insertEntry(sampleEntry(hash));
    QString expected = insert.text;
    // The quotes are part of what is replaced, so an empty literal stays in the value list. The
    // hash holds no quote or backslash and therefore stands in the statement unchanged.
    expected.replace(QStringLiteral("'") + hash + QStringLiteral("'"), QStringLiteral("''"));
    EXPECT_EQ(insert.logText, QStringLiteral("zg_rc|") + expected);
    // Had the replace above matched nothing, the expected text would still hold the hash; this
    // check rules that case out.
    EXPECT_FALSE(insert.logText.contains(QStringLiteral("argon2id")));

    // This password is changed by escaping, to plain''pw, so the blanking must cover the escaped
    // form; looking for the text as typed would miss it.
    const SqlStatement update = s.updateEntry(sampleEntry(QStringLiteral("plain'pw")), 7);
    expected = update.text;
    expected.replace(QStringLiteral("`查看密码`='plain''pw'"), QStringLiteral("`查看密码`=''"));
    EXPECT_EQ(update.logText, QStringLiteral("zg_rc|") + expected);

    // A statement that carries no password is logged whole.
    const SqlStatement query = s.reminderCandidates(2006, 12, 8, QStringLiteral("1001"));
    EXPECT_EQ(query.logText, QStringLiteral("zg_rc|") + query.text);
}

} // namespace
