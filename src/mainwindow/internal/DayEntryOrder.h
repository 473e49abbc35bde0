// The date view lists a day's entries by start time, then by id. The day's
// statement has no ORDER BY, so the server's order is no order at all.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

struct DayEntry {
    QString heading; // "日程名称：…" or "日程内容：…"
    QString times;   // "2006年12月28日  08:00—09:30"
    QString start;   // the stored start time
    std::int32_t id = 0;
};

namespace DayEntryOrder {
// A start that does not read as a time goes after every one that does.
void sort(std::vector<DayEntry>& entries);
} // namespace DayEntryOrder
