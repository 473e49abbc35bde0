#!/usr/bin/python3
"""Reads an iCalendar file with python3-vobject, a parser of its own, and prints
as JSON each event's UID, start, end and duration as it reads them (times
without their zone, and the zone's offset apart). Exits 1 when it refuses the file."""
import json
import sys

import vobject


def moment(event, name):
    if not hasattr(event, name):
        return None
    value = getattr(event, name).value
    offset = value.utcoffset() if hasattr(value, "utcoffset") else None
    text = value.replace(tzinfo=None).isoformat() if hasattr(value, "tzinfo") else value.isoformat()
    if offset is not None:
        text += "%+03d:%02d" % divmod(int(offset.total_seconds()) // 60, 60)
    return text


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        data = f.read()
    try:
        calendars = list(vobject.readComponents(data))
        events = []
        for calendar in calendars:
            for event in calendar.vevent_list if hasattr(calendar, "vevent_list") else []:
                duration = event.duration.value.total_seconds() if hasattr(event, "duration") else None
                events.append({"uid": event.uid.value, "start": moment(event, "dtstart"),
                               "end": moment(event, "dtend"), "duration": duration})
    except Exception as error:  # the verdict is the point
        print(json.dumps({"refused": "%s: %s" % (type(error).__name__, error)}))
        return 1
    print(json.dumps({"events": events}, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
