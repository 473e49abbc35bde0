// Quoting as the server sees it: what is stored equals what was typed, a search
// finds what was typed, and a staff number can never reach another staff member's rows.
#include "TestDatabase.h"
#include "data/CodePage936.h"
#include "data/ResultSet.h"
#include "data/ScheduleStatements.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <mysql.h>
#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Runs a statement as the host would: GBK bytes on the gbk connection, handed
// over as a C string (so a NUL in it would end it there).
bool run(TestDatabase& db, const QString& sql, ResultSet* rows = nullptr, std::uint64_t* affected = nullptr) {
    // The column names are Chinese too, so the whole statement is encoded and not just its values.
    const QByteArray bytes = CodePage936::encode(sql);
    // The failure is recorded here with the server's message, and the false return lets the caller
    // stop with ASSERT_TRUE.
    if (mysql_query(db.connection(), bytes.constData()) != 0) {
        ADD_FAILURE() << mysql_error(db.connection()) << " in: " << sql.toStdString();
        return false;
    }
    // Asked for after every statement, because a pending result must be read before the connection
    // takes the next query. An insert, update or delete gives null here.
    MYSQL_RES* result = mysql_store_result(db.connection());
    if (affected != nullptr)
        *affected = mysql_affected_rows(db.connection());
    // The result goes one of two ways: handed to the caller's ResultSet, or freed here when nobody
    // wants the rows.
    if (rows != nullptr)
        *rows = ResultSet(result);
    else if (result != nullptr)
        mysql_free_result(result);
    return true;
}

// The date and the 真 reminder flag are what reminderCandidates(2006, 12, 8, ...) looks for, and
// dayEntries uses the same date. When those queries find nothing for a foreign staff number, it is
// the staff condition that excluded the row.
EntryValues entry(const QString& staff, const QString& title, const QString& content) {
    return {.staffNumber = staff,
            .date = QStringLiteral("2006年12月8日"),
            .start = QStringLiteral("08:00"),
            .end = QStringLiteral("17:00"),
            .kind = QStringLiteral("0"),
            .title = title,
            .content = content,
            .remind = QStringLiteral("真"),
            .followed = QStringLiteral("假"),
            .password = QString()};
}

// A backslash before a quote or at the end of a text would swallow the closing quote if it were
// left single under the escape rule. 乗, 誠, 錦 and 鮘 have 0x5C as their second GBK byte, which must
// not be taken for a backslash.
const char* const awkwardTexts[] = {
    "a'b", "a\\b", "\\'",  "end\\", "''",      "'; drop table zg_rc; -- ", "x' or '1'='1", "%_",
    "誠",  "乗'",  "錦\\", "鮘\\'", "腬'\\誠", "line1\r\nline2",
};

// The session's mode: backslashes as escapes (the default) or as themselves.
void useMode(TestDatabase& db, bool noBackslashEscapes) {
    // The mode is built from the global value, not from the session's own, so a call with false
    // does not keep an addition made earlier. With true, the leading comma appends the extra mode
    // to the list.
    ASSERT_TRUE(db.exec(QStringLiteral("set session sql_mode = concat(@@global.sql_mode, '%1')")
                            .arg(noBackslashEscapes ? QStringLiteral(",NO_BACKSLASH_ESCAPES") : QString())));
    // The statements in the mode tests get this same handle, so what it reports has to agree with
    // how the server now reads a backslash.
    ASSERT_EQ(quotingOf(db.handle()),
              noBackslashEscapes ? SqlQuoting::QuotesOnly : SqlQuoting::BackslashEscapes);
}

// The parameter goes straight to useMode: false keeps backslash escapes, true turns them off.
// Bool() supplies both values, so each TEST_P of this class runs twice.
class ServerQuotingModes : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(BothBackslashRules, ServerQuotingModes, ::testing::Bool());

