// Reads the stored date and time texts of an entry for the feed. Anything that
// is not a real calendar day or time of day reads as nothing, so the entry is
// left out rather than placed on a guessed day.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

class FeedDateReader {
public:
    // "2026年5月20日" (blanks around the parts allowed), years 1 to 9999.
    static std::optional<QDate> date(const QString& text);
    // "08:30" or "8:30", optionally with seconds; hours 0 to 23.
    static std::optional<QTime> time(const QString& text);
    // "24:00" (or "24:00:00"): an end at the close of the day, which QTime cannot hold.
    static bool endOfDay(const QString& text);
};
