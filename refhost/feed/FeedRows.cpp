#include "FeedRows.h"

#include "HostCore.h"
#include "SchemaLoader.h"
#include "SqlRunner.h"

#include <QStringDecoder>
#include <QStringList>
#include <mysql.h>

namespace {

// What the feed reads of each row, shared by read() and digest() so the digest
// covers exactly what the calendar is made from. A protected entry's title and
// content stay in the database: the feed never holds them, and changing them
// changes nothing it shows. An entry is protected when its password is not the
// empty text byte for byte: the table's collation ignores trailing spaces, so a
// stored ' ' would equal '' while the module asks for it.
const QStringList& shownColumns() {
    static const QStringList columns{
        QStringLiteral("`id`"),
        QStringLiteral("`日志日期`"),
        QStringLiteral("`开始时间`"),
        QStringLiteral("`结束时间`"),
        QStringLiteral("`事务类型`"),
        QStringLiteral("IF(LENGTH(`查看密码`) = 0, `日志标题`, '')"),
        QStringLiteral("IF(LENGTH(`查看密码`) = 0, COALESCE(`日志内容`, ''), '')"),
        QStringLiteral("`是否提醒` = '真'"),
        QStringLiteral("LENGTH(`查看密码`) > 0"),
    };
    return columns;
}

QByteArray ofStaff(const refhost::SqlRunner& sql, const QString& staff, const QString& through = QString()) {
    return refhost::toGbk(QStringLiteral(" FROM `zg_rc`") + through +
                          QStringLiteral(" WHERE `职工编号` = ")) +
           sql.literal(refhost::toGbk(staff));
}

constexpr qint64 rowDigestLength = 64; // SHA2(…, 256) in hex

} // namespace

std::optional<QList<FeedEntry>> FeedRows::read(MYSQL* connection, const QString& staff) {
    const refhost::SqlRunner sql(connection, "feed");
    if (!sql.usable())
        return std::nullopt;
    const QByteArray statement =
        refhost::toGbk(QStringLiteral("SELECT ") + shownColumns().join(QStringLiteral(", "))) +
        ofStaff(sql, staff) + " ORDER BY `id`";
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

QString FeedRows::staffIndex(MYSQL* connection) {
    const refhost::SqlRunner sql(connection, "feed");
    const auto rows = sql.rows(refhost::toGbk(QStringLiteral(
        "SELECT `index_name` FROM information_schema.statistics WHERE `table_schema` = DATABASE() "
        "AND `table_name` = 'zg_rc' AND `seq_in_index` = 1 AND `column_name` = '职工编号' "
        "ORDER BY `index_name` = 'idx_staff_id' DESC, `index_name` LIMIT 1")));
    return rows && !rows->isEmpty() ? refhost::fromGbk(rows->first().value(0).constData()) : QString();
}

std::optional<FeedRows::Digest> FeedRows::digest(MYSQL* connection, const QString& staff,
                                                 const QString& index) {
    const refhost::SqlRunner sql(connection, "feed");
    if (!sql.usable())
        return std::nullopt;
    // With a large share of the table the server would rather read all of it;
    // through the index it reads the staff member's rows alone, about twice as fast.
    const QString through = index.isEmpty()
                                ? QString()
                                : QStringLiteral(" FORCE INDEX (`%1`)")
                                      .arg(QString(index).replace(QLatin1Char('`'), QStringLiteral("``")));
    // Each value is preceded by its length, so no text can pass for another
    // split differently at the separator.
    QStringList fields;
    for (const QString& column : shownColumns())
        fields << QStringLiteral("LENGTH(%1)").arg(column) << column;
    const QByteArray statement =
        refhost::toGbk(QStringLiteral("SELECT COUNT(*), SHA2(GROUP_CONCAT(SHA2(CONCAT_WS(0x1F, %1), 256) "
                                      "ORDER BY `id` SEPARATOR ''), 256), @@SESSION.group_concat_max_len")
                           .arg(fields.join(QStringLiteral(", ")))) +
        ofStaff(sql, staff, through);
    // The concatenation is cut at group_concat_max_len: when the rows need
    // more, the connection's limit is raised to fit them and the digest taken again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto rows = sql.rows(statement);
        if (!rows || rows->isEmpty() || rows->first().size() < 3)
            return std::nullopt;
        const QList<QByteArray>& row = rows->first();
        Digest digest{row[0].toLongLong(), row[1]};
        const qint64 needed = digest.rows * rowDigestLength;
        if (needed <= row[2].toLongLong())
            return digest;
        if (!sql.execute("SET SESSION group_concat_max_len = " + QByteArray::number(needed * 2)))
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<FeedRows::Person> FeedRows::person(MYSQL* connection, const QString& staff) {
    const refhost::SqlRunner sql(connection, "feed");
    if (!sql.usable())
        return std::nullopt;
    const auto rows =
        sql.rows(refhost::toGbk(QStringLiteral("SELECT `姓名` FROM `personnel_file` WHERE `员工编号` = ")) +
                 sql.literal(refhost::toGbk(staff)));
    if (!rows)
        return std::nullopt;
    Person person;
    person.known = !rows->isEmpty();
    const QString name =
        person.known ? refhost::fromGbk(rows->first().value(0).constData()).trimmed() : QString();
    person.name = name.isEmpty() ? staff : name;
    return person;
}

bool FeedRows::ensureSchema(MYSQL* connection, QString* error) {
    return refhost::SchemaLoader::ensureObjects(connection, {QStringLiteral("host_feed_token")}, error);
}