TEST_P(ServerQuotingModes, StoredTextEqualsTypedText) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    useMode(db, GetParam());
    // The handle lets the quoting follow the session, and the mode is set before any statement is
    // built. With a backslash doubled for a server that reads it as itself, a\b would be stored
    // with two.
    const ScheduleStatements statements(nullptr, db.handle());
    for (const char* raw : awkwardTexts) {
        const QString typed = QString::fromUtf8(raw);
        // Only one text is longer than 20 characters: "'; drop table zg_rc; -- " has 24 and is cut
        // to "'; drop table zg_rc;". The lookup and the comparison below therefore use the cut
        // form, while title and content keep the full text.
        const QString typedStaff = typed.left(20); // the column's width
        ASSERT_TRUE(run(db, statements.insertEntry(entry(typedStaff, typed, typed)).text)) << raw;
        // Read directly after the insert, before another statement on the connection can replace
        // the value.
        const int id = static_cast<int>(mysql_insert_id(db.connection()));
        ResultSet rows;
        // The row is found by id and staff number together, so the awkward text must also compare
        // equal inside a where clause, not just survive storage.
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

// A NUL another client stored: with the server's escape it goes back whole.
TEST(ServerQuoting, ANulGoesBackAsTheServersEscape) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    // The backslash rule is needed here: under the quotes-only rule a NUL is left out of the text,
    // and nothing could go back whole.
    useMode(db, false);
    const ScheduleStatements statements(nullptr, db.handle());
    // The last backslash stands directly before a NUL, so the statement holds \\\0 there: an
    // escaped backslash followed by an escaped NUL, which must not run together.
    const QString stored = QStringLiteral("前") + QChar(0) + QStringLiteral("后\\") + QChar(0);
    ASSERT_TRUE(run(db, statements.insertEntry(entry(QStringLiteral("1001"), stored, stored)).text));
    const int id = static_cast<int>(mysql_insert_id(db.connection()));
    // Hex digits carry the NULs through the text result. The expected value is C7B000BAF35C00: 前,
    // NUL, 后, backslash, NUL.
    EXPECT_EQ(db.scalar(QStringLiteral("select hex(`日志内容`) from zg_rc where id=%1").arg(id)),
              QString::fromLatin1((CodePage936::encode(QStringLiteral("前")) + QByteArray(1, '\0') +
                                   CodePage936::encode(QStringLiteral("后\\")) + QByteArray(1, '\0'))
                                      .toHex()
                                      .toUpper()));
    const QString hex = db.scalar(QStringLiteral("select hex(`日志内容`) from zg_rc where id=%1").arg(id));
    const QString changed = stored + QStringLiteral("改");
    // The content goes back unchanged while the title grows by one character, so one update shows
    // both that nothing is lost on rewriting and that a change arrives.
    ASSERT_TRUE(run(db, statements.updateEntry(entry(QStringLiteral("1001"), changed, stored), id).text));
    EXPECT_EQ(db.scalar(QStringLiteral("select hex(`日志内容`) from zg_rc where id=%1").arg(id)), hex);
    EXPECT_EQ(db.scalar(QStringLiteral("select hex(`日志标题`) from zg_rc where id=%1").arg(id)),
              QString::fromLatin1(CodePage936::encode(changed).toHex().toUpper()));
}

// Entries of one staff member with these titles.
bool addTitles(TestDatabase& db, const QString& staff, std::initializer_list<const char*> titles) {
    const ScheduleStatements statements(nullptr, db.handle());
    // The searches look at title, content and date alike. A content of "-" keeps it from matching
    // the search texts, so a hit comes from the title.
    for (const char* title : titles)
        if (!run(db,
                 statements.insertEntry(entry(staff, QString::fromUtf8(title), QStringLiteral("-"))).text))
            return false;
    return true;
}

// The titles a query finds, sorted.
QStringList titlesFound(TestDatabase& db, const SqlStatement& query) {
    ResultSet rows;
    // A marker is returned instead of an empty list, so a failed query cannot pass for one that
    // found nothing.
    if (!run(db, query.text, &rows))
        return {QStringLiteral("<failed>")};
    QStringList found;
    for (; rows.hasRow(); rows.next()) {
        QString title;
        rows.text(QStringLiteral("日志标题"), title);
        found << title;
    }
    // The queries have no order by, so the row order is not fixed. Sorting here and in texts()
    // makes the lists comparable.
    found.sort();
    return found;
}

