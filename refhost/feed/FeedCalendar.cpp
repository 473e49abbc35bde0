/*
 * Turns schedule entries into iCalendar text with libical. build() takes the opening part from
 * head(), appends each readable entry as a separately serialised event and closes the calendar
 * itself, so just one event tree is held at a time. The time zone name must agree in two places,
 * the zone definition written by head() and the TZID that localTime() puts on each start and end.
 * Entries whose date or times cannot be read are counted and left out.
 */
#include "FeedCalendar.h"

#include "FeedDateReader.h"

#include <QRegularExpression>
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

// make is the libical constructor for the start or the end property, so both are built alike. The
// clock time is written unconverted: 09:00 stays 09:00, and the TZID says where. With an empty
// zone it is a floating time, read in the viewer's own zone.
icalproperty* localTime(icalproperty* (*make)(icaltimetype), const QDate& date, const QTime& time,
                        const QByteArray& zone) {
    icaltimetype value = icaltime_null_time();
    value.year = date.year();
    value.month = date.month();
    value.day = date.day();
    value.hour = time.hour();
    value.minute = time.minute();
    value.second = time.second();
    value.is_date = 0;
    icalproperty* property = make(value);
    if (!zone.isEmpty())
        icalproperty_add_parameter(property, icalparameter_new_tzid(zone.constData()));
    return property;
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

// Uses the same lookup as build(), so a name accepted here is one for which a zone definition is
// written.
bool FeedCalendar::knownTimeZone(const QString& name) {
    return zoneNamed(name) != nullptr;
}

FeedCalendar::Result FeedCalendar::build(const QList<FeedEntry>& entries,
                                         const FeedCalendarOptions& options) {
    // An empty or unknown name leaves zone null: no definition is written and the times are
    // floating.
    icaltimezone* zone = options.timeZone.isEmpty() ? nullptr : zoneNamed(options.timeZone);
    const QByteArray zoneName = zone ? options.timeZone.toUtf8() : QByteArray();
    const icaltimetype stamp = icaltime_from_timet_with_zone(
        static_cast<time_t>(options.stamp.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
    const QByteArray database = options.database.toUtf8();

    Result result;
    result.text = head(options, zone);
    for (const FeedEntry& entry : entries) {
        const auto date = FeedDateReader::date(entry.date);
        const auto start = FeedDateReader::time(entry.start);
        const auto end = FeedDateReader::time(entry.end);
        // One unreadable entry does not stop the feed; each entry adds to either skipped or
        // events.
        if (!date || !start || !end) {
            ++result.skipped;
            continue;
        }
        // Id 42 in database "office" gives "42@office". The same entry keeps its UID from one
        // build to the next, which lets a client update the event instead of adding a second one.
        const QByteArray uid = QByteArray::number(entry.id) + '@' + database;
        // For a protected entry the fixed title replaces its own and the content is emptied, so no
        // description is written. The alarm below reuses summary and so shows the fixed title too.
        const QByteArray summary = (entry.isProtected ? protectedTitle() : cleanText(entry.title)).toUtf8();
        const QString content = entry.isProtected ? QString() : cleanText(entry.content);

        Component event(icalcomponent_new_vevent());
        icalcomponent_add_property(event.get(), icalproperty_new_uid(uid.constData()));
        icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event.get(), localTime(icalproperty_new_dtstart, *date, *start, zoneName));
        // An end not after the start (an earlier writer's) makes no span; the
        // event then lasts no time rather than running backwards.
        if (*end > *start)
            icalcomponent_add_property(event.get(), localTime(icalproperty_new_dtend, *date, *end, zoneName));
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
            // A null time makes libical write the trigger as a duration, and a duration of zero
            // fires at the event's start.
            icaltriggertype trigger{};
            trigger.time = icaltime_null_time();
            trigger.duration = icaldurationtype_null_duration();
            icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
            // iCalendar requires a description on a display alarm.
            icalcomponent_add_property(alarm, icalproperty_new_description(summary.constData()));
            icalcomponent_add_component(event.get(), alarm);
        }
        result.text += textOf(event.get());
        ++result.events;
    }
    // Closes the calendar that head() left open; without entries the text is just the head and
    // this line.
    result.text += "END:VCALENDAR\r\n";
    return result;
}
