#include "entry/internal/TimeListPositions.h"

#include "data/ScheduleEncoding.h"

namespace {

int withinList(int position, int count, int current) {
    return position >= 0 && position < count ? position : current;
}

} // namespace

TimeListPositions::Positions TimeListPositions::forStoredTime(const QString& stored, Positions current) {
    int hour = 0;
    int minute = 0;
    if (!ScheduleEncoding::readTime(stored, hour, minute))
        return current;
    return {.hour = withinList(hour, hours, current.hour),
            .minute = withinList(minute, minutes, current.minute)};
}

int TimeListPositions::forStoredKind(const QString& stored, int current) {
    return withinList(ScheduleEncoding::readNumber(stored), kinds, current);
}
