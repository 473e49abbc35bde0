// filterkit: the host's filter schemes and list filling.
#include "HostBoundary.h"
#include "HostDialogs.h"
#include "LastFillTotal.h"
#include "ListFiller.h"
#include "SchemeQuery.h"

#include <QTreeWidget>

using namespace refhost;

namespace {

constexpr int kDefaultPageSize = 20;

// Reads the rows per page from `host_config`. A failed read, a missing value, text that is no
// whole number, zero and negatives all give kDefaultPageSize, so the division in fillList never
// meets zero: " 50 " gives 50, "0" gives 20.
int pageSize(const SqlRunner& sql) {
    const auto value =
        sql.field(toGbk(QStringLiteral(
                      "SELECT `配置值` FROM `host_config` WHERE `模块编号`='009' AND `配置项`='每页行数'")),
                  toGbk(QStringLiteral("配置值")));
    bool ok = false;
    const int size = value ? value->trimmed().toInt(&ok) : 0;
    return ok && size > 0 ? size : kDefaultPageSize;
}

// An unread or malformed server time gives an invalid QDateTime; ListFiller::fill then leaves the
// state column empty instead of falling back to the local clock.
QDateTime serverNow(const SqlRunner& sql) {
    const auto value = sql.serverNow();
    return QDateTime::fromString(QString::fromLatin1(value.value_or(QByteArray())),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Counts first, then reads one page, and returns the number of pages. Whenever 0 is returned for a
// list that was found, that list has been cleared, so no rows of an earlier query stay on view.
int fillList(std::intptr_t handle, std::intptr_t listWindow, const char* scheme, const char* statement,
             int page) {
    // Comes before every early return: a fill that stops early must not leave an older total for
    // the next 外部接口_取记录总数 to pick up.
    LastFillTotal::instance().forget(connectionOf(handle));
    QTreeWidget* tree = ListFiller::treeOf(listWindow);
    if (!tree) {
        diagnostic(
            QStringLiteral("外部接口_刷新超表: the list window handle is not a list of this application"));
        return 0;
    }
    SqlRunner sql(connectionOf(handle), "外部接口_刷新超表");
    if (!sql.usable() || gbkText(statement).trimmed().isEmpty()) {
        if (sql.usable())
            diagnostic(QStringLiteral("外部接口_刷新超表: empty query"));
        ListFiller::clear(tree);
        return 0;
    }
    const auto found = SchemeQuery::find(sql, gbkText(scheme));
    const SchemeQuery query(sql, gbkText(statement));
    // Without a scheme there is no count, so an unknown scheme number ends in the same cleared
    // list as a failed count.
    const auto total = found ? query.count(*found) : std::nullopt;
    if (total)
        LastFillTotal::instance().keep(connectionOf(handle), gbkText(statement), found->number,
                                       found->condition, *total);
    // A total of 0 has already been kept above, so the count that follows can still be answered
    // without a query.
    if (!total || *total == 0) {
        ListFiller::clear(tree);
        return 0;
    }
    const int size = pageSize(sql);
    // Rounds up so that a partly filled last page counts: 41 rows at 20 a page give (41 + 19) / 20
    // = 3.
    const int pages = (*total + size - 1) / size;
    // Page numbers start at 1 and are clamped: with 3 pages, 0 reads page 1 and 9 reads page 3.
    // The total is above 0 here, so the upper bound is at least 1, and the offset cannot become
    // negative.
    const auto rows = query.page(*found, size, qBound(1, page, pages));
    if (!rows) {
        ListFiller::clear(tree);
        return 0;
    }
    ListFiller::fill(tree, *rows, serverNow(sql));
    return pages;
}

} // namespace

// Answers with the number of the first scheme marked as default, in the `id` order schemesOf reads
// them. The answer is empty when none is marked or the schemes cannot be read.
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

// Offers the schemes of this owner and staff member and returns what the chooser gives back. An
// unusable connection or a failed read skips the chooser and returns an empty text; an empty list
// of schemes is still offered. baseQuery goes to the journal alone and does not affect the choice.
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
    return keepReturned(fn, toGbk(chosen));
}

// Returns -1 when nothing could be counted (unusable connection, empty query, unknown scheme,
// failed count), which keeps a failure apart from a true total of 0.
HOST_EXPORT int HOST_CALL 外部接口_取记录总数(std::intptr_t handle, const char* statement,
                                              const char* scheme) {
    const char* fn = "外部接口_取记录总数";
    SqlRunner sql(connectionOf(handle), fn);
    int answer = -1;
    if (sql.usable()) {
        if (gbkText(statement).trimmed().isEmpty())
            diagnostic(QStringLiteral("%1: empty query").arg(QString::fromUtf8(fn)));
        else if (const auto found = SchemeQuery::find(sql, gbkText(scheme))) {
            // The scheme was read anew just above, so a condition edited since the fill no longer
            // equals the kept one and the rows are counted again.
            const auto kept = LastFillTotal::instance().take(connectionOf(handle), gbkText(statement),
                                                             found->number, found->condition);
            answer = kept ? *kept : SchemeQuery(sql, gbkText(statement)).count(*found).value_or(-1);
        }
    }
    journal(fn, {handleArg(handle), fromGbk(statement), fromGbk(scheme)}, answer);
    return answer;
}

// flag and staff are journaled but play no part in the fill. The result is the page count, not the
// number of rows.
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
