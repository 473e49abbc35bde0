// What the feed reads of zg_rc and what it leaves alone: the digest follows
// every field the calendar shows and nothing else, and the module's own
// writes to zg_rc do not depend on anything of the feed.
#include "FeedRows.h"
#include "FeedFixture.h"
#include "HostCore.h"
#include "SchemaLoader.h"
#include "data/ScheduleStatements.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <mysql.h>

namespace {

// A digest that cannot be read is recorded as a test failure and replaced by an empty one, so the
// caller goes on comparing instead of dereferencing an empty optional.
FeedRows::Digest digestOf(FeedFixture& feed, const QString& staff = QStringLiteral("1001")) {
    const auto digest = FeedRows::digest(feed.db().connection(), staff);
    EXPECT_TRUE(digest.has_value());
    return digest.value_or(FeedRows::Digest{});
}

} // namespace

// Runs one statement after another on the same rows and compares the digest with the one taken
// just before. The cases build on each other: a new one has to fit the state its predecessors
// leave behind.
TEST(FeedRows, DigestChangesWithEveryShownFieldAndWithNothingElse) {
    FeedFixture feed;
    ASSERT_TRUE(feed.ok());
    EXPECT_EQ(digestOf(feed).rows, 0);
    FeedRow row;
    row.title = QStringLiteral("部门例会");
    row.content = QStringLiteral("第一行\r\n第二行");
    const int id = feed.insert(row);
    FeedRow secret;
    secret.title = QStringLiteral("年终奖金分配方案");
    secret.password = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
    const int secretId = feed.insert(secret);
    FeedRow other;
    other.staff = QStringLiteral("1002");
    const int otherId = feed.insert(other);

    // One step: the statement, and whether the digest has to differ from the one after the step
    // before.
    struct Case {
        const char* what;
        QString change; // %1 the open entry's id, %2 the protected one's, %3 the other staff's
        bool shown;
    };
    // The order carries meaning. Setting the content to NULL changes nothing only because the step
    // before it emptied the content. The two separator cases are neighbours for the same reason:
    // fields simply joined by CHAR(31) would read 部门, 例会, 议程 in both, and only a digest that keeps
    // the field borders tells them apart.
    const QList<Case> cases{
        {"date", QStringLiteral("UPDATE zg_rc SET `日志日期` = '2026年5月21日' WHERE id = %1"), true},
        {"start", QStringLiteral("UPDATE zg_rc SET `开始时间` = '08:31' WHERE id = %1"), true},
        {"end", QStringLiteral("UPDATE zg_rc SET `结束时间` = '10:01' WHERE id = %1"), true},
        {"kind", QStringLiteral("UPDATE zg_rc SET `事务类型` = '1' WHERE id = %1"), true},
        {"title", QStringLiteral("UPDATE zg_rc SET `日志标题` = '部门例会（改）' WHERE id = %1"), true},
        {"content", QStringLiteral("UPDATE zg_rc SET `日志内容` = '第一行' WHERE id = %1"), true},
        {"content emptied", QStringLiteral("UPDATE zg_rc SET `日志内容` = '' WHERE id = %1"), true},
        {"content NULL instead of empty", QStringLiteral("UPDATE zg_rc SET `日志内容` = NULL WHERE id = %1"),
         false},
        // The separator inside a text: what moves across it still counts.
        {"title and content around the separator",
         QStringLiteral("UPDATE zg_rc SET `日志标题` = CONCAT('部门', CHAR(31), '例会'), `日志内容` = '议程' "
                        "WHERE id = %1"),
         true},
        {"the same bytes split the other way",
         QStringLiteral("UPDATE zg_rc SET `日志标题` = '部门', `日志内容` = CONCAT('例会', CHAR(31), '议程') "
                        "WHERE id = %1"),
         true},
        {"reminder", QStringLiteral("UPDATE zg_rc SET `是否提醒` = '真' WHERE id = %1"), true},
        {"protected", QStringLiteral("UPDATE zg_rc SET `查看密码` = '$argon2id$x' WHERE id = %1"), true},
        {"unprotected", QStringLiteral("UPDATE zg_rc SET `查看密码` = '' WHERE id = %2"), true},
        {"protected again", QStringLiteral("UPDATE zg_rc SET `查看密码` = '$argon2id$y' WHERE id = %2"),
         true},
        {"a protected entry's title", QStringLiteral("UPDATE zg_rc SET `日志标题` = '别看' WHERE id = %2"),
         false},
        {"its password", QStringLiteral("UPDATE zg_rc SET `查看密码` = '$argon2id$z' WHERE id = %2"), false},
        {"open again", QStringLiteral("UPDATE zg_rc SET `查看密码` = '' WHERE id = %1"), true},
        // The collation ignores trailing spaces: a password of spaces is still one.
        {"a password of one space", QStringLiteral("UPDATE zg_rc SET `查看密码` = ' ' WHERE id = %1"), true},
        {"its title, hidden now", QStringLiteral("UPDATE zg_rc SET `日志标题` = '空格' WHERE id = %1"),
         false},
        {"a password of two spaces", QStringLiteral("UPDATE zg_rc SET `查看密码` = '  ' WHERE id = %1"),
         false},
        {"followed", QStringLiteral("UPDATE zg_rc SET `是否关注` = '真' WHERE id = %1"), false},
        {"another staff member's entry",
         QStringLiteral("UPDATE zg_rc SET `日志标题` = '别人的' WHERE id = %3"), false},
        {"a new entry",
         QStringLiteral("INSERT INTO zg_rc (`职工编号`, `日志日期`) VALUES ('1001', '2026年6月1日')"), true},
        {"an entry deleted", QStringLiteral("DELETE FROM zg_rc WHERE id = %1"), true},
    };
    FeedRows::Digest before = digestOf(feed);
    // Two of the three entries belong to 1001; the one of 1002 is not counted.
    EXPECT_EQ(before.rows, 2);
    // A SHA-256 is 32 bytes, written here as 64 hexadecimal digits.
    EXPECT_EQ(before.sha256.size(), 64);
    for (const Case& c : cases) {
        ASSERT_TRUE(feed.db().exec(c.change.arg(id).arg(secretId).arg(otherId))) << c.what;
        const FeedRows::Digest after = digestOf(feed);
        // Checks both directions: a shown change that leaves the digest alone fails, and so does a
        // hidden change that moves it.
        EXPECT_EQ(after.sha256 != before.sha256, c.shown) << c.what;
        // Each step is measured from the one before, not from the start, or every step after the
        // first shown change would seem to change the digest.
        before = after;
    }
    // One entry was added and one deleted, so the count is back at two.
    EXPECT_EQ(before.rows, 2);
}

