// Quoting as the server sees it: what is stored equals what was typed, and a
// staff number can never reach another staff member's rows.
#include "TestDatabase.h"
#include "data/CodePage936.h"
#include "data/ResultSet.h"
#include "data/ScheduleStatements.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <mysql.h>

namespace {

// Runs a statement as the host would: GBK bytes on the gbk connection.
bool run(TestDatabase& db, const QString& sql, ResultSet* rows = nullptr, std::uint64_t* affected = nullptr) {
    const QByteArray bytes = CodePage936::encode(sql);
    if (mysql_real_query(db.connection(), bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0) {
        ADD_FAILURE() << mysql_error(db.connection()) << " in: " << sql.toStdString();
        return false;
    }
    MYSQL_RES* result = mysql_store_result(db.connection());
    if (affected != nullptr)
        *affected = mysql_affected_rows(db.connection());
    if (rows != nullptr)
        *rows = ResultSet(result);
    else if (result != nullptr)
        mysql_free_result(result);
    return true;
}

EntryValues entry(const QString& staff, const QString& title, const QString& content) {
    return {staff,
            QStringLiteral("2006年12月8日"),
            QStringLiteral("08:00"),
            QStringLiteral("17:00"),
            QStringLiteral("0"),
            title,
            content,
            QStringLiteral("真"),
            QStringLiteral("假"),
            QString()};
}

const char* const awkwardTexts[] = {
    "a'b", "a\\b", "\\'",  "end\\", "''",      "'; drop table zg_rc; -- ", "x' or '1'='1", "%_",
    "誠",  "乗'",  "錦\\", "鮘\\'", "腬'\\誠", "line1\r\nline2",
};

TEST(ServerQuoting, StoredTextEqualsTypedText) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    const ScheduleStatements statements;
    for (const char* raw : awkwardTexts) {
        const QString typed = QString::fromUtf8(raw);
        const QString typedStaff = typed.left(20); // the column's width
        ASSERT_TRUE(run(db, statements.insertEntry(entry(typedStaff, typed, typed)).text)) << raw;
        const int id = static_cast<int>(mysql_insert_id(db.connection()));
        ResultSet rows;
        ASSERT_TRUE(run(db, statements.entryForDialog(id, typedStaff).text, &rows)) << raw;
        ASSERT_EQ(rows.rowCount(), 1u) << raw;
        QString staff;
        QString title;
        QString content;
        EXPECT_TRUE(rows.text(QStringLiteral("职工编号"), staff));
        EXPECT_TRUE(rows.text(QStringLiteral("日志标题"), title));
        EXPECT_TRUE(rows.text(QStringLiteral("日志内容"), content));
        EXPECT_EQ(staff, typedStaff) << raw;
        EXPECT_EQ(title, typed) << raw;
        EXPECT_EQ(content, typed) << raw;
    }
    // Nothing was dropped or changed on the way.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zg_rc")),
              QString::number(std::size(awkwardTexts)));
}

TEST(ServerQuoting, FuzzySearchForAQuoteFindsTitlesHoldingOne) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    const ScheduleStatements statements;
    const QString staff = QStringLiteral("1001");
    for (const char* title : {"it's", "its", "o'k", "ok"})
        ASSERT_TRUE(run(
            db, statements.insertEntry(entry(staff, QString::fromUtf8(title), QStringLiteral("-"))).text));
    ResultSet rows;
    ASSERT_TRUE(run(db, statements.fuzzySearch(staff, QStringLiteral("'")).text, &rows));
    QStringList found;
    for (; rows.hasRow(); rows.next()) {
        QString title;
        rows.text(QStringLiteral("日志标题"), title);
        found << title;
    }
    found.sort();
    EXPECT_EQ(found, QStringList({QStringLiteral("it's"), QStringLiteral("o'k")}));
}

TEST(ServerQuoting, HostileStaffNumbersFindNoOtherRows) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    const ScheduleStatements statements;
    ASSERT_TRUE(run(
        db, statements.insertEntry(entry(QStringLiteral("1001"), QStringLiteral("t"), QStringLiteral("c")))
                .text));
    const int victimId = static_cast<int>(mysql_insert_id(db.connection()));
    ASSERT_TRUE(run(
        db, statements.insertEntry(entry(QStringLiteral("1002"), QStringLiteral("t"), QStringLiteral("c")))
                .text));

    QStringList hostile;
    for (const char* raw :
         {"x' or '1'='1", "x' or 1=1 -- ", "x' or 1=1 #", "\\' or 1=1 -- ", "\\", "誠' or 1=1 -- ",
          "乗\\' or 1=1 -- ", "錦' or `职工编号` like '%", "%", "_", "100_", "100%", "", " 1001"})
        hostile << QString::fromUtf8(raw);
    // Bytes that are not GBK, as a host might pass them.
    hostile << CodePage936::decode(QByteArray("\xC1' or 1=1 -- ", 13))
            << CodePage936::decode(QByteArray("\xBF\x5C' or 1=1 #", 12))
            << CodePage936::decode(QByteArray("1001\x81", 5)); // a lead byte left open at the end

    for (const QString& staff : hostile) {
        const SqlStatement queries[] = {
            statements.reminderCandidates(2006, 12, 8, staff),
            statements.dayEntries(QStringLiteral("2006年12月8日"), staff),
            statements.dayCountForMonth(staff, QStringLiteral("2006年12月8日")),
            statements.followedEntries(staff, 2006, 12),
            statements.allEntries(staff),
            statements.exactSearch(staff, QStringLiteral("t")),
            statements.fuzzySearch(staff, QStringLiteral("")),
            statements.entryForDialog(victimId, staff),
            statements.viewPassword(victimId, staff),
            statements.userName(staff),
        };
        for (const SqlStatement& query : queries) {
            ResultSet rows;
            ASSERT_TRUE(run(db, query.text, &rows)) << staff.toStdString();
            EXPECT_EQ(rows.rowCount(), 0u) << staff.toStdString() << " | " << query.text.toStdString();
        }
        std::uint64_t affected = 99;
        ASSERT_TRUE(run(db, statements.deleteEntry(victimId, staff).text, nullptr, &affected));
        EXPECT_EQ(affected, 0u) << staff.toStdString();
        ASSERT_TRUE(run(
            db,
            statements.updateEntry(entry(staff, QStringLiteral("taken"), QStringLiteral("x")), victimId).text,
            nullptr, &affected));
        EXPECT_EQ(affected, 0u) << staff.toStdString();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select `日志标题` from zg_rc where `id`=%1").arg(victimId)),
              QStringLiteral("t"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("2"));
}

// The owner itself still reaches its rows by id.
TEST(ServerQuoting, OwnerReachesItsEntryById) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    const ScheduleStatements statements;
    const QString staff = QString::fromUtf8("誠'1\\");
    ASSERT_TRUE(
        run(db, statements.insertEntry(entry(staff, QStringLiteral("mine"), QStringLiteral("c"))).text));
    const int id = static_cast<int>(mysql_insert_id(db.connection()));
    std::uint64_t affected = 0;
    ASSERT_TRUE(
        run(db, statements.updateEntry(entry(staff, QStringLiteral("changed"), QStringLiteral("c")), id).text,
            nullptr, &affected));
    EXPECT_EQ(affected, 1u);
    EXPECT_EQ(db.scalar(QStringLiteral("select `日志标题` from zg_rc where `id`=%1").arg(id)),
              QStringLiteral("changed"));
    ASSERT_TRUE(run(db, statements.deleteEntry(id, staff).text, nullptr, &affected));
    EXPECT_EQ(affected, 1u);
}

} // namespace
