// What Debian's own python3-icalendar makes of a calendar text (run with
// /usr/bin/python3, whatever python3 comes first on the PATH).
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class FeedVerdict {
public:
    // Runs the checker; a refusal or a failed run leaves "refused" set.
    explicit FeedVerdict(const QByteArray& calendarText);

    QString refused() const { return verdict_.value(QStringLiteral("refused")).toString(); }
    QJsonArray errors() const { return verdict_.value(QStringLiteral("errors")).toArray(); }
    QJsonArray lines() const { return verdict_.value(QStringLiteral("lines")).toArray(); }
    QJsonArray events() const { return verdict_.value(QStringLiteral("events")).toArray(); }
    QJsonArray zones() const { return verdict_.value(QStringLiteral("zones")).toArray(); }
    // The event of that UID; empty when there is none.
    QJsonObject event(const QString& uid) const;
    // One line for a failure message: refusal, complaints and long lines.
    std::string summary() const;

private:
    QJsonObject verdict_;
};