// GROUP_CONCAT cuts its result at group_concat_max_len with a mere warning. A limit of 1,024 bytes
// holds 16 row digests of 64 characters, so without a raised limit a change in a later row could
// go unnoticed.
TEST(FeedRows, DigestRaisesTheConnectionsConcatenationLimitToFitTheRows) {
    FeedFixture feed;
    ASSERT_TRUE(feed.ok());
    for (int i = 0; i < 40; ++i) {
        FeedRow row;
        row.title = QStringLiteral("日程 %1").arg(i);
        ASSERT_GT(feed.insert(row), 0);
    }
    // Taken before the limit is lowered, as the value the later digests are held against.
    const FeedRows::Digest whole = digestOf(feed);
    EXPECT_EQ(whole.rows, 40);
    // 40 row digests need 2,560 bytes: a limit of 1,024 would cut them off.
    ASSERT_TRUE(feed.db().exec(QStringLiteral("SET SESSION group_concat_max_len = 1024")));
    // Runs on the very connection whose limit was just lowered, so the digest itself has to raise
    // it.
    EXPECT_EQ(digestOf(feed).sha256, whole.sha256);
    // The raised limit stays on the session after the digest, which is why the test lowers it
    // again before the next check.
    EXPECT_GE(feed.db().scalar(QStringLiteral("SELECT @@SESSION.group_concat_max_len")).toLongLong(), 2560);
    // The last row counts too.
    ASSERT_TRUE(feed.db().exec(QStringLiteral("SET SESSION group_concat_max_len = 1024")));
    // Picks the entry inserted last, the 40th, far behind the 16 that a limit of 1,024 bytes would
    // let through.
    ASSERT_TRUE(feed.db().exec(QStringLiteral(
        "UPDATE zg_rc SET `日志标题` = '最后一个' WHERE `职工编号` = '1001' ORDER BY id DESC LIMIT 1")));
    EXPECT_NE(digestOf(feed).sha256, whole.sha256);
}

