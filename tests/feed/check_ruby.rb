#!/usr/bin/ruby
# Reads an iCalendar file with ruby-icalendar, a parser of its own, and prints
# as JSON each event's UID, start, end and duration as it reads them (times in
# ISO form, with the zone's offset when they have a zone). Exits 1 when it
# refuses the file.
require "stringio"
require "icalendar"
require "json"

def moment(value)
  return nil if value.nil?
  text = value.strftime("%Y-%m-%dT%H:%M:%S")
  zoned = value.respond_to?(:ical_params) && value.ical_params["tzid"]
  utc = value.respond_to?(:utc?) && value.utc?
  text += value.strftime("%:z") if zoned || utc
  text
end

begin
  calendars = Icalendar::Parser.new(File.read(ARGV[0], encoding: "UTF-8"), true).parse
  raise "no calendar" if calendars.empty?
  events = calendars.flat_map(&:events).map do |event|
    duration = event.duration
    seconds = duration && (duration.weeks * 604_800 + duration.days * 86_400 + duration.hours * 3600 +
                           duration.minutes * 60 + duration.seconds)
    { uid: event.uid.to_s, start: moment(event.dtstart), end: moment(event.dtend), duration: seconds }
  end
  puts JSON.generate({ events: events })
rescue StandardError => e
  puts JSON.generate({ refused: "#{e.class}: #{e.message}" })
  exit 1
end
