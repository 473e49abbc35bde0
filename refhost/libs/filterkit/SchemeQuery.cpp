#include "SchemeQuery.h"

#include "CountPlan.h"
#include "EveryRowQuery.h"
#include "HostCore.h"

#include <algorithm>

namespace refhost {

SchemeQuery::SchemeQuery(const SqlRunner& sql, const QByteArray& callerQuery)
    : sql_(sql), callerQuery_(callerQuery) {
    // A trailing ";" would end the derived table early.
    callerQuery_ = callerQuery_.trimmed();
    while (callerQuery_.endsWith(';'))
        callerQuery_.chop(1);
}

std::optional<QList<SchemeQuery::Scheme>>
SchemeQuery::schemesOf(const SqlRunner& sql, const QByteArray& owner, const QByteArray& staff) {
    const auto rows = sql.rows(
        toGbk(QStringLiteral(
            "SELECT `方案编号`,`方案名称`,`条件`,`是否默认` FROM `host_filter_scheme` WHERE `所有者`=")) +
        sql.literal(owner) + toGbk(QStringLiteral(" AND `职工编号`=")) + sql.literal(staff) +
        " ORDER BY `id`");
    if (!rows)
        return std::nullopt;
    QList<Scheme> schemes;
    for (const auto& row : *rows)
        schemes.append(Scheme{row[0], row[1], row[2].trimmed(), row[3] != "0"});
    return schemes;
}

std::optional<SchemeQuery::Scheme> SchemeQuery::find(const SqlRunner& sql, const QByteArray& number) {
    if (number.isEmpty()) {
        diagnostic(QStringLiteral("filter: no scheme number given"));
        return std::nullopt;
    }
    const auto rows = sql.rows(
        toGbk(QStringLiteral(
            "SELECT `方案编号`,`方案名称`,`条件`,`是否默认` FROM `host_filter_scheme` WHERE `方案编号`=")) +
        sql.literal(number));
    if (!rows)
        return std::nullopt;
    if (rows->isEmpty()) {
        diagnostic(QStringLiteral("filter: no scheme numbered \"%1\"").arg(fromGbk(number.constData())));
        return std::nullopt;
    }
    const auto& row = rows->first();
    return Scheme{row[0], row[1], row[2].trimmed(), row[3] != "0"};
}

QByteArray SchemeQuery::from(const Scheme& scheme) const {
    // The caller's query sits in a scope of its own, so its columns can never
    // clash with the names the condition uses: those mean zg_rc alone.
    // A query of every row adds nothing: the scheme's rows are counted from the
    // index alone, not matched one by one against all of the table's ids.
    if (EveryRowQuery::matches(callerQuery_))
        return scheme.condition.isEmpty() ? QByteArray("FROM `zg_rc` z")
                                          : "FROM `zg_rc` z WHERE (" + scheme.condition + "\n)";
    QByteArray text = "FROM `zg_rc` z WHERE z.`id` IN (SELECT q.`id` FROM (" + callerQuery_ + "\n) q)";
    if (!scheme.condition.isEmpty())
        text += " AND (" + scheme.condition + "\n)";
    return text;
}

std::optional<int> SchemeQuery::count(const Scheme& scheme) const {
    const QByteArray count = "SELECT COUNT(*) AS n " + from(scheme);
    // A query of every row is counted from the index alone: no semijoin to weigh.
    const auto value = sql_.field(
        EveryRowQuery::matches(callerQuery_) ? count : CountPlan::instance().statementFor(sql_, count), "n");
    if (!value)
        return std::nullopt;
    return value->toInt();
}

std::optional<QList<QList<QByteArray>>> SchemeQuery::page(const Scheme& scheme, const QStringList& fields,
                                                          int pageSize, int pageNumber, int total) const {
    // The fields are the host's own names, never a caller's text.
    QString select = QStringLiteral("SELECT z.`id`");
    for (const QString& field : fields)
        select += QStringLiteral(", z.`%1`").arg(field);
    const QByteArray columns = toGbk(select + QLatin1Char(' ')) + from(scheme);
    const qint64 offset = qint64(pageNumber - 1) * pageSize;
    const qint64 rowsOnPage = std::min<qint64>(pageSize, total - offset);
    if (rowsOnPage <= 0 || offset <= total / 2)
        return sql_.rows(columns + " ORDER BY z.`id` LIMIT " + QByteArray::number(pageSize) + " OFFSET " +
                         QByteArray::number(offset));
    // Past the middle the server skips fewer rows from the end than from the
    // start: the same rows are read backwards and put in order again.
    auto rows = sql_.rows(columns + " ORDER BY z.`id` DESC LIMIT " + QByteArray::number(rowsOnPage) +
                          " OFFSET " + QByteArray::number(total - offset - rowsOnPage));
    if (rows)
        std::reverse(rows->begin(), rows->end());
    return rows;
}

} // namespace refhost