// The index may decide how fast the rows are found, never what the digest is. The loop reads
// through each index in turn and then drops it, until none of the four is left.
TEST(FeedRows, DigestIsTheSameThroughAnyIndexOrNone) {
    FeedFixture feed;
    ASSERT_TRUE(feed.ok());
    // The entry of 1002 lies between the two of 1001, so a read that ignores the staff number
    // shows up in the count and in the digest.
    for (const QString& staff : {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1001")}) {
        FeedRow row;
        row.staff = staff;
        row.title = QStringLiteral("日程");
        ASSERT_GT(feed.insert(row), 0);
    }
    MYSQL* connection = feed.db().connection();
    EXPECT_EQ(FeedRows::staffIndex(connection), QStringLiteral("idx_staff_id"));
    // The digest taken without naming an index is the reference for all the reads below.
    const QByteArray chosen = digestOf(feed).sha256;
    // A host's zg_rc may lack some or all of the schema's indexes.
    for (const QString& index :
         {QStringLiteral("idx_staff_id"), QStringLiteral("idx_staff_date"),
          QStringLiteral("idx_staff_followed_date"), QStringLiteral("idx_staff_remind_date")}) {
        // Asked anew in each round, because the round before dropped the index it named. The list
        // is therefore also the order of preference: each name has to come up as soon as those
        // before it are gone.
        const QString through = FeedRows::staffIndex(connection);
        EXPECT_EQ(through, index);
        const auto digest = FeedRows::digest(connection, QStringLiteral("1001"), through);
        ASSERT_TRUE(digest.has_value()) << index.toStdString();
        EXPECT_EQ(digest->rows, 2);
        EXPECT_EQ(digest->sha256, chosen) << index.toStdString();
        // Dropped only after the digest has read through it; the next round depends on its being
        // gone.
        ASSERT_TRUE(feed.db().exec(QStringLiteral("ALTER TABLE zg_rc DROP INDEX `%1`").arg(index)));
    }
    // With none of the four left the name is empty, and the digest still has to come out the same.
    EXPECT_TRUE(FeedRows::staffIndex(connection).isEmpty());
    EXPECT_EQ(digestOf(feed).sha256, chosen);
}

// zg_rc is the module's: its statements work, and their outcome is the same,
// whether or not the feed's tables are there, and the schema hangs nothing on it.
TEST(FeedRows, TheModulesWritesToZgRcNeedNothingOfTheFeed) {
    FeedFixture feed;
    ASSERT_TRUE(feed.ok());
    QFile schema(QStringLiteral(REFHOST_SCHEMA_FILE));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    // Looks through the text of the schema file first; the query below then asks the live
    // database, which would also show a trigger made in some other way.
    for (const QString& statement : refhost::SchemaLoader::statements(QString::fromUtf8(schema.readAll())))
        EXPECT_FALSE(statement.contains(QStringLiteral("TRIGGER"), Qt::CaseInsensitive))
            << statement.toStdString();
    // Limited to the current database, since information_schema lists the triggers of others on
    // the same server too.
    const QString triggers = QStringLiteral("SELECT COUNT(*) FROM information_schema.triggers WHERE "
                                            "trigger_schema = DATABASE()");
    EXPECT_EQ(feed.db().scalar(triggers), QStringLiteral("0"));

    // What the feed adds to a database does not change that.
    ASSERT_TRUE(feed.db().exec(QStringLiteral("DROP TABLE host_feed_token")));
    QString error;
    // The table was dropped just before, so ensureSchema has to create it again, and the count
    // below shows that it comes back empty.
    ASSERT_TRUE(FeedRows::ensureSchema(feed.db().connection(), &error)) << error.toStdString();
    EXPECT_EQ(feed.db().scalar(QStringLiteral("SELECT COUNT(*) FROM host_feed_token")), QStringLiteral("0"));
    EXPECT_EQ(feed.db().scalar(triggers), QStringLiteral("0"));

    // Without any table of the feed, the module's insert, update and delete do what they always did.
    ASSERT_TRUE(feed.db().exec(QStringLiteral("DROP TABLE host_feed_token")));
    // IF EXISTS because this table need not be there, and a plain DROP would then fail the
    // assertion.
    ASSERT_TRUE(feed.db().exec(QStringLiteral("DROP TABLE IF EXISTS host_feed_version")));
    const ScheduleStatements statements;
    EntryValues entry{.staffNumber = QStringLiteral("1001"),
                      .date = QStringLiteral("2026年5月20日"),
                      .start = QStringLiteral("08:30"),
                      .end = QStringLiteral("10:00"),
                      .kind = QStringLiteral("0"),
                      .title = QStringLiteral("部门例会"),
                      .content = QStringLiteral("议程见附件"),
                      .remind = QStringLiteral("真"),
                      .followed = QStringLiteral("假"),
                      .password = QString()};
    // Sends a statement of the module as GBK bytes over the test's own connection and returns the
    // number of rows it affected. A failed statement is recorded with its text and gives 0, so the
    // comparison with 1 at the call fails as well.
    auto run = [&](const SqlStatement& statement) {
        const QByteArray bytes = refhost::toGbk(statement.text);
        const int failed = mysql_real_query(feed.db().connection(), bytes.constData(),
                                            static_cast<unsigned long>(bytes.size()));
        EXPECT_EQ(failed, 0) << mysql_error(feed.db().connection()) << " in " << statement.text.toStdString();
        return failed == 0 ? mysql_affected_rows(feed.db().connection()) : 0;
    };
    EXPECT_EQ(run(statements.insertEntry(entry)), 1U);
    // Has to be read before the next statement on this connection, which would replace the value.
    const int id = static_cast<int>(mysql_insert_id(feed.db().connection()));
    ASSERT_GT(id, 0);
    EXPECT_EQ(feed.db().scalar(QStringLiteral("SELECT `日志标题` FROM zg_rc WHERE id = %1").arg(id)),
              QStringLiteral("部门例会"));
    // The title must really differ: by default MySQL counts only the rows an UPDATE changes, so
    // writing the same values again would give 0 and not 1.
    entry.title = QStringLiteral("部门例会（改期）");
    EXPECT_EQ(run(statements.updateEntry(entry, id)), 1U);
    EXPECT_EQ(feed.db().scalar(QStringLiteral("SELECT `日志标题` FROM zg_rc WHERE id = %1").arg(id)),
              QStringLiteral("部门例会（改期）"));
    EXPECT_EQ(run(statements.deleteEntry(id, QStringLiteral("1001"))), 1U);
    // The entry inserted above was the only one, so the table is empty again.
    EXPECT_EQ(feed.db().scalar(QStringLiteral("SELECT COUNT(*) FROM zg_rc")), QStringLiteral("0"));
}