TEST(ServerQuoting, FuzzySearchForAQuoteFindsTitlesHoldingOne) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    const ScheduleStatements statements;
    const QString staff = QStringLiteral("1001");
    // "its" and "ok" are the near misses: if the quote were dropped from the pattern, it would
    // become %% and find all four titles.
    ASSERT_TRUE(addTitles(db, staff, {"it's", "its", "o'k", "ok"}));
    EXPECT_EQ(titlesFound(db, statements.fuzzySearch(staff, QStringLiteral("'"))),
              QStringList({QStringLiteral("it's"), QStringLiteral("o'k")}));
}

QStringList texts(std::initializer_list<const char*> raw) {
    QStringList list;
    for (const char* r : raw)
        list << QString::fromUtf8(r);
    list.sort();
    return list;
}

// A backslash typed into the fuzzy search matches a backslash; "%" and "_" stay
// wildcards; the exact search compares the text as typed.
TEST_P(ServerQuotingModes, SearchFindsWhatWasTyped) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    useMode(db, GetParam());
    const ScheduleStatements statements(nullptr, db.handle());
    const QString staff = QStringLiteral("1001");
    ASSERT_TRUE(addTitles(db, staff,
                          {"a\\b", "ab", "C:\\docs\\plan", "C:docs", "end\\", "end%", "x\\%y", "x\\_y", "a_b",
                           "axb", "it's", "its", "誠実", "誠\\", "成"}));
    // Another user's rows never show.
    ASSERT_TRUE(addTitles(db, QStringLiteral("1002"), {"a\\b"}));

    struct Case {
        bool fuzzy;
        const char* typed;
        QStringList found;
    };
    const Case cases[] = {
        {true, "a\\b", texts({"a\\b"})},
        {true, "C:\\docs", texts({"C:\\docs\\plan"})},
        {true, "end\\", texts({"end\\"})}, // a backslash at the end escapes no "%"
        {true, "\\", texts({"a\\b", "C:\\docs\\plan", "end\\", "x\\%y", "x\\_y", "誠\\"})},
        // "%" and "_" keep their pattern meaning after a backslash too.
        {true, "\\%", texts({"a\\b", "C:\\docs\\plan", "end\\", "x\\%y", "x\\_y", "誠\\"})},
        {true, "\\_", texts({"a\\b", "C:\\docs\\plan", "x\\%y", "x\\_y"})},
        {true, "a_b", texts({"a\\b", "a_b", "axb"})},
        {true, "'", texts({"it's"})},
        {true, "誠", texts({"誠実", "誠\\"})},
        {true, "誠\\", texts({"誠\\"})},
        {false, "a\\b", texts({"a\\b"})},
        {false, "end\\", texts({"end\\"})},
        {false, "a_b", texts({"a_b"})},
        {false, "誠\\", texts({"誠\\"})},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const SqlStatement query =
            c.fuzzy ? statements.fuzzySearch(staff, typed) : statements.exactSearch(staff, typed);
        // Duplicates stay in the list, so the a\b of staff 1002 would show up as a second a\b if
        // one of the or branches lacked the staff condition.
        EXPECT_EQ(titlesFound(db, query), c.found) << (c.fuzzy ? "fuzzy " : "exact ") << c.typed;
    }
}

