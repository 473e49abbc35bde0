/*
 * Answers feed requests from the database, with one calendar per staff member held in memory.
 * handleRequest() translates between Qt's HTTP types and answer(), which resolves the token to its
 * owner, digests the owner's rows and derives a tag from them. A matching tag ends in 304;
 * otherwise the held text is sent, or build() makes it first. A database failure on this path goes
 * through unavailable(), which drops the shared connection. The connection, the calendars and the
 * clock have no lock, so all calls must stay on one thread.
 */
#include "FeedServer.h"

#include "FeedCalendar.h"
#include "FeedToken.h"
#include "SqlRunner.h"

#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QLocale>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>

namespace {

// Texts of the most recently asked calendars stay in memory up to this many
// bytes together (the one just made always); the others are made again when asked.
constexpr qsizetype keptBytes = 24 * 1024 * 1024;

void say(const QString& line) {
    const QByteArray text = (QStringLiteral("schedule-host: ") + line + QLatin1Char('\n')).toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}

// The C locale keeps day and month names English whatever the host's language, as HTTP dates
// require.
QByteArray httpDate(const QDateTime& moment) {
    return QLocale::c()
        .toString(moment.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toLatin1();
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

FeedServer::Answer bare(int status) {
    FeedServer::Answer answer;
    answer.status = status;
    return answer;
}

} // namespace

FeedServer::FeedServer(const Settings& settings, QObject* parent)
    : QAbstractHttpServer(parent), settings_(settings) {}

FeedServer::~FeedServer() {
    dropConnection();
}

MYSQL* FeedServer::connection() {
    if (connection_)
        return connection_;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Soon after a failed attempt, requests get nullptr at once instead of each waiting for the
    // connection's timeout.
    if (lastAttempt_.isValid() && lastAttempt_.msecsTo(now) < 1000)
        return nullptr;
    connection_ = refhost::openConnection(settings_.database);
    QString error;
    if (connection_ && !FeedRows::ensureSchema(connection_, &error)) {
        say(error);
        dropConnection();
    }
    // Looked up anew for each connection, since digest() forces this index by name and the name
    // has to exist in the database connected to.
    if (connection_)
        staffIndex_ = FeedRows::staffIndex(connection_);
    lastAttempt_ = connection_ ? QDateTime() : now;
    return connection_;
}

void FeedServer::dropConnection() {
    refhost::closeConnection(connection_);
    connection_ = nullptr;
}

// A MYSQL pointer taken from connection() is dead after this call. The flag keeps an outage to one
// log line; answer() clears it once a digest succeeds.
FeedServer::Answer FeedServer::unavailable() {
    dropConnection(); // the next request connects anew
    if (!unavailable_)
        say(QStringLiteral("the database does not answer; the feed answers 503 until it does"));
    unavailable_ = true;
    Answer answer = bare(503);
    answer.headers.emplaceBack("Retry-After", "30");
    return answer;
}

QByteArray FeedServer::tagOf(const QString& staff, const FeedRows::Digest& digest) const {
    // The first line names how the calendar is made from the rows: a program
    // that makes it differently changes it, and so every tag.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QStringLiteral("feed 2\n%1\n%2\n%3\n%4\n")
                     .arg(settings_.database.database, settings_.timeZone, staff)
                     .arg(digest.rows)
                     .toUtf8() +
                 digest.sha256);
    return hash.result().toHex().left(32);
}

// A new tag empties the text, so a text that is not empty belongs to the current tag. An unchanged
// tag keeps both its text and its first-seen moment.
void FeedServer::remember(Calendar& calendar, const QByteArray& tag) {
    if (calendar.tag == tag)
        return;
    calendar.tag = tag;
    calendar.seen = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    calendar.text.clear();
}

bool FeedServer::build(Calendar& calendar, const QString& staff) {
    // The rows and their digest from one snapshot, so that the text served
    // under a tag is made from the rows of that tag even while someone writes.
    const refhost::SqlRunner sql(connection_, "feed");
    // The isolation level applies to the next transaction only, and the snapshot is consistent
    // only under REPEATABLE READ.
    if (!sql.execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ") ||
        !sql.execute("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY"))
        return false;
    const auto digest = FeedRows::digest(connection_, staff, staffIndex_);
    const auto entries = digest ? FeedRows::read(connection_, staff) : std::nullopt;
    // COMMIT is sent even when a read failed, to close the transaction; on false the caller drops
    // the connection.
    if (!sql.execute("COMMIT") || !entries)
        return false;
    // The rows may have changed since answer() took its digest, so the tag is taken again from the
    // snapshot's.
    remember(calendar, tagOf(staff, *digest));
    FeedCalendarOptions options;
    options.database = settings_.database.database;
    options.name = QStringLiteral("日程 %1").arg(staff);
    options.timeZone = settings_.timeZone;
    options.stamp = calendar.seen;
    const FeedCalendar::Result made = FeedCalendar::build(*entries, options);
    if (made.skipped > 0)
        say(QStringLiteral("feed of %1: %2 entries left out (date or time does not read)")
                .arg(staff)
                .arg(made.skipped));
    calendar.text = made.text;
    // Only the most recent texts stay; the others are made again when asked.
    QList<Calendar*> holding;
    for (Calendar& other : calendars_)
        if (!other.text.isEmpty())
            holding.append(&other);
    std::sort(holding.begin(), holding.end(),
              [](const Calendar* a, const Calendar* b) { return a->used > b->used; });
    qsizetype kept = 0;
    for (Calendar* other : holding) {
        // Dropped texts still count, so once the sum passes the limit every older one goes too:
        // sizes of 10, 10, 8 and 1 MiB, newest first, add up to 10, 20, 28 and 29, and the last
        // two are cleared.
        kept += other->text.size();
        if (other != &calendar && kept > keptBytes)
            other->text.clear();
    }
    return true;
}

FeedServer::Answer FeedServer::answer(const QByteArray& method, const QString& path,
                                      const QByteArray& ifNoneMatch) {
    if (method != "GET" && method != "HEAD") {
        Answer answer = bare(405);
        answer.headers.emplaceBack("Allow", "GET, HEAD");
        return answer;
    }
    static const QRegularExpression feedPath(QStringLiteral("^/feed/([A-Za-z0-9_-]+)\\.ics$"));
    const auto match = feedPath.match(path);
    if (!match.hasMatch() || !FeedToken::wellFormed(match.captured(1).toLatin1()))
        return bare(404);

    MYSQL* db = connection();
    const std::optional<QString> staff =
        db ? FeedToken::owner(db, match.captured(1).toLatin1()) : std::nullopt;
    // nullopt stands for a database failure and becomes 503; an empty name means nobody owns the
    // token and becomes 404.
    if (!staff)
        return unavailable();
    if (staff->isEmpty())
        return bare(404);
    const std::optional<FeedRows::Digest> digest = FeedRows::digest(db, *staff, staffIndex_);
    if (!digest)
        return unavailable();
    if (unavailable_)
        say(QStringLiteral("the database answers again"));
    unavailable_ = false;

    // The first request creates the entry with an empty tag, which remember() then replaces. The
    // reference holds because nothing more is inserted into the hash before answer() returns.
    Calendar& calendar = calendars_[*staff];
    remember(calendar, tagOf(*staff, *digest));
    calendar.used = ++clock_;
    // Weak: the tag names the rows, and the stamps that go with it are this
    // server's (another server, or this one restarted, has seen it later).
    auto etag = [&calendar] { return "W/\"" + calendar.tag + '"'; };
    // On the 200 path this must run after build(), which may change the tag and its first-seen
    // moment.
    auto validators = [&] {
        return QList<QPair<QByteArray, QByteArray>>{{"ETag", etag()},
                                                    {"Last-Modified", httpDate(calendar.seen)},
                                                    {"Cache-Control", "private, no-cache"}};
    };
    Answer answer;
    // Decided before the text is looked at, so an unchanged calendar costs the token and digest
    // queries but is not built.
    if (!ifNoneMatch.isEmpty() && matches(ifNoneMatch, etag())) {
        answer.status = 304;
        answer.headers = validators();
        return answer;
    }
    if (calendar.text.isEmpty() && !build(calendar, *staff))
        return unavailable();
    answer.status = 200;
    answer.headers = validators();
    answer.headers.emplaceBack("Content-Type", "text/calendar; charset=utf-8");
    answer.length = calendar.text.size();
    if (method == "GET")
        answer.body = calendar.text;
    return answer;
}

bool FeedServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    QByteArray ifNoneMatch;
    for (const auto& [name, value] : request.headers())
        if (name.compare("If-None-Match", Qt::CaseInsensitive) == 0)
            ifNoneMatch += (ifNoneMatch.isEmpty() ? "" : ", ") + value;
    // The enum key Get becomes GET, the form answer() compares; a method without a key gives an
    // empty text and so 405.
    const QByteArray method = QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(
                                             static_cast<int>(request.method())))
                                  .toUpper();
    const Answer answer = this->answer(method, request.url().path(), ifNoneMatch);

    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
    for (const auto& [name, value] : answer.headers)
        responder.writeHeader(name, value);
    // A 304 names no length; HEAD names the one GET would send.
    if (answer.status != 304)
        responder.writeHeader("Content-Length", QByteArray::number(answer.length));
    responder.writeBody(answer.body);
    // True for 404 and 503 as well: they are complete answers, and false would have Qt call
    // missingHandler().
    return true;
}

void FeedServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
