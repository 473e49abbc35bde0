/*
 * Sorts a day's entries by start minute, then by id, using pairs of key and pointer so that each
 * entry is moved just once.
 */
#include "mainwindow/internal/DayEntryOrder.h"

#include "data/ScheduleEncoding.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// Hour 9, minute 30 gives 570; an unreadable time gives the largest int and sorts last.
int minuteOfDay(const QString& start) {
    int hour = 0;
    int minute = 0;
    if (!ScheduleEncoding::readTime(start, hour, minute))
        return std::numeric_limits<int>::max();
    return hour * 60 + minute;
}

} // namespace

void DayEntryOrder::sort(std::vector<DayEntry>& entries) {
    std::vector<std::pair<int, DayEntry*>> keyed;
    keyed.reserve(entries.size());
    for (DayEntry& entry : entries)
        keyed.emplace_back(minuteOfDay(entry.start), &entry);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first, a.second->id) < std::tie(b.first, b.second->id);
    });
    std::vector<DayEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& [minute, entry] : keyed)
        sorted.push_back(std::move(*entry));
    // Replaced only now, because the pointers in keyed point into the old vector.
    entries = std::move(sorted);
}