TEST(ServerQuoting, HostileStaffNumbersFindNoOtherRows) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    const ScheduleStatements statements;
    ASSERT_TRUE(run(
        db, statements.insertEntry(entry(QStringLiteral("1001"), QStringLiteral("t"), QStringLiteral("c")))
                .text));
    // Taken before the second insert, which would replace it with the id of the row of 1002.
    const int victimId = static_cast<int>(mysql_insert_id(db.connection()));
    ASSERT_TRUE(run(
        db, statements.insertEntry(entry(QStringLiteral("1002"), QStringLiteral("t"), QStringLiteral("c")))
                .text));

    QStringList hostile;
    // Some of these try to close the quoted text early, others ("%", "_", "100_", "100%") would
    // match 1001 if staff numbers were compared with like, and the empty and blank-led ones test
    // plain equality.
    for (const char* raw :
         {"x' or '1'='1", "x' or 1=1 -- ", "x' or 1=1 #", "\\' or 1=1 -- ", "\\", "誠' or 1=1 -- ",
          "乗\\' or 1=1 -- ", "錦' or `职工编号` like '%", "%", "_", "100_", "100%", "", " 1001"})
        hostile << QString::fromUtf8(raw);
    // Bytes that are not GBK, as a host might pass them.
    hostile << CodePage936::decode(QByteArray("\xC1' or 1=1 -- ", 13))
            << CodePage936::decode(QByteArray("\xBF\x5C' or 1=1 #", 12))
            << CodePage936::decode(QByteArray("1001\x81", 5)); // a lead byte left open at the end

    for (const QString& staff : hostile) {
        // The other conditions are chosen to fit where possible: both rows have the title t, an
        // empty fuzzy text gives the pattern %%, and the queries by id get the real id of 1001's
        // row. That leaves the staff number to keep the rows out.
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
            // The query must also succeed, because a staff number that broke the quoting could end
            // in a syntax error instead of extra rows.
            ASSERT_TRUE(run(db, query.text, &rows)) << staff.toStdString();
            EXPECT_EQ(rows.rowCount(), 0u) << staff.toStdString() << " | " << query.text.toStdString();
        }
        // Starts at a value that fails the check, so a zero below must have been written by run().
        std::uint64_t affected = 99;
        ASSERT_TRUE(run(db, statements.deleteEntry(victimId, staff).text, nullptr, &affected));
        EXPECT_EQ(affected, 0u) << staff.toStdString();
        // The new title and content differ from the stored ones, so a row reached by this update
        // would count as affected.
        ASSERT_TRUE(run(
            db,
            statements.updateEntry(entry(staff, QStringLiteral("taken"), QStringLiteral("x")), victimId).text,
            nullptr, &affected));
        EXPECT_EQ(affected, 0u) << staff.toStdString();
    }
    // After all the attempts the row of 1001 still has its first title, and the count of 2 shows
    // that neither row was deleted.
    EXPECT_EQ(db.scalar(QStringLiteral("select `日志标题` from zg_rc where `id`=%1").arg(victimId)),
              QStringLiteral("t"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zg_rc")), QStringLiteral("2"));
}

// The owner itself still reaches its rows by id.
TEST(ServerQuoting, OwnerReachesItsEntryById) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    const ScheduleStatements statements;
    // Combines a double-byte character ending in 0x5C, a quote and a closing backslash. The insert
    // and the later where clauses must escape it alike, or the owner would not find the entry.
    const QString staff = QString::fromUtf8("誠'1\\");
    ASSERT_TRUE(
        run(db, statements.insertEntry(entry(staff, QStringLiteral("mine"), QStringLiteral("c"))).text));
    const int id = static_cast<int>(mysql_insert_id(db.connection()));
    std::uint64_t affected = 0;
    ASSERT_TRUE(
        run(db, statements.updateEntry(entry(staff, QStringLiteral("changed"), QStringLiteral("c")), id).text,
            nullptr, &affected));
    // Exactly one row: the title really changes from "mine" to "changed", so the match is counted.
    EXPECT_EQ(affected, 1u);
    EXPECT_EQ(db.scalar(QStringLiteral("select `日志标题` from zg_rc where `id`=%1").arg(id)),
              QStringLiteral("changed"));
    ASSERT_TRUE(run(db, statements.deleteEntry(id, staff).text, nullptr, &affected));
    EXPECT_EQ(affected, 1u);
}

} // namespace
