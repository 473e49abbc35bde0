#include "FeedRows.h"

#include "HostCore.h"
#include "SchemaLoader.h"
#include "SqlRunner.h"

#include <QStringDecoder>
#include <mysql.h>

std::optional<QList<FeedEntry>> FeedRows::read(MYSQL* connection, const QString& staff) {
    const refhost::SqlRunner sql(connection, "feed");
    if (!sql.usable())
        return std::nullopt;
    // A protected entry's title and content stay in the database: the feed
    // never holds them.
    const QByteArray statement =
        refhost::toGbk(
            QStringLiteral("SELECT `id`, `日志日期`, `开始时间`, `结束时间`, `事务类型`, "
                           "IF(`查看密码` = '', `日志标题`, ''), IF(`查看密码` = '', `日志内容`, ''), "
                           "`是否提醒` = '真', `查看密码` <> '' FROM `zg_rc` WHERE `职工编号` = ")) +
        sql.literal(refhost::toGbk(staff)) + " ORDER BY `id`";
    MYSQL_RES* result = sql.query(statement);
    if (!result)
        return std::nullopt;
    QList<FeedEntry> entries;
    entries.reserve(static_cast<qsizetype>(mysql_num_rows(result)));
    QStringDecoder gbk("GBK");
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        auto text = [&](int i) -> QString {
            return row[i] ? gbk.decode(QByteArrayView(row[i], static_cast<qsizetype>(lengths[i])))
                          : QString();
        };
        FeedEntry entry;
        entry.id = QByteArray(row[0], static_cast<qsizetype>(lengths[0])).toInt();
        entry.date = text(1);
        entry.start = text(2);
        entry.end = text(3);
        entry.kind = text(4);
        entry.title = text(5);
        entry.content = text(6);
        entry.remind = row[7] && row[7][0] == '1';
        entry.isProtected = row[8] && row[8][0] == '1';
        entries.append(entry);
    }
    mysql_free_result(result);
    return entries;
}

std::optional<FeedRows::Version> FeedRows::version(MYSQL* connection, const QString& staff) {
    const refhost::SqlRunner sql(connection, "feed");
    const QByteArray who = sql.literal(refhost::toGbk(staff));
    const QByteArray select =
        refhost::toGbk(QStringLiteral("SELECT `版本`, UNIX_TIMESTAMP(`修改时间`) FROM `host_feed_version` "
                                      "WHERE `职工编号` = ")) +
        who;
    auto rows = sql.rows(select);
    if (rows && rows->isEmpty()) {
        const QByteArray record =
            refhost::toGbk(QStringLiteral("INSERT IGNORE INTO `host_feed_version` "
                                          "(`职工编号`, `版本`, `修改时间`) VALUES (")) +
            who + ", 0, NOW())";
        rows = sql.execute(record) ? sql.rows(select) : std::nullopt;
    }
    if (!rows || rows->isEmpty())
        return std::nullopt;
    Version version;
    version.number = rows->first().value(0).toLongLong();
    version.changed = QDateTime::fromSecsSinceEpoch(rows->first().value(1).toLongLong(), Qt::UTC);
    return version;
}

bool FeedRows::ensureSchema(MYSQL* connection, QString* error) {
    return refhost::SchemaLoader::ensureObjects(
        connection,
        {QStringLiteral("host_feed_token"), QStringLiteral("host_feed_version"),
         QStringLiteral("zg_rc_feed_insert"), QStringLiteral("zg_rc_feed_update"),
         QStringLiteral("zg_rc_feed_delete")},
        error);
}
