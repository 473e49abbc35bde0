/* The columns of the schedule window's query list (超级列表框_查询列表), for hosts
 * in C++. The window sets these headings and widths when it makes the list; a
 * host's 外部接口_刷新超表 fills it with the same headings, reads each column's
 * text from its zg_rc field and selects `id` with the fields of every column, so
 * a column added here reaches the window and the reference host's filling alike.
 * docs/host-functions.md says how the reference host turns each field into text.
 * Texts are UTF-8; widths are pixels before the host's first fill sizes them. */
#ifndef SCHEDULE_QUERY_LIST_COLUMNS_H
#define SCHEDULE_QUERY_LIST_COLUMNS_H

struct ScheduleListColumn {
    const char* title;
    /* The zg_rc field the column's text is made from; null for one made from
     * other columns' fields (当前状态, from the day and its times). */
    const char* field;
    int width;
};

inline constexpr ScheduleListColumn scheduleQueryListColumns[] = {
    {"日程名称", "日志标题", 80}, {"申请时间", "日志日期", 80}, {"提示时间", "是否提醒", 80},
    {"开始时间", "开始时间", 80}, {"结束时间", "结束时间", 80}, {"当前状态", nullptr, 80},
    {"级别", "事务类型", 70},
};

#endif
