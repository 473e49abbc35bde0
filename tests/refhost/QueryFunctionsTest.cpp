// Queries, statements, titles, configuration and permissions on a real server.
#include "HostCore.h"
#include "HostFunctions.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <mysql.h>

using refhost::fromGbk;
using refhost::toGbk;

namespace {

// The literals in this file are UTF-8 while the host functions take GBK. When the result is passed
// straight to a call, the temporary array lives until that call has returned, which is long enough
// for the pointer.
QByteArray gbk(const char* utf8) {
    return toGbk(QString::fromUtf8(utf8));
}

} // namespace

TEST(QueryFunctions, ResultSetHandleHoldsTheRowsInGbk) {
    TestDatabase db(true);
    ASSERT_TRUE(db.ok());
    const auto handle = 外部接口_多项查询(
        db.handle(),
        gbk("select `员工编号`,`姓名` from personnel_file where `员工编号` in ('1001','1002') order by 1"));
    ASSERT_NE(handle, 0);
    // The handle is the address of a client library result set, so the ordinary mysql functions
    // can read it.
    auto* result = reinterpret_cast<MYSQL_RES*>(handle);
    // The number of rows is known before the first fetch only when the whole result is buffered on
    // the client, which callers may therefore rely on.
    ASSERT_EQ(mysql_num_rows(result), 2u);
    MYSQL_ROW row = mysql_fetch_row(result);
    EXPECT_STREQ(row[0], "1001");
    EXPECT_EQ(fromGbk(row[1]), QStringLiteral("张伟"));
    // The caller owns the result set and has to free it.
    mysql_free_result(result);
}

TEST(QueryFunctions, FailedOrRowlessQueriesAnswerZero) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(外部接口_多项查询(db.handle(), "select * from no_such_table"), 0);
    // This statement succeeds but returns no rows, so a zero handle alone does not tell an error
    // from a statement without a result set.
    EXPECT_EQ(外部接口_多项查询(db.handle(), "set @a = 1"), 0);
    EXPECT_EQ(外部接口_多项查询(db.handle(), nullptr), 0);
    EXPECT_EQ(外部接口_多项查询(0, "select 1"), 0);
}

TEST(QueryFunctions, SingleFieldIsTheNamedColumnOfTheFirstRow) {
    TestDatabase db(true);
    ASSERT_TRUE(db.ok());
    struct Case {
        const char* sql;
        const char* field;
        QString expected;
    };
    // The field is found by name, not by position: the second case selects two columns and gets
    // the second one. Letter case is ignored, as "name" finds Name. No row, an unknown column,
    // NULL and a syntax error all end in the empty text.
    const Case cases[] = {
        {"select `姓名` from personnel_file where `员工编号`='1002' ", "姓名", QStringLiteral("李娜")},
        {"select `员工编号`,`姓名` from personnel_file order by `员工编号`", "姓名", QStringLiteral("张伟")},
        {"select `姓名` from personnel_file where `员工编号`='9999'", "姓名", QString()},
        {"select `姓名` from personnel_file", "部门", QString()},
        {"select null as x", "x", QString()},
        {"select 'v' as Name", "name", QStringLiteral("v")},
        {"select broken from", "x", QString()},
    };
    for (const Case& c : cases) {
        const char* answer = 外部接口_单项查询(db.handle(), gbk(c.sql), gbk(c.field));
        // Callers may use the answer without a null test, so even a failed query has to return a
        // valid pointer.
        ASSERT_NE(answer, nullptr) << c.sql;
        EXPECT_EQ(fromGbk(answer), c.expected) << c.sql;
    }
    EXPECT_STREQ(外部接口_单项查询(0, "select 1 as x", "x"), "");
    EXPECT_STREQ(外部接口_单项查询(db.handle(), nullptr, nullptr), "");
}

TEST(QueryFunctions, StatementRejectedByATriggerAnswersZeroAndChangesNothing) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    // The trigger lets the server itself refuse one particular title, which gives a failing insert
    // whose SQL is correct.
    ASSERT_TRUE(db.exec(QStringLiteral("create trigger no_secret before insert on zg_rc for each row "
                                       "if new.`日志标题` = '机密' then signal sqlstate '45000' "
                                       "set message_text = 'rejected'; end if")));
    // The title is put in after the conversion, byte by byte. That works because the second byte
    // of a GBK character is never a percent sign or a digit in the two-byte range, so %1 cannot
    // match inside one.
    const QByteArray insert = gbk("insert into zg_rc (`职工编号`,`日志标题`) values ('1001','%1')");
    // replace changes the array it is called on, so each call works on a copy and the template
    // keeps its %1.
    EXPECT_EQ(外部接口_执行语句(db.handle(), QByteArray(insert).replace("%1", gbk("会议"))), 1);
    EXPECT_EQ(外部接口_执行语句(db.handle(), QByteArray(insert).replace("%1", gbk("机密"))), 0);
    // One query checks both inserts: the accepted title is there and the rejected one is not.
    EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(`日志标题`) from zg_rc")),
              QStringLiteral("会议"));
    EXPECT_EQ(外部接口_执行语句(db.handle(), "delete from no_such_table"), 0);
    EXPECT_EQ(外部接口_执行语句(0, "select 1"), 0);
    EXPECT_EQ(外部接口_执行语句(db.handle(), ""), 0);
}

