// The readers of dates and times on any text: the server time and the stored
// 日志日期 (CalendarDate, ScheduleEncoding::readDateKey) and 开始时间 / 结束时间
// (ScheduleEncoding::readTime and readNumber). A date read is a real day and
// its key reads back as the same day; nothing overflows.
#include "data/CalendarDate.h"
#include "data/CodePage936.h"
#include "data/ScheduleEncoding.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& text : {CodePage936::decode(bytes), QString::fromUtf8(bytes)}) {
        const CalendarDate moment = CalendarDate::fromText(text);
        if (moment.isReadable()) {
            if (moment.month() < 1 || moment.month() > 12 || moment.day() < 1 ||
                moment.day() > CalendarDate::daysInMonth(moment.year(), moment.month()) ||
                moment.hour() < 0 || moment.hour() > 23 || moment.minute() < 0 || moment.minute() > 59 ||
                moment.second() < 0 || moment.second() > 59)
                std::abort();
            const CalendarDate again = CalendarDate::fromText(moment.dateKey());
            if (!again.isReadable() || again.year() != moment.year() || again.month() != moment.month() ||
                again.day() != moment.day())
                std::abort();
            const CalendarDate::Cell cell = moment.cell();
            if (cell.row < 1 || cell.row > 6 || cell.column < 0 || cell.column > 6)
                std::abort();
        }
        const QDate key = ScheduleEncoding::readDateKey(text);
        if (key.isValid() && ScheduleEncoding::readDateKey(ScheduleEncoding::dateKey(key)) != key)
            std::abort();
        int hour = 0;
        int minute = 0;
        ScheduleEncoding::readTime(text, hour, minute);
        std::int32_t number = 0;
        if (ScheduleEncoding::parseInt32(text, number) && ScheduleEncoding::readNumber(text) != number)
            std::abort();
    }
    return 0;
}
