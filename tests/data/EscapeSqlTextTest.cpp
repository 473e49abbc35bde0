#include "data/EscapeSqlText.h"
#include "data/CodePage936.h"
#include "data/TraceSink.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct RecordingSink : TraceSink {
    QStringList ids;
    void tracePager(TraceId traceId) override { ids << traceId.toString(); }
};

TEST(EscapeSqlText, DoublesQuotesAndBackslashesOnly) {
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"plain 日程 text", "plain 日程 text"},
        {"a'b", "a''b"},
        {"a\\b", "a\\\\b"},
        {"''", "''''"},
        {"\\'", "\\\\''"},
        {"x' or '1'='1", "x'' or ''1''=''1"},
        {"end\\", "end\\\\"},
        {"%_", "%_"},
        {"2007年1月5日", "2007年1月5日"},
        {"08:05", "08:05"},
        {"真", "真"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(escapeSqlText(QString::fromUtf8(c.text)), QString::fromUtf8(c.escaped)) << c.text;
}

// The same texts for a server that reads backslashes as themselves, and NULs
// in both: as the server's escape where it has one, left out where no quoted
// text can hold one.
TEST(EscapeSqlText, FollowsTheServersBackslashRule) {
    struct Case {
        QString text;
        QString withEscapes;
        QString quotesOnly;
    } const cases[] = {
        {QStringLiteral("a'b"), QStringLiteral("a''b"), QStringLiteral("a''b")},
        {QStringLiteral("a\\b"), QStringLiteral("a\\\\b"), QStringLiteral("a\\b")},
        {QStringLiteral("\\'"), QStringLiteral("\\\\''"), QStringLiteral("\\''")},
        {QStringLiteral("前") + QChar(0) + QStringLiteral("后"), QStringLiteral("前\\0后"),
         QStringLiteral("前后")},
        {QStringLiteral("\\") + QChar(0), QStringLiteral("\\\\\\0"), QStringLiteral("\\")},
        {QString(QChar(0)) + QStringLiteral("'"), QStringLiteral("\\0''"), QStringLiteral("''")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeSqlText(c.text, nullptr, SqlQuoting::BackslashEscapes), c.withEscapes);
        EXPECT_EQ(escapeSqlText(c.text, nullptr, SqlQuoting::QuotesOnly), c.quotesOnly);
        EXPECT_FALSE(escapeSqlText(c.text).contains(QChar(0)));
    }
}

// Characters whose GBK trail byte is 0x5C ("\") are one character each and
// must not gain a second backslash.
TEST(EscapeSqlText, DoubleByteCharactersWithBackslashTrailStayWhole) {
    for (const char* text : {"乗", "誠", "錦", "鮘'", "誠\\"}) {
        const QString typed = QString::fromUtf8(text);
        ASSERT_TRUE(CodePage936::encode(typed).contains('\\')) << text;
        const QString escaped = escapeSqlText(typed);
        EXPECT_EQ(escaped.count(QLatin1Char('\\')), typed.count(QLatin1Char('\\')) * 2) << text;
        EXPECT_EQ(escaped.count(QLatin1Char('\'')), typed.count(QLatin1Char('\'')) * 2) << text;
    }
    EXPECT_EQ(escapeSqlText(QString::fromUtf8("誠")), QString::fromUtf8("誠"));
}

// Bytes that are not GBK decode to replacement characters; a quote that
// follows a broken lead byte is still a quote and is still doubled.
TEST(EscapeSqlText, BrokenGbkCannotHideAQuote) {
    const QString decoded = CodePage936::decode(QByteArray("\xC1' or 1=1 -- \xFF", 15));
    const QString escaped = escapeSqlText(decoded);
    EXPECT_TRUE(escaped.contains(QStringLiteral("'' or 1=1")));
    EXPECT_FALSE(CodePage936::encode(escaped).contains(QByteArray("\xC1'", 2)));
}

TEST(EscapeSqlText, TracesWithThePagerId) {
    RecordingSink sink;
    escapeSqlText(QStringLiteral("a"), &sink);
    escapeSqlText(QString(), &sink);
    EXPECT_EQ(sink.ids, QStringList({QStringLiteral("001_listpager_2001_003"),
                                     QStringLiteral("001_listpager_2001_003")}));
}

} // namespace
