#include "FeedService.h"

#include "FeedCalendar.h"
#include "FeedToken.h"
#include "FeedWorker.h"
#include "SqlRunner.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QTimeZone>
#include <cstdio>
#include <memory>

namespace {

void say(const QString& line) {
    const QByteArray text = (QStringLiteral("schedule-host: ") + line + QLatin1Char('\n')).toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}

QByteArray httpDate(const QDateTime& moment) {
    return QLocale::c()
        .toString(moment.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toLatin1();
}

// The three forms HTTP allows; an unreadable date is no condition at all.
QDateTime readHttpDate(const QByteArray& text) {
    const QString value = QString::fromLatin1(text).trimmed();
    for (const QString& form :
         {QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"), QStringLiteral("dddd, dd-MMM-yy hh:mm:ss 'GMT'"),
          QStringLiteral("ddd MMM d hh:mm:ss yyyy")}) {
        QDateTime moment = QLocale::c().toDateTime(value.simplified(), form);
        if (moment.isValid()) {
            moment.setTimeZone(QTimeZone::utc());
            return moment;
        }
    }
    return QDateTime();
}

QByteArray opaque(QByteArray tag) {
    tag = tag.trimmed();
    return tag.startsWith("W/") ? tag.mid(2) : tag;
}

// Weak comparison, as If-None-Match wants it (a tag sent back with or without
// its W/ matches alike).
bool matches(const QByteArray& ifNoneMatch, const QByteArray& etag) {
    for (const QByteArray& candidate : ifNoneMatch.split(',')) {
        if (candidate.trimmed() == "*" || opaque(candidate) == opaque(etag))
            return true;
    }
    return false;
}

QList<QPair<QByteArray, QByteArray>> validators(const FeedCalendars::View& calendar) {
    // Weak: the tag names the rows, and the stamps that go with it are this
    // server's (another server, or this one restarted, has seen it later).
    return {{"ETag", "W/\"" + calendar.tag + '"'},
            {"Last-Modified", httpDate(calendar.seen)},
            {"Cache-Control", "private, no-cache"}};
}

FeedAnswer bare(int status) {
    FeedAnswer answer;
    answer.status = status;
    return answer;
}

// The token of /feed/<token>.ics, matched on the raw path exactly: no
// percent-decoding, nothing before or after.
QByteArray tokenOf(const QByteArray& path) {
    static constexpr QByteArrayView head("/feed/");
    static constexpr QByteArrayView tail(".ics");
    if (!path.startsWith(head) || !path.endsWith(tail))
        return QByteArray();
    const QByteArray token = path.mid(head.size(), path.size() - head.size() - tail.size());
    return FeedToken::wellFormed(token) ? token : QByteArray();
}

} // namespace

FeedService::FeedService(const FeedSettings& settings) : settings_(settings) {}

FeedWorker& FeedService::worker() {
    // One connection per worker thread, closed when the thread ends; a worker
    // made for another service (one server after another in a process) is replaced.
    thread_local std::unique_ptr<FeedWorker> mine;
    thread_local const FeedService* owner = nullptr;
    if (!mine || owner != this) {
        mine = std::make_unique<FeedWorker>(settings_.database);
        owner = this;
    }
    return *mine;
}

FeedAnswer FeedService::unavailable(FeedWorker& worker) {
    availability_.failed(worker.failure());
    FeedAnswer answer = bare(503);
    answer.headers.emplaceBack("Retry-After", "30");
    return answer;
}

QByteArray FeedService::tagOf(const QString& staff, const FeedRows::Digest& digest) const {
    // The first line names how the calendar is made from the rows: a program
    // that makes it differently changes it, and so every tag.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QStringLiteral("feed 3\n%1\n%2\n%3\n%4\n")
                     .arg(settings_.database.database, settings_.timeZone, staff)
                     .arg(digest.rows)
                     .toUtf8() +
                 digest.sha256);
    return hash.result().toHex().left(32);
}

