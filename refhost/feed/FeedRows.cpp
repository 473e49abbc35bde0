#include "FeedRows.h"

#include "HostCore.h"
#include "SqlRunner.h"

#include <QStringDecoder>
#include <mysql.h>
#include <sodium.h>

std::optional<FeedRows::Rows> FeedRows::read(MYSQL* connection, const QString& staff,
                                             const QByteArray& salt) {
    if (sodium_init() < 0)
        return std::nullopt;
    const refhost::SqlRunner sql(connection, "feed");
    if (!sql.usable())
        return std::nullopt;
    // A protected entry's title and content stay in the database: the feed
    // never holds them, not even in its tag.
    const QByteArray statement =
        refhost::toGbk(
            QStringLiteral("SELECT `id`, `日志日期`, `开始时间`, `结束时间`, `事务类型`, "
                           "IF(`查看密码` = '', `日志标题`, ''), IF(`查看密码` = '', `日志内容`, ''), "
                           "`是否提醒` = '真', `查看密码` <> '' FROM `zg_rc` WHERE `职工编号` = ")) +
        sql.literal(refhost::toGbk(staff)) + " ORDER BY `id`";
    MYSQL_RES* result = sql.query(statement);
    if (!result)
        return std::nullopt;
    Rows rows;
    rows.entries.reserve(static_cast<qsizetype>(mysql_num_rows(result)));
    crypto_generichash_state hash;
    crypto_generichash_init(&hash, nullptr, 0, crypto_generichash_BYTES);
    auto feed = [&hash](const char* bytes, unsigned long length) {
        // Each field with its length, so no two different rows hash alike.
        const quint64 size = length;
        crypto_generichash_update(&hash, reinterpret_cast<const unsigned char*>(&size), sizeof size);
        crypto_generichash_update(&hash, reinterpret_cast<const unsigned char*>(bytes), length);
    };
    feed(salt.constData(), static_cast<unsigned long>(salt.size()));
    QStringDecoder gbk("GBK");
    auto text = [&gbk](const char* bytes, unsigned long length) -> QString {
        return bytes ? gbk.decode(QByteArrayView(bytes, static_cast<qsizetype>(length))) : QString();
    };
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        for (int i = 0; i < 9; ++i)
            feed(row[i] ? row[i] : "", row[i] ? lengths[i] : 0);
        FeedEntry entry;
        entry.id = QByteArray(row[0], static_cast<qsizetype>(lengths[0])).toInt();
        entry.date = text(row[1], lengths[1]);
        entry.start = text(row[2], lengths[2]);
        entry.end = text(row[3], lengths[3]);
        entry.kind = text(row[4], lengths[4]);
        entry.title = text(row[5], lengths[5]);
        entry.content = text(row[6], lengths[6]);
        entry.remind = row[7] && row[7][0] == '1';
        entry.isProtected = row[8] && row[8][0] == '1';
        rows.entries.append(entry);
    }
    mysql_free_result(result);
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash_final(&hash, digest, sizeof digest);
    rows.tag = QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex();
    return rows;
}