// An update or delete is done when it matched a row, also one it left as it
// was; one that matched none is not, with the connection's error state clear.
TEST(QueryFunctions, UpdateOrDeleteThatMatchesNoRowIsNotDone) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(
        db.exec(QStringLiteral("insert into zg_rc (`id`,`职工编号`,`日志标题`) values (5,'1001','会议')")));
    // The cases run in order on one row: id 5 must survive until the last case deletes it, and id
    // 6 never exists. Capitals and leading blanks must not hide an update or delete. The insert
    // that selects nothing still answers 1, as the rule about matched rows does not apply to
    // inserts.
    struct Case {
        const char* sql;
        int answer;
    } cases[] = {
        {"update zg_rc set `日志标题`='会议' where `id`=5", 1}, // the same value again
        {"UPDATE zg_rc set `日志标题`='改' where `id`=6", 0},
        {"  delete from zg_rc where `id`=6", 0},
        {"insert into host_config (`模块编号`,`配置项`,`配置值`) select '1','2','3' from zg_rc where 1=0", 1},
        {"delete from zg_rc where `id`=5", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(外部接口_执行语句(db.handle(), gbk(c.sql)), c.answer) << c.sql;
        // Matching no row is not a server error, so the answer 0 must not come with an error
        // number.
        EXPECT_EQ(mysql_errno(db.connection()), 0u) << c.sql;
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("0"));
}

TEST(QueryFunctions, ReturnedTextStaysValidUntilTheNextCallOfTheSameFunction) {
    TestDatabase db(true);
    ASSERT_TRUE(db.ok());
    const char* first = 外部接口_单项查询(db.handle(), "select '1001' as x", "x");
    // Copies the bytes, so the later comparison notices if the memory behind the first pointer was
    // overwritten.
    const QByteArray copy(first);
    // Calls of other functions must not disturb it.
    外部接口_取配置(db.handle(), gbk("工具条高度"), "009");
    外部接口_取主标题(db.handle());
    EXPECT_EQ(QByteArray(first), copy);
}

TEST(QueryFunctions, TitlesConfigurationAndPermissionsComeFromTheHostTables) {
    TestDatabase db(true);
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(fromGbk(外部接口_取主标题(db.handle())), QStringLiteral("协同办公平台"));
    EXPECT_EQ(fromGbk(外部接口_取副标题(db.handle(), "008")), QStringLiteral("日程安排"));
    EXPECT_EQ(fromGbk(外部接口_取副标题(db.handle(), "999")), QString());
    EXPECT_EQ(fromGbk(外部接口_取配置(db.handle(), gbk("工具条高度"), "009")), QStringLiteral("55"));
    // The same key under another module finds nothing: key and module must both match.
    EXPECT_EQ(fromGbk(外部接口_取配置(db.handle(), gbk("工具条高度"), "010")), QString());
    EXPECT_EQ(fromGbk(外部接口_取配置(db.handle(), gbk("没有这一项"), "009")), QString());
    EXPECT_EQ(fromGbk(外部接口_取权限(db.handle(), "1001", "008")), QStringLiteral("01,03,04,05"));
    EXPECT_EQ(fromGbk(外部接口_取权限(db.handle(), "1002", "008")), QStringLiteral("01,03,05"));
    // The quote has to reach the server as part of the staff number. Were it to end the SQL text,
    // the added condition would be true for every row and some permissions would come back.
    EXPECT_EQ(fromGbk(外部接口_取权限(db.handle(), "1001' or '1'='1", "008")), QString());
    EXPECT_EQ(fromGbk(外部接口_取权限(0, "1001", "008")), QString());
}

TEST(QueryFunctions, PermissionTestMatchesWholeCodesOnly) {
    struct Case {
        const char* text;
        const char* code;
        int expected;
    };
    // Codes are compared whole between commas: "1" is not "01", and "01" is not found in "010". A
    // blank after the comma is tolerated. A null or empty argument on either side means no
    // permission.
    const Case cases[] = {
        {"01,03,04,05", "04", 1},
        {"01,03,05", "04", 0},
        {"01,03,04,05", "0", 0},
        {"01,03,04,05", "1", 0},
        {"010,03", "01", 0},
        {"01, 03", "03", 1},
        {"", "01", 0},
        {nullptr, "01", 0},
        {"01,03", "", 0},
        {"01,03", nullptr, 0},
        {"01,03,04,05", "05", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(外部接口_是否有某权限(c.text, c.code), c.expected)
            << (c.text ? c.text : "(null)") << " / " << (c.code ? c.code : "(null)");
}

TEST(QueryFunctions, MissingTableAnswersTheEmptyText) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    // Removes the table the lookup reads, so the query fails on the server instead of merely
    // finding no row; the caller gets the empty text in both cases.
    ASSERT_TRUE(db.exec(QStringLiteral("drop table host_config")));
    EXPECT_STREQ(外部接口_取配置(db.handle(), gbk("工具条高度"), "009"), "");
}
