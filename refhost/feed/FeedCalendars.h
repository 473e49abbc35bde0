// What the feed server remembers per staff member, shared by its workers: the
// tag last served, when that tag was first seen (Last-Modified and every
// DTSTAMP, as zg_rc keeps no change time), when the rows were last checked, and
// the calendar's text while it is among the most recently asked. Bounded in
// the number of staff members and in the bytes of text kept.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>

class FeedCalendars {
public:
    struct View {
        QByteArray tag;
        QDateTime seen;                         // UTC, to the second
        std::shared_ptr<const QByteArray> text; // null: to be made
        qsizetype length = -1;                  // of the text of this tag; -1 until made once
    };

    // A tag checked against the rows less than a second ago stands for them:
    // a request then costs no digest.
    std::optional<View> fresh(const QString& staff) const;
    // The rows were just found to carry this tag.
    View checked(const QString& staff, const QByteArray& tag);
    // The text made from the rows of this tag.
    View made(const QString& staff, const QByteArray& tag, const std::shared_ptr<const QByteArray>& text);

    static constexpr qsizetype keptBytes = 24 * 1024 * 1024;
    static constexpr qsizetype keptPeople = 10000;

private:
    struct Calendar {
        QByteArray tag;
        QDateTime seen;
        qint64 checkedAt = 0; // steady clock, milliseconds
        std::shared_ptr<const QByteArray> text;
        qsizetype length = -1;
        quint64 used = 0;
    };
    Calendar& remember(const QString& staff, const QByteArray& tag);
    void dropOldTexts(const Calendar& keep);
    static View viewOf(const Calendar& calendar);

    mutable std::mutex mutex_;
    QHash<QString, Calendar> calendars_;
    quint64 clock_ = 0;
};
