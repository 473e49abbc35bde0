// The code page 936 codec against the server's gbk: every character the codec
// accepts is stored byte for byte by a gbk column and read back as the same
// character, and every double-byte code the server maps to a character decodes
// to that character.
#include "TestDatabase.h"
#include "data/CodePage936.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <mysql.h>

namespace {

QByteArray hex(const QByteArray& bytes) {
    return bytes.toHex().toUpper();
}

// The characters of the basic plane the codec accepts, with their bytes.
struct Accepted {
    char16_t character;
    QByteArray bytes;
};

QList<Accepted> acceptedCharacters() {
    QList<Accepted> accepted;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString text(QChar(static_cast<char16_t>(c)));
        if (CodePage936::canEncode(text))
            accepted.append({static_cast<char16_t>(c), CodePage936::encode(text)});
    }
    return accepted;
}

// Runs a statement given as GBK bytes; the result rows as texts, column by column.
bool query(MYSQL* connection, const QByteArray& sql, QList<QList<QByteArray>>* rows = nullptr) {
    if (mysql_real_query(connection, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) {
        ADD_FAILURE() << mysql_error(connection);
        return false;
    }
    MYSQL_RES* result = mysql_store_result(connection);
    if (result == nullptr)
        return true;
    const unsigned fields = mysql_num_fields(result);
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        QList<QByteArray> values;
        for (unsigned i = 0; i < fields; ++i)
            values.append(row[i] != nullptr ? QByteArray(row[i]) : QByteArray());
        if (rows != nullptr)
            rows->append(values);
    }
    mysql_free_result(result);
    return true;
}

TEST(CodePageServer, EveryAcceptedCharacterRoundTripsThroughAGbkColumn) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    MYSQL* connection = db.connection();
    // Strict mode, as the server refuses a title: any byte it does not take fails the statement.
    ASSERT_TRUE(query(connection, "set session sql_mode='STRICT_ALL_TABLES'"));
    ASSERT_TRUE(query(connection, "create table codec_table (code int primary key, "
                                  "stored varchar(4) character set gbk) character set gbk"));
    const QList<Accepted> accepted = acceptedCharacters();
    ASSERT_GT(accepted.size(), 20000);
    // One statement per block, each value a quoted literal on the gbk connection as
    // the module sends its texts.
    constexpr qsizetype block = 500;
    for (qsizetype from = 0; from < accepted.size(); from += block) {
        QByteArray sql = "insert into codec_table values ";
        for (qsizetype i = from; i < qMin(from + block, accepted.size()); ++i) {
            const Accepted& a = accepted[i];
            if (i > from)
                sql += ',';
            sql += '(' + QByteArray::number(int(a.character)) + ",'";
            // The quote and the backslash go in escaped; every other byte as it is.
            if (a.bytes == "'" || a.bytes == "\\")
                sql += '\\';
            sql += a.bytes + "')";
        }
        ASSERT_TRUE(query(connection, sql)) << "block from U+" << std::hex << int(accepted[from].character);
    }
    QList<QList<QByteArray>> rows;
    ASSERT_TRUE(query(connection, "select code, hex(stored), stored from codec_table order by code", &rows));
    ASSERT_EQ(rows.size(), accepted.size());
    QStringList wrong;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Accepted& a = accepted[i];
        const bool same = rows[i][0].toInt() == int(a.character) && rows[i][1] == hex(a.bytes) &&
                          CodePage936::decode(rows[i][2]) == QString(QChar(a.character));
        if (!same)
            wrong << QStringLiteral("U+%1 %2 stored %3")
                         .arg(int(a.character), 4, 16, QLatin1Char('0'))
                         .arg(QString::fromLatin1(hex(a.bytes)), QString::fromLatin1(rows[i][1]));
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << ": "
                                 << wrong.mid(0, 20).join(QStringLiteral("; ")).toStdString();
}

TEST(CodePageServer, EveryCodeTheServerMapsDecodesToTheSameCharacter) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    MYSQL* connection = db.connection();
    ASSERT_TRUE(query(connection, "create table codec_codes (code varbinary(2) primary key)"));
    // Every lead and trail byte the server's gbk allows.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        QByteArray sql = "insert into codec_codes values ";
        bool first = true;
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            if (!first)
                sql += ',';
            first = false;
            sql += "(X'" + hex(QByteArray(1, char(lead)) + char(trail)) + "')";
        }
        ASSERT_TRUE(query(connection, sql));
    }
    QList<QList<QByteArray>> rows;
    // The server's own mapping, as UTF-8 text; an unmapped code answers "?".
    ASSERT_TRUE(query(
        connection, "select hex(code), hex(convert(convert(code using gbk) using utf8mb4)) from codec_codes",
        &rows));
    ASSERT_EQ(rows.size(), 126 * 190);
    QStringList wrong;
    int mapped = 0;
    for (const QList<QByteArray>& row : rows) {
        const QString server = QString::fromUtf8(QByteArray::fromHex(row[1]));
        if (server == QStringLiteral("?"))
            continue;
        ++mapped;
        const QByteArray code = QByteArray::fromHex(row[0]);
        const QString ours = CodePage936::decode(code);
        if (ours != server || CodePage936::encode(server) != code)
            wrong << QStringLiteral("%1 server U+%2 ours U+%3")
                         .arg(QString::fromLatin1(row[0]))
                         .arg(server.isEmpty() ? 0 : server[0].unicode(), 4, 16, QLatin1Char('0'))
                         .arg(ours.isEmpty() ? 0 : ours[0].unicode(), 4, 16, QLatin1Char('0'));
    }
    EXPECT_GT(mapped, 20000);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << ": "
                                 << wrong.mid(0, 20).join(QStringLiteral("; ")).toStdString();
}

// What the server refuses is refused here too: written as "?", never as a byte
// the server answers "Incorrect string value" to.
TEST(CodePageServer, CharactersTheServerRefusesAreRefused) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(query(db.connection(), "set session sql_mode='STRICT_ALL_TABLES'"));
    ASSERT_TRUE(query(db.connection(), "create table codec_refused (id int auto_increment primary key, "
                                       "stored varchar(20) character set gbk)"));
    const QByteArray refusedBytes[] = {"\x80", "\xFF"};
    for (const QByteArray& bytes : refusedBytes) {
        const QByteArray sql = "insert into codec_refused (stored) values ('" + bytes + "')";
        EXPECT_NE(mysql_real_query(db.connection(), sql.constData(), static_cast<unsigned long>(sql.size())),
                  0)
            << "the server took " << hex(bytes).constData();
    }
    for (const char16_t c : {u'\u20AC', u'\uF8F5'}) {
        const QString text = QStringLiteral("a") + QChar(c) + QStringLiteral("b");
        EXPECT_FALSE(CodePage936::canEncode(text)) << int(c);
        EXPECT_EQ(CodePage936::encode(text), QByteArray("a?b")) << int(c);
    }
    // The same single bytes from a host read as undecodable, not as those characters.
    EXPECT_EQ(CodePage936::decode(QByteArray("a\x80"
                                             "b")),
              QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(CodePage936::decode(QByteArray("a\xFF"
                                             "b")),
              QStringLiteral("a\uFFFDb"));
}

} // namespace
