// What one of three independent parsers of Debian's makes of a calendar text:
// python3-icalendar (every field), python3-vobject and ruby-icalendar (each
// event's UID, start, end and duration). Run with /usr/bin/python3 and
// /usr/bin/ruby, whatever comes first on the PATH.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class FeedVerdict {
public:
    enum class Parser { Icalendar, Vobject, RubyIcalendar };
    static constexpr Parser parsers[] = {Parser::Icalendar, Parser::Vobject, Parser::RubyIcalendar};
    static const char* nameOf(Parser parser);

    // Runs the checker; a refusal or a failed run leaves "refused" set.
    explicit FeedVerdict(const QByteArray& calendarText, Parser parser = Parser::Icalendar);

    QString refused() const { return verdict_.value(QStringLiteral("refused")).toString(); }
    QJsonArray errors() const { return verdict_.value(QStringLiteral("errors")).toArray(); }
    QJsonArray lines() const { return verdict_.value(QStringLiteral("lines")).toArray(); }
    QJsonArray events() const { return verdict_.value(QStringLiteral("events")).toArray(); }
    // X-WR-CALNAME (python3-icalendar only).
    QString name() const { return verdict_.value(QStringLiteral("name")).toString(); }
    QJsonArray zones() const { return verdict_.value(QStringLiteral("zones")).toArray(); }
    // The event of that UID; empty when there is none.
    QJsonObject event(const QString& uid) const;
    // One line for a failure message: refusal, complaints and long lines.
    std::string summary() const;

private:
    QJsonObject verdict_;
};
