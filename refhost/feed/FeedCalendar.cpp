#include "FeedCalendar.h"

#include "FeedDateReader.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <libical/ical.h>
#include <memory>

namespace {

// Freeing a component also frees the properties and components added to it, so whatever has been
// attached must not be freed separately.
struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The _r call hands its buffer to the caller, so the text is copied and the buffer given back
// here.
QByteArray textOf(icalcomponent* component) {
    char* text = icalcomponent_as_ical_string_r(component);
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

// How the times are written: floating, in a zone of its VTIMEZONE, or in UTC.
struct TimeForm {
    QByteArray tzid;
    bool utc = false;
};

// A zone that is UTC under another name; libical keeps no definition of it,
// and none is needed: the times carry their Z.
bool universal(const QString& name) {
    const QTimeZone zone(name.toLatin1());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return zone.isValid() && !zone.hasDaylightTime() && zone.offsetFromUtc(now) == 0 &&
           zone.standardTimeOffset(now) == 0;
}

icaltimezone* zoneNamed(const QString& name) {
    // Only names of the zone data's form: the name becomes a path below it.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_+-]+(/[A-Za-z0-9_+-]+)*$"));
    if (!form.match(name).hasMatch())
        return nullptr;
    // The zone belongs to libical and must not be freed. Asking for its component makes libical
    // load the definition, so a zone without usable data counts as unknown.
    icaltimezone* zone = icaltimezone_get_builtin_timezone(name.toUtf8().constData());
    return zone && icaltimezone_get_component(zone) ? zone : nullptr;
}

// DTSTART or DTEND written here rather than by libical, which writes
// 00000000T000000 for the years after 3000 that a stored entry may hold.
QByteArray dateTimeLine(const char* name, const QDate& date, const QTime& time, const TimeForm& form) {
    const QByteArray value = QStringLiteral("%1%2%3T%4%5%6")
                                 .arg(date.year(), 4, 10, QLatin1Char('0'))
                                 .arg(date.month(), 2, 10, QLatin1Char('0'))
                                 .arg(date.day(), 2, 10, QLatin1Char('0'))
                                 .arg(time.hour(), 2, 10, QLatin1Char('0'))
                                 .arg(time.minute(), 2, 10, QLatin1Char('0'))
                                 .arg(time.second(), 2, 10, QLatin1Char('0'))
                                 .toLatin1();
    // Zone names are letters, digits and _+-/ (zoneNamed): no quoting needed, and
    // the longest of them keeps the line well under 75 octets.
    return QByteArray(name) + (form.tzid.isEmpty() ? QByteArray() : ";TZID=" + form.tzid) + ':' + value +
           (form.utc ? "Z\r\n" : "\r\n");
}

// Where an entry ends: DTEND, or a DURATION where the next day is past 9999.
QByteArray endLine(const QDate& date, const QTime& start, const QString& endText, const TimeForm& zone) {
    if (FeedDateReader::endOfDay(endText)) {
        const QDate next = date.addDays(1);
        if (next.year() <= 9999)
            return dateTimeLine("DTEND", next, QTime(0, 0), zone);
        return "DURATION:PT" + QByteArray::number(start.secsTo(QTime(23, 59, 59)) + 1) + "S\r\n";
    }
    const QTime end = FeedDateReader::time(endText).value_or(QTime());
    // An end not after the start (an earlier writer's) makes no span; the
    // event then lasts no time rather than running backwards.
    return end > start ? dateTimeLine("DTEND", date, end, zone) : QByteArray();
}

// The calendar's head: its properties and the zone's definition, up to where
// the events go.
QByteArray head(const FeedCalendarOptions& options, icaltimezone* zone) {
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//schedule-host//feed//ZH"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalproperty* name = icalproperty_new_x(FeedCalendar::cleanText(options.name).toUtf8().constData());
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);
    if (zone) {
        // A clone is needed because the original stays with libical, while the calendar frees what
        // is added to it; the TZID change below also must not reach the shared zone.
        icalcomponent* definition = icalcomponent_new_clone(icaltimezone_get_component(zone));
        // libical names its own zones with a prefix of its own; clients look the
        // plain IANA name up in their zone data.
        if (icalproperty* tzid = icalcomponent_get_first_property(definition, ICAL_TZID_PROPERTY))
            icalproperty_set_tzid(tzid, options.timeZone.toUtf8().constData());
        icalcomponent_add_component(calendar.get(), definition);
    }
    QByteArray text = textOf(calendar.get());
    // Cuts off the closing line so that events can be appended. The last occurrence is taken
    // because the calendar's name could contain the same words.
    text.truncate(text.lastIndexOf("END:VCALENDAR"));
    return text;
}

} // namespace

