/*
 * Makes feed tokens, stores their digests in host_feed_token and finds the owner of a token that
 * comes in with a request. issue() and revoke() run FeedRows::ensureSchema() before their
 * statement and explain a failure through error; owner() goes straight to its lookup. Storing and
 * looking up share digest(), so a change to its form would orphan the rows already stored.
 */
#include "FeedToken.h"

#include "FeedRows.h"
#include "HostCore.h"
#include "SqlRunner.h"

#include <mysql.h>
#include <sodium.h>

namespace {
constexpr qsizetype tokenBytes = 32;
// 43 characters of 6 bits hold the 256 bits: 42 carry 252 of them and the last one carries the
// remaining 4.
constexpr qsizetype tokenLength = 43; // base64 of 32 bytes without padding
// A table made before the lookup by digest had the staff number as its key;
// it gets the digest instead, so that a request needs no scan. Needs ALTER once;
// without it the lookup still works, through a scan of the table.
void keyByDigest(const refhost::SqlRunner& sql) {
    // Asks whether the staff number is still part of the primary key. Once the key is the digest
    // no row comes back, so the ALTER does not run again. The new unique key on the staff number
    // keeps one row per person after the swap.
    const auto keyed = sql.rows(refhost::toGbk(QStringLiteral(
        "SELECT 1 FROM information_schema.statistics WHERE `table_schema` = DATABASE() AND "
        "`table_name` = 'host_feed_token' AND `index_name` = 'PRIMARY' AND `column_name` = '职工编号'")));
    if (keyed && !keyed->isEmpty())
        sql.attempt(refhost::toGbk(
            QStringLiteral("ALTER TABLE `host_feed_token` DROP PRIMARY KEY, ADD PRIMARY KEY (`令牌散列`), "
                           "ADD UNIQUE KEY `uk_feed_token_staff` (`职工编号`)")));
}

} // namespace

QByteArray FeedToken::generate() {
    // sodium_init() answers 1 when the library is already set up, so repeated calls are fine and a
    // negative value alone is a failure.
    if (sodium_init() < 0)
        return QByteArray();
    QByteArray random(tokenBytes, Qt::Uninitialized);
    randombytes_buf(random.data(), static_cast<size_t>(random.size()));
    const QByteArray token = random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // The raw bytes are as good as the token itself, so they are wiped once encoded.
    sodium_memzero(random.data(), static_cast<size_t>(random.size()));
    return token;
}

bool FeedToken::wellFormed(const QByteArray& token) {
    if (token.size() != tokenLength)
        return false;
    // The ranges are plain ASCII, so bytes from 0x80 up fail whatever the locale.
    for (const char c : token) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// Hashes the 43 characters as text, not the 32 bytes they encode. The result is 64 hex digits,
// which can stand in a statement without escaping.
QByteArray FeedToken::digest(const QByteArray& token) {
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(token.constData()),
                       static_cast<unsigned long long>(token.size()));
    return QByteArray(reinterpret_cast<const char*>(hash), sizeof hash).toHex();
}

std::optional<QByteArray> FeedToken::issue(MYSQL* connection, const QString& staff, QString* error) {
    if (!FeedRows::ensureSchema(connection, error))
        return std::nullopt;
    const QByteArray token = generate();
    if (token.isEmpty()) {
        *error = QStringLiteral("no random source");
        return std::nullopt;
    }
    const refhost::SqlRunner sql(connection, "feed-token");
    keyByDigest(sql);
    // REPLACE removes the row that clashes on the staff number before it inserts, so the previous
    // token stops working at once.
    const QByteArray statement =
        refhost::toGbk(QStringLiteral("REPLACE INTO `host_feed_token` (`职工编号`, `令牌散列`) VALUES (")) +
        sql.literal(refhost::toGbk(staff)) + ", '" + digest(token) + "')";
    if (!sql.execute(statement)) {
        *error = QStringLiteral("cannot store the token: %1").arg(refhost::fromGbk(mysql_error(connection)));
        return std::nullopt;
    }
    return token;
}

bool FeedToken::revoke(MYSQL* connection, const QString& staff, bool* existed, QString* error) {
    if (!FeedRows::ensureSchema(connection, error))
        return false;
    const refhost::SqlRunner sql(connection, "feed-token");
    const QByteArray statement =
        refhost::toGbk(QStringLiteral("DELETE FROM `host_feed_token` WHERE `职工编号` = ")) +
        sql.literal(refhost::toGbk(staff));
    if (!sql.execute(statement)) {
        *error = QStringLiteral("cannot delete the token: %1").arg(refhost::fromGbk(mysql_error(connection)));
        return false;
    }
    *existed = mysql_affected_rows(connection) > 0;
    // Deleting nothing is a success too; existed carries the difference.
    return true;
}

std::optional<QString> FeedToken::owner(MYSQL* connection, const QByteArray& token) {
    if (!wellFormed(token))
        return QString();
    const refhost::SqlRunner sql(connection, "feed");
    // Looked up by the digest through the primary key: what the lookup's time
    // could tell is about a SHA-256 of 256 random bits, which helps no one guess.
    const auto rows = sql.rows(
        refhost::toGbk(QStringLiteral("SELECT `职工编号` FROM `host_feed_token` WHERE `令牌散列` = '")) +
        digest(token) + '\'');
    if (!rows)
        return std::nullopt;
    return rows->isEmpty() ? QString() : refhost::fromGbk(rows->first().value(0).constData());
}