std::optional<FeedCalendars::View> FeedService::build(FeedWorker& worker, const QString& staff) {
    // The rows and their digest from one snapshot, so that the text served
    // under a tag is made from the rows of that tag even while someone writes.
    MYSQL* db = worker.connection();
    const refhost::SqlRunner sql(db, "feed");
    if (!sql.execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ") ||
        !sql.execute("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY"))
        return std::nullopt;
    const auto digest = FeedRows::digest(db, staff, worker.staffIndex());
    const auto entries = digest ? FeedRows::read(db, staff) : std::nullopt;
    const auto person = entries ? FeedRows::person(db, staff) : std::nullopt;
    if (!sql.execute("COMMIT") || !person)
        return std::nullopt;
    const QByteArray tag = tagOf(staff, *digest);
    const FeedCalendars::View known = calendars_.checked(staff, tag);
    FeedCalendarOptions options;
    options.database = settings_.database.database;
    options.name = person->name;
    options.timeZone = settings_.timeZone;
    options.stamp = known.seen;
    const FeedCalendar::Result made = FeedCalendar::build(*entries, options);
    if (made.skipped > 0)
        say(QStringLiteral("feed of %1: %2 entries left out (date or time does not read)")
                .arg(staff)
                .arg(made.skipped));
    return calendars_.made(staff, tag, std::make_shared<const QByteArray>(made.text));
}

FeedAnswer FeedService::answer(const FeedRequest& request) {
    if (request.method != "GET" && request.method != "HEAD") {
        FeedAnswer answer = bare(405);
        answer.headers.emplaceBack("Allow", "GET, HEAD");
        return answer;
    }
    // A calendar is only read: a body is refused before a byte of it is read.
    if (request.hasBody)
        return bare(413);
    const QByteArray token = tokenOf(request.path);
    if (token.isEmpty())
        return bare(404);
    if (availability_.resting()) {
        FeedAnswer answer = bare(503);
        answer.headers.emplaceBack("Retry-After", "30");
        return answer;
    }
    FeedWorker& worker = this->worker();
    MYSQL* db = worker.connection();
    const std::optional<QString> staff = db ? FeedToken::owner(db, token) : std::nullopt;
    if (!staff)
        return unavailable(worker);
    if (staff->isEmpty()) {
        availability_.answered();
        return bare(404);
    }
    std::optional<FeedCalendars::View> calendar = calendars_.fresh(*staff);
    if (!calendar) {
        const std::optional<FeedRows::Digest> digest = FeedRows::digest(db, *staff, worker.staffIndex());
        if (!digest)
            return unavailable(worker);
        calendar = calendars_.checked(*staff, tagOf(*staff, *digest));
    }
    availability_.answered();

    const QByteArray etag = "W/\"" + calendar->tag + '"';
    // If-None-Match decides when sent; If-Modified-Since only without it.
    bool unchanged = !request.ifNoneMatch.isEmpty()
                         ? matches(request.ifNoneMatch, etag)
                         : !request.ifModifiedSince.isEmpty() &&
                               readHttpDate(request.ifModifiedSince).isValid() &&
                               readHttpDate(request.ifModifiedSince) >= calendar->seen;
    // A 304 names the length of the calendar it stands for: made once when
    // this server has not made it under this tag yet.
    if (!calendar->text && (!unchanged || calendar->length < 0)) {
        const QByteArray asked = calendar->tag;
        calendar = build(worker, *staff);
        if (!calendar)
            return unavailable(worker);
        // Rows written meanwhile: the client's copy is no longer current.
        unchanged = unchanged && calendar->tag == asked;
    }
    FeedAnswer answer;
    answer.headers = validators(*calendar);
    if (unchanged) {
        answer.status = 304;
        answer.headers.emplaceBack("Content-Length", QByteArray::number(calendar->length));
        return answer;
    }
    answer.status = 200;
    answer.headers.emplaceBack("Content-Type", "text/calendar; charset=utf-8");
    answer.body = calendar->text;
    return answer;
}
