// filterkit: the host's filter schemes and list filling.
#include "HostBaseExtras.h"
#include "HostBoundary.h"
#include "HostDialogs.h"
#include "KeptTotals.h"
#include "ListFiller.h"
#include "SchemeQuery.h"

#include <QTreeWidget>
#include <mysql.h>

using namespace refhost;

namespace {

constexpr int kDefaultPageSize = 20;

// Text such as "20行" leaves ok false and falls back to the default. So does 0, which fillList
// would divide by.
int pageSize(const SqlRunner& sql) {
    const auto value =
        sql.field(toGbk(QStringLiteral(
                      "SELECT `配置值` FROM `host_config` WHERE `模块编号`='009' AND `配置项`='每页行数'")),
                  toGbk(QStringLiteral("配置值")));
    bool ok = false;
    const int size = value ? value->trimmed().toInt(&ok) : 0;
    return ok && size > 0 ? size : kDefaultPageSize;
}

// A time that could not be read ends as an invalid date-time; ListFiller::textOf then leaves the
// state column blank and still shows the rest of the row.
QDateTime serverNow(const SqlRunner& sql) {
    const auto value = sql.serverNow();
    return QDateTime::fromString(QString::fromLatin1(value.value_or(QByteArray())),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The thread id tells two sessions apart where the pointer alone may not, as a freed connection's
// address can be used again. mysql_thread_id reads the connection itself, so both callers check
// usable() first.
KeptTotals::Search searchOf(std::intptr_t handle, const QByteArray& statement,
                            const SchemeQuery::Scheme& scheme) {
    MYSQL* connection = connectionOf(handle);
    return KeptTotals::Search{.connection = connection,
                              .query = statement,
                              .scheme = scheme.number,
                              .condition = scheme.condition,
                              .session = mysql_thread_id(connection),
                              .writes = refhost_writes_done(handle)};
}

// The search's total: kept for a later page, counted anew for the first.
std::optional<int> totalFor(const KeptTotals::Search& search, const SchemeQuery& query,
                            const SchemeQuery::Scheme& scheme, int page) {
    // A kept total that is too old or of another search falls through to the count.
    if (page > 1)
        if (const auto kept = KeptTotals::instance().forPageMove(search))
            return kept;
    const auto total = query.count(scheme);
    if (total)
        KeptTotals::instance().keep(search, *total);
    return total;
}

// Answers the number of pages, or 0 when no rows are shown. Once the list is known, each early
// return also empties it, so the rows of an earlier search do not stay under a new one.
int fillList(std::intptr_t handle, std::intptr_t listWindow, const char* scheme, const char* statement,
             int page) {
    QTreeWidget* tree = ListFiller::treeOf(listWindow);
    if (!tree) {
        // Without this, the count that follows the refused fill could take the total an earlier
        // fill left.
        KeptTotals::instance().forget(connectionOf(handle));
        diagnostic(
            QStringLiteral("外部接口_刷新超表: the list window handle is not a list of this application"));
        return 0;
    }
    SqlRunner sql(connectionOf(handle), "外部接口_刷新超表");
    if (!sql.usable() || gbkText(statement).trimmed().isEmpty()) {
        if (sql.usable()) {
            KeptTotals::instance().forget(connectionOf(handle));
            diagnostic(QStringLiteral("外部接口_刷新超表: empty query"));
        }
        ListFiller::clear(tree);
        return 0;
    }
    const auto found = SchemeQuery::find(sql, gbkText(scheme));
    if (!found) {
        KeptTotals::instance().forget(connectionOf(handle));
        ListFiller::clear(tree);
        return 0;
    }
    const SchemeQuery query(sql, gbkText(statement));
    const KeptTotals::Search search = searchOf(handle, gbkText(statement), *found);
    const auto total = totalFor(search, query, *found, page);
    // A zero total is a real answer and stays kept, but it is not marked as filled, so a count
    // that follows reads the table again.
    if (!total || *total == 0) {
        if (!total)
            KeptTotals::instance().forget(connectionOf(handle));
        ListFiller::clear(tree);
        return 0;
    }
    const int size = pageSize(sql);
    // Rounded up: 41 rows at 20 a page give (41 + 19) / 20 = 3 pages, 40 rows give 2. The total is
    // at least 1 here, so pages is too, and the bounds below hold: page 9 of 3 becomes 3, page 0
    // becomes 1.
    const int pages = (*total + size - 1) / size;
    const auto rows = query.page(*found, ListFiller::fields(), size, qBound(1, page, pages), *total);
    if (!rows) {
        KeptTotals::instance().forget(connectionOf(handle));
        ListFiller::clear(tree);
        return 0;
    }
    ListFiller::fill(tree, *rows, serverNow(sql));
    // Marked only once the rows are in the list, so a fill that stopped earlier does not lend its
    // total to the next count.
    KeptTotals::instance().filled(search);
    return pages;
}

} // namespace

// schemesOf answers in id order, so of several defaults the one with the lowest id wins. Without a
// usable connection, readable schemes or a default, the answer is empty.
HOST_EXPORT const char* HOST_CALL 外部接口_取默认方案编号(std::intptr_t handle, const char* owner,
                                                          const char* staff) {
    const char* fn = "外部接口_取默认方案编号";
    SqlRunner sql(connectionOf(handle), fn);
    QByteArray number;
    if (sql.usable()) {
        if (const auto schemes = SchemeQuery::schemesOf(sql, gbkText(owner), gbkText(staff))) {
            for (const auto& s : *schemes) {
                if (s.isDefault) {
                    number = s.number;
                    break;
                }
            }
        }
    }
    return answerText(fn, {handleArg(handle), fromGbk(owner), fromGbk(staff)}, number);
}

// The base query is only journalled; the schemes offered depend on owner and staff alone. When
// they cannot be read, no chooser opens and the answer is empty.
HOST_EXPORT const char* HOST_CALL 外部接口_筛选(std::intptr_t handle, const char* owner, const char* staff,
                                                const char* baseQuery) {
    const char* fn = "外部接口_筛选";
    SqlRunner sql(connectionOf(handle), fn);
    QString chosen;
    if (sql.usable()) {
        if (const auto schemes = SchemeQuery::schemesOf(sql, gbkText(owner), gbkText(staff))) {
            QList<dialogs::FilterScheme> offered;
            for (const auto& s : *schemes)
                offered.append({fromGbk(s.number.constData()), fromGbk(s.name.constData()),
                                fromGbk(s.condition.constData()), s.isDefault});
            // The chooser makes the widget application itself when it shows.
            chosen = dialogs::chooseScheme(offered);
        }
    }
    journal(fn, {handleArg(handle), fromGbk(owner), fromGbk(staff), fromGbk(baseQuery)}, chosen);
    // toGbk makes a temporary that is gone when this function returns, so its own data pointer
    // could not be handed out.
    return keepReturned(fn, toGbk(chosen));
}

// Answers -1 for an unusable connection, an empty query, an unknown scheme or a refused count,
// which keeps a failure apart from a real count of 0.
HOST_EXPORT int HOST_CALL 外部接口_取记录总数(std::intptr_t handle, const char* statement,
                                              const char* scheme) {
    const char* fn = "外部接口_取记录总数";
    SqlRunner sql(connectionOf(handle), fn);
    int answer = -1;
    if (sql.usable()) {
        if (gbkText(statement).trimmed().isEmpty())
            diagnostic(QStringLiteral("%1: empty query").arg(QString::fromUtf8(fn)));
        else if (const auto found = SchemeQuery::find(sql, gbkText(scheme))) {
            const KeptTotals::Search search = searchOf(handle, gbkText(statement), *found);
            // Spares a count right after a fill of the same search. A second call finds the mark
            // used up and counts again, and that new total then serves page moves.
            auto total = KeptTotals::instance().takeAfterFill(search);
            if (!total) {
                total = SchemeQuery(sql, gbkText(statement)).count(*found);
                if (total)
                    KeptTotals::instance().keep(search, *total);
            }
            answer = total.value_or(-1);
        }
    }
    journal(fn, {handleArg(handle), fromGbk(statement), fromGbk(scheme)}, answer);
    return answer;
}

// The flag and the staff number take no part in the fill; they go to the journal alone.
HOST_EXPORT int HOST_CALL 外部接口_刷新超表(std::intptr_t handle, std::intptr_t listWindow,
                                            const char* scheme, const char* statement, int flag, int page,
                                            const char* staff) {
    const int pages = fillList(handle, listWindow, scheme, statement, page);
    journal("外部接口_刷新超表",
            {handleArg(handle), handleArg(listWindow), fromGbk(scheme), fromGbk(statement), flag, page,
             fromGbk(staff)},
            pages);
    return pages;
}
