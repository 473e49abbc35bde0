#include "FeedServer.h"

#include "FeedCalendar.h"
#include "FeedRows.h"
#include "FeedToken.h"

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

QByteArray httpDate(const QDateTime& moment) {
    return QLocale::c()
        .toString(moment.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toLatin1();
}

QByteArray opaque(QByteArray tag) {
    tag = tag.trimmed();
    return tag.startsWith("W/") ? tag.mid(2) : tag;
}

// Weak comparison, as If-None-Match wants it (a W/ tag of an earlier answer
// matches too).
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
    if (lastAttempt_.isValid() && lastAttempt_.msecsTo(now) < 1000)
        return nullptr;
    connection_ = refhost::openConnection(settings_.database);
    QString error;
    if (connection_ && !FeedRows::ensureSchema(connection_, &error)) {
        say(error);
        dropConnection();
    }
    lastAttempt_ = connection_ ? QDateTime() : now;
    return connection_;
}

void FeedServer::dropConnection() {
    refhost::closeConnection(connection_);
    connection_ = nullptr;
}

FeedServer::Answer FeedServer::unavailable() {
    dropConnection(); // the next request connects anew
    if (!unavailable_)
        say(QStringLiteral("the database does not answer; the feed answers 503 until it does"));
    unavailable_ = true;
    Answer answer = bare(503);
    answer.headers.emplaceBack("Retry-After", "30");
    return answer;
}

QByteArray FeedServer::calendarText(Calendar& calendar, const QString& staff, const QDateTime& changed) {
    if (!calendar.text.isEmpty())
        return calendar.text;
    const auto entries = FeedRows::read(connection_, staff);
    if (!entries)
        return QByteArray();
    FeedCalendarOptions options;
    options.database = settings_.database.database;
    options.name = QStringLiteral("日程 %1").arg(staff);
    options.timeZone = settings_.timeZone;
    options.stamp = changed;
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
        kept += other->text.size();
        if (other != &calendar && kept > keptBytes)
            other->text.clear();
    }
    return made.text;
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
    if (!staff)
        return unavailable();
    if (staff->isEmpty())
        return bare(404);
    const std::optional<FeedRows::Version> version = FeedRows::version(db, *staff);
    if (!version)
        return unavailable();
    if (unavailable_)
        say(QStringLiteral("the database answers again"));
    unavailable_ = false;

    // The calendar is made from the rows of this version, the settings and the
    // version's time as every event's stamp: the same tag, the same bytes.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData((settings_.database.database + QLatin1Char('\n') + settings_.timeZone + QLatin1Char('\n') +
                  *staff + QLatin1Char('\n') + QString::number(version->number) + QLatin1Char('\n') +
                  QString::number(version->changed.toSecsSinceEpoch()))
                     .toUtf8());
    const QByteArray tag = hash.result().toHex().left(32);
    Calendar& calendar = calendars_[*staff];
    if (calendar.tag != tag) {
        calendar.tag = tag;
        calendar.text.clear();
    }
    calendar.used = ++clock_;
    const QByteArray etag = '"' + tag + '"';

    Answer answer;
    answer.headers = {{"ETag", etag},
                      {"Last-Modified", httpDate(version->changed)},
                      {"Cache-Control", "private, no-cache"}};
    if (!ifNoneMatch.isEmpty() && matches(ifNoneMatch, etag)) {
        answer.status = 304;
        return answer;
    }
    const QByteArray text = calendarText(calendar, *staff, version->changed);
    if (text.isEmpty())
        return unavailable();
    answer.status = 200;
    answer.headers.emplaceBack("Content-Type", "text/calendar; charset=utf-8");
    answer.length = text.size();
    if (method == "GET")
        answer.body = text;
    return answer;
}

bool FeedServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    QByteArray ifNoneMatch;
    for (const auto& [name, value] : request.headers())
        if (name.compare("If-None-Match", Qt::CaseInsensitive) == 0)
            ifNoneMatch += (ifNoneMatch.isEmpty() ? "" : ", ") + value;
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
    return true;
}

void FeedServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
