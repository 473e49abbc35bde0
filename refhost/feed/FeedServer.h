// The read-only HTTP side of the feed: GET and HEAD of /feed/<token>.ics, the
// token owner's calendar with validators, 404 for everything unknown and 503
// while the database does not answer. Requests are served one after another on
// the event loop; each database call is bounded by the connection's timeouts.
#pragma once

#include "FeedRows.h"
#include "HostCore.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>

class QHttpServerRequest;

class FeedServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    struct Settings {
        refhost::ConnectionParams database; // its name is the second half of each UID
        QString timeZone;                   // empty = floating local times
    };

    explicit FeedServer(const Settings& settings, QObject* parent = nullptr);
    ~FeedServer() override;

    // What the server answers to a request, before it goes on the wire.
    struct Answer {
        int status = 404;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body; // empty for HEAD; Content-Length still gives its size
        qsizetype length = 0;
    };
    Answer answer(const QByteArray& method, const QString& path, const QByteArray& ifNoneMatch);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    // What the server remembers of one staff member: the tag last served, when
    // that tag was first seen (Last-Modified and every DTSTAMP, as zg_rc keeps
    // no change time), and the calendar's text while it is among the most
    // recently asked.
    struct Calendar {
        QByteArray tag;
        QDateTime seen; // UTC, to the second
        QByteArray text;
        quint64 used = 0;
    };

    MYSQL* connection();
    void dropConnection();
    Answer unavailable();
    // The tag of these rows as this server shows them (database, zone, staff).
    QByteArray tagOf(const QString& staff, const FeedRows::Digest& digest) const;
    // Takes the tag, and the moment it is first seen when it is a new one.
    static void remember(Calendar& calendar, const QByteArray& tag);
    // Makes the text from the rows; false when they could not be read.
    bool build(Calendar& calendar, const QString& staff);

    Settings settings_;
    MYSQL* connection_ = nullptr;
    QString staffIndex_;    // of the database connected to
    QDateTime lastAttempt_; // of a connection that failed; none again for a second
    bool unavailable_ = false;
    QHash<QString, Calendar> calendars_;
    quint64 clock_ = 0;
};
