/*
 * Fills a report list with the entries that a staff number follows in one year and month. query
 * fetches the rows, and show replaces the list's items with them, handing over the entry id with
 * each item.
 */
#include "mainwindow/internal/FollowedListView.h"

#include "data/EntryColumns.h"
#include "data/ScheduleEncoding.h"
#include "data/ScheduleStatements.h"
#include "host/HostServices.h"
#include "host/ModuleContext.h"
#include "widgets/ReportListView.h"

FollowedListView::FollowedListView(ReportListView& list, HostServices& host, const ModuleContext& context)
    : list_(list), host_(host), context_(context) {}

ResultSet FollowedListView::query(int year, int month) const {
    const ScheduleStatements statements(&host_, context_.connectionHandle);
    return host_.query(context_.connectionHandle,
                       statements.followedEntries(context_.staffNumber, year, month).text);
}

void FollowedListView::clear() {
    list_.clearItems();
}

void FollowedListView::show(ResultSet& rows) {
    // Updates stay off from the clearing to the last item, so the half-filled list is not painted.
    list_.setUpdatesEnabled(false);
    list_.clearItems();
    for (; rows.hasRow(); rows.next()) {
        std::int32_t id = 0;
        QString title, remind, kind;
        // A row with an unreadable column is left out as a whole; the loop's step still moves on
        // to the next one.
        if (!(rows.int32(EntryColumns::id, id) && rows.text(EntryColumns::title, title) &&
              rows.text(EntryColumns::remind, remind) && rows.text(EntryColumns::kind, kind)))
            continue;
        list_.addItem({title.isEmpty() ? QStringLiteral("无标题") : title,
                       ScheduleEncoding::isTrue(remind) ? QStringLiteral("提醒") : QStringLiteral("不提醒"),
                       ScheduleEncoding::isPersonalKind(kind) ? QStringLiteral("个人事务")
                                                              : QStringLiteral("工作事务")},
                      id);
    }
    list_.setUpdatesEnabled(true);
}
