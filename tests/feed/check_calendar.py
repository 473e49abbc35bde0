#!/usr/bin/python3
"""Reads an iCalendar file with python3-icalendar, a parser of its own, and
prints as JSON what it found: each event's properties as the parser decodes
them (its texts unescaped from the parser's content lines, see unescape), the
parser's complaints, and every line longer than 75 octets or not valid UTF-8.
Exits 1 when the parser refuses the file."""
import json
import re
import sys

import icalendar
from icalendar.parser import Contentlines


def unescape(raw):
    """RFC 5545 TEXT in one pass. icalendar 4.0.3 unescapes with a chain of
    replacements, which reads an escaped backslash before "n" as a line break;
    the texts are taken from its own content lines and decoded here instead."""
    return re.sub(r"\\([\\;,nN])", lambda m: "\n" if m.group(1) in "nN" else m.group(1), raw)


def raw_value(line):
    """The value of a content line as it stands, still escaped: after the first
    colon outside double quotes (parts() unescapes it the same wrong way)."""
    quoted = False
    for i, c in enumerate(line):
        if c == '"':
            quoted = not quoted
        elif c == ":" and not quoted:
            return line[i + 1:]
    return ""


def event_texts(data):
    """SUMMARY and DESCRIPTION of each VEVENT (not of its alarms), in order."""
    texts, stack = [], []
    for line in Contentlines.from_ical(data.decode("utf-8")):
        if not line:
            continue
        name, _, value = line.parts()
        if name == "BEGIN":
            stack.append(value.upper())
            if value.upper() == "VEVENT":
                texts.append({})
        elif name == "END":
            stack.pop()
        elif stack and stack[-1] == "VEVENT" and name in ("SUMMARY", "DESCRIPTION"):
            texts[-1][name.lower()] = unescape(raw_value(line))
    return texts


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
    """The value in ISO form; "unread" where the parser kept none (icalendar
    4.0.3 drops a time in a zone on the first and last day of year 1 to 9999,
    as pytz cannot place it)."""
    if name not in component:
        return None
    try:
        return component.decoded(name).isoformat()
    except (AttributeError, OverflowError, ValueError):
        return "unread"


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    try:
        calendar = icalendar.Calendar.from_ical(data)
    except Exception as error:  # the verdict is the point
        print(json.dumps({"refused": str(error)}))
        return 1
    errors, events, zones = [], [], []
    texts = iter(event_texts(data))
    for component in calendar.walk():
        for error in getattr(component, "errors", []):
            errors.append("%s: %s" % (component.name, error))
        if component.name == "VTIMEZONE":
            zones.append(str(component.get("tzid")))
        if component.name != "VEVENT":
            continue
        start = component.get("dtstart")
        text = next(texts)
        events.append({
            "uid": str(component.get("uid")),
            "summary": text.get("summary", ""),
            "description": text.get("description"),
            "categories": component.get("categories").to_ical().decode("utf-8")
            if "categories" in component else None,
            "start": moment(component, "dtstart"),
            "end": moment(component, "dtend"),
            "duration": component.decoded("duration").total_seconds()
            if "duration" in component else None,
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
