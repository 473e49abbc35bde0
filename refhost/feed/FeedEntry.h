// One entry of a staff member's feed, its texts decoded from code page 936.
// A protected entry (one with a view password) arrives without title and
// content: the database never hands them to the feed.
#pragma once

#include <QString>

struct FeedEntry {
    int id = 0;
    QString date;  // 日志日期, e.g. 2026年5月20日
    QString start; // 开始时间, e.g. 08:30
    QString end;   // 结束时间
    QString kind;  // 事务类型: "1" personal, anything else work
    QString title;
    QString content;
    bool remind = false;
    bool isProtected = false;
};
