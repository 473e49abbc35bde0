/*
 * Keeps one record per staff member in a hash under a single mutex and hands out copies of it as
 * views. A caller asks fresh() first; on nothing it digests the rows, reports the tag through
 * checked(), and passes a newly built text to made(). Both go through remember(), which resets a
 * record whose tag has changed.
 */
#include "FeedCalendars.h"

#include "FeedClock.h"

#include <QList>
#include <algorithm>

namespace {

constexpr qint64 freshMilliseconds = 1000;

} // namespace

FeedCalendars::View FeedCalendars::viewOf(const Calendar& calendar) {
    return {calendar.tag, calendar.seen, calendar.text, calendar.length};
}

std::optional<FeedCalendars::View> FeedCalendars::fresh(const QString& staff) const {
    const std::lock_guard lock(mutex_);
    const auto found = calendars_.constFind(staff);
    if (found == calendars_.cend() || found->checkedAt == 0 ||
        feedSteadyMilliseconds() - found->checkedAt >= freshMilliseconds)
        return std::nullopt;
    return viewOf(*found);
}

// Runs with mutex_ already held; the mutex is not recursive, so locking here would deadlock.
FeedCalendars::Calendar& FeedCalendars::remember(const QString& staff, const QByteArray& tag) {
    if (!calendars_.contains(staff) && calendars_.size() >= keptPeople) {
        // The least recently asked goes; it is checked afresh when asked again.
        const auto oldest =
            std::min_element(calendars_.begin(), calendars_.end(),
                             [](const Calendar& a, const Calendar& b) { return a.used < b.used; });
        calendars_.erase(oldest);
    }
    Calendar& calendar = calendars_[staff];
    if (calendar.tag != tag) {
        calendar.tag = tag;
        // Whole seconds, as an HTTP date carries no fraction: otherwise the date a client sends
        // back would compare as earlier.
        calendar.seen = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
        calendar.text.reset();
        calendar.length = -1;
    }
    calendar.checkedAt = feedSteadyMilliseconds();
    calendar.used = ++clock_;
    return calendar;
}

FeedCalendars::View FeedCalendars::checked(const QString& staff, const QByteArray& tag) {
    const std::lock_guard lock(mutex_);
    return viewOf(remember(staff, tag));
}

FeedCalendars::View FeedCalendars::made(const QString& staff, const QByteArray& tag,
                                        const std::shared_ptr<const QByteArray>& text) {
    const std::lock_guard lock(mutex_);
    Calendar& calendar = remember(staff, tag);
    calendar.text = text;
    calendar.length = text->size();
    dropOldTexts(calendar);
    return viewOf(calendar);
}

void FeedCalendars::dropOldTexts(const Calendar& keep) {
    // Only the most recent texts stay; the others are made again when asked.
    QList<Calendar*> holding;
    for (Calendar& other : calendars_)
        if (other.text)
            holding.append(&other);
    std::sort(holding.begin(), holding.end(),
              [](const Calendar* a, const Calendar* b) { return a->used > b->used; });
    qsizetype kept = 0;
    for (Calendar* other : holding) {
        // Dropped texts count too: 10, 10, 6 and 1 MiB, newest first, sum to 10, 20, 26 and 27, so
        // the last two go. Their length stays for 304 answers.
        kept += other->text->size();
        if (other != &keep && kept > keptBytes)
            other->text.reset();
    }
}
