/*
 * Runs statements on a test database and reads the rows back through ResultSet, checking its row
 * cursor and its lookup of fields by column name. The local query helper turns SQL into GBK bytes,
 * executes it and hands the stored result to a ResultSet. The tests then step, seek, move and
 * release that object, and try it on a NULL field and on a null result.
 */
#include "data/ResultSet.h"
#include "TestDatabase.h"
#include "data/CodePage936.h"

#include <gtest/gtest.h>
#include <mysql.h>

namespace {

// A failing statement is recorded as a test failure and gives a default ResultSet, so callers
// assert isValid or hasRow before they read fields.
ResultSet query(TestDatabase& db, const QString& sql) {
    const QByteArray bytes = CodePage936::encode(sql);
    if (mysql_real_query(db.connection(), bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0) {
        ADD_FAILURE() << mysql_error(db.connection());
        return ResultSet();
    }
    return ResultSet(mysql_store_result(db.connection()));
}

TEST(ResultSet, WalksSeeksAndReadsFieldsByName) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    // The content is escaped for C++ and again for SQL: four backslashes here are two in the
    // statement and one in the column.
    ASSERT_TRUE(db.exec(
        QStringLiteral("insert into zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,`日志标题`,"
                       "`日志内容`,`是否提醒`,`是否关注`,`查看密码`) values "
                       "('1001','2007年1月5日','08:05','09:00','0','第一','誠\\\\内容','真','假',''),"
                       "('1001','2007年1月6日','10:00','11:00','1','第二','','假','真','')")));
    ResultSet rows = query(db, QStringLiteral("select * from zg_rc order by `id`"));
    ASSERT_TRUE(rows.isValid());
    EXPECT_EQ(rows.rowCount(), 2u);
    ASSERT_TRUE(rows.hasRow()); // the first row is current at once

    QString text;
    std::int32_t id = 0;
    EXPECT_TRUE(rows.text(QStringLiteral("日志标题"), text));
    EXPECT_EQ(text, QStringLiteral("第一"));
    EXPECT_TRUE(rows.text(QStringLiteral("日志内容"), text));
    EXPECT_EQ(text, QString::fromUtf8("誠\\内容"));
    EXPECT_TRUE(rows.int32(QStringLiteral("id"), id));
    const std::int32_t firstId = id;
    EXPECT_FALSE(rows.int32(QStringLiteral("日志标题"), id)) << "not a number";
    EXPECT_FALSE(rows.text(QStringLiteral("no_such_column"), text));

    ASSERT_TRUE(rows.next());
    EXPECT_TRUE(rows.text(QStringLiteral("日志日期"), text));
    EXPECT_EQ(text, QStringLiteral("2007年1月6日"));
    EXPECT_TRUE(rows.text(QStringLiteral("日志内容"), text));
    EXPECT_EQ(text, QString());
    // Stepping past the last row leaves no current row, so field reads fail until a seek makes one
    // current again.
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(rows.hasRow());
    EXPECT_FALSE(rows.text(QStringLiteral("日志标题"), text)) << "no current row";

    ASSERT_TRUE(rows.seek(0));
    EXPECT_TRUE(rows.int32(QStringLiteral("id"), id));
    EXPECT_EQ(id, firstId);
    // Two rows have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_FALSE(rows.seek(2));

    ResultSet moved = std::move(rows);
    EXPECT_FALSE(rows.isValid());
    EXPECT_TRUE(moved.isValid());
    // The names looked up before the move still find their columns, the
    // missing one still none.
    ASSERT_TRUE(moved.seek(0));
    EXPECT_TRUE(moved.int32(QStringLiteral("id"), id));
    EXPECT_EQ(id, firstId);
    EXPECT_TRUE(moved.text(QStringLiteral("日志标题"), text));
    EXPECT_EQ(text, QStringLiteral("第一"));
    EXPECT_FALSE(moved.text(QStringLiteral("no_such_column"), text));
    EXPECT_FALSE(rows.text(QStringLiteral("日志标题"), text));
    moved.release();
    EXPECT_FALSE(moved.isValid());
    EXPECT_EQ(moved.rowCount(), 0u);
}

TEST(ResultSet, NullFieldsAndFailedQueries) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    ResultSet rows = query(db, QStringLiteral("select NULL as `n`, ' 12.9 ' as `t`"));
    ASSERT_TRUE(rows.hasRow());
    QString text = QStringLiteral("x");
    std::int32_t number = 0;
    // A NULL field counts as read and replaces the "x" with an empty text, but as a number it is
    // refused. The padded ' 12.9 ' is accepted and cut to 12.
    EXPECT_TRUE(rows.text(QStringLiteral("n"), text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(rows.int32(QStringLiteral("n"), number));
    EXPECT_TRUE(rows.int32(QStringLiteral("t"), number));
    EXPECT_EQ(number, 12);

    ResultSet failed(nullptr);
    EXPECT_FALSE(failed.isValid());
    EXPECT_FALSE(failed.hasRow());
    EXPECT_FALSE(failed.next());
    EXPECT_FALSE(failed.seek(0));
    EXPECT_FALSE(failed.text(QStringLiteral("n"), text));
}

} // namespace