// Brings line ends to a single \n and drops control characters other than tab: "a\r\nb\rc" becomes
// "a\nb\nc". The index skips the \n of a \r\n pair, which would otherwise give two line ends.
QString FeedCalendar::cleanText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            clean += QLatin1Char('\n');
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\t') ||
                   (c.unicode() >= 0x20 && c.unicode() != 0x7f)) {
            clean += c;
        }
    }
    return clean;
}

bool FeedCalendar::knownTimeZone(const QString& name) {
    return zoneNamed(name) != nullptr || universal(name);
}

FeedCalendar::Result FeedCalendar::build(const QList<FeedEntry>& entries,
                                         const FeedCalendarOptions& options) {
    icaltimezone* zone = options.timeZone.isEmpty() ? nullptr : zoneNamed(options.timeZone);
    const TimeForm zoneName{zone ? options.timeZone.toUtf8() : QByteArray(),
                            !zone && !options.timeZone.isEmpty() && universal(options.timeZone)};
    const icaltimetype stamp = icaltime_from_timet_with_zone(
        static_cast<time_t>(options.stamp.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
    const QByteArray database = options.database.toUtf8();

    Result result;
    result.text = head(options, zone);
    for (const FeedEntry& entry : entries) {
        const auto date = FeedDateReader::date(entry.date);
        const auto start = FeedDateReader::time(entry.start);
        if (!date || !start || (!FeedDateReader::time(entry.end) && !FeedDateReader::endOfDay(entry.end))) {
            ++result.skipped;
            continue;
        }
        const QByteArray uid = QByteArray::number(entry.id) + '@' + database;
        const QByteArray summary = (entry.isProtected ? protectedTitle() : cleanText(entry.title)).toUtf8();
        const QString content = entry.isProtected ? QString() : cleanText(entry.content);

        Component event(icalcomponent_new_vevent());
        icalcomponent_add_property(event.get(), icalproperty_new_uid(uid.constData()));
        icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event.get(), icalproperty_new_summary(summary.constData()));
        if (!content.isEmpty())
            icalcomponent_add_property(event.get(),
                                       icalproperty_new_description(content.toUtf8().constData()));
        icalcomponent_add_property(
            event.get(),
            icalproperty_new_categories(entry.kind == QLatin1String("1") ? "个人事务" : "工作事务"));
        if (entry.remind) {
            icalcomponent* alarm = icalcomponent_new_valarm();
            icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            icaltriggertype trigger{};
            trigger.time = icaltime_null_time();
            trigger.duration = icaldurationtype_null_duration();
            icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
            icalcomponent_add_property(alarm, icalproperty_new_description(summary.constData()));
            icalcomponent_add_component(event.get(), alarm);
        }
        QByteArray text = textOf(event.get());
        static constexpr QByteArrayView begin("BEGIN:VEVENT\r\n");
        text.insert(begin.size(), dateTimeLine("DTSTART", *date, *start, zoneName) +
                                      endLine(*date, *start, entry.end, zoneName));
        result.text += text;
        ++result.events;
    }
    result.text += "END:VCALENDAR\r\n";
    return result;
}
