#!/usr/bin/python3
"""Reads an iCalendar file with python3-icalendar, a parser of its own, and
prints as JSON what it found: each event's properties as the parser decodes
them, the parser's complaints, and every line longer than 75 octets or not
valid UTF-8. Exits 1 when the parser refuses the file."""
import json
import sys

import icalendar


def lines_wrong(data):
    wrong = []
    if not data.endswith(b"\r\n"):
        wrong.append("no CR LF at the end")
    for number, line in enumerate(data.split(b"\r\n")[:-1], 1):
        if b"\n" in line or b"\r" in line:
            wrong.append("line %d: a bare line break" % number)
        if len(line) > 75:
            wrong.append("line %d: %d octets" % (number, len(line)))
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            wrong.append("line %d: not UTF-8 on its own (a character split by folding)" % number)
    return wrong


def moment(component, name):
    if name not in component:
        return None
    value = component.decoded(name)
    return value.isoformat()


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    try:
        calendar = icalendar.Calendar.from_ical(data)
    except Exception as error:  # the verdict is the point
        print(json.dumps({"refused": str(error)}))
        return 1
    errors, events, zones = [], [], []
    for component in calendar.walk():
        for error in getattr(component, "errors", []):
            errors.append("%s: %s" % (component.name, error))
        if component.name == "VTIMEZONE":
            zones.append(str(component.get("tzid")))
        if component.name != "VEVENT":
            continue
        start = component.get("dtstart")
        events.append({
            "uid": str(component.get("uid")),
            "summary": str(component.get("summary", "")),
            "description": str(component["description"]) if "description" in component else None,
            "categories": component.get("categories").to_ical().decode("utf-8")
            if "categories" in component else None,
            "start": moment(component, "dtstart"),
            "end": moment(component, "dtend"),
            "tzid": start.params.get("TZID") if start is not None else None,
            "alarms": [{"action": str(a.get("action")), "trigger": str(a.decoded("trigger")),
                        "description": str(a.get("description"))}
                       for a in component.subcomponents if a.name == "VALARM"],
        })
    print(json.dumps({"errors": errors, "lines": lines_wrong(data), "events": events,
                      "zones": zones, "name": str(calendar.get("x-wr-calname", ""))},
                     ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
