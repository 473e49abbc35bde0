/*
 * Carries out the launcher's feed commands: serving feeds over HTTP, issuing or revoking a token,
 * and writing one calendar to a file or stdout. run() checks the time zone and picks one of them;
 * its result reads as an exit status, 2 for an unusable argument, 1 for a failure at work and 0
 * for success. The database is reached with the timeout set in the constructor. Results go to
 * stdout and complaints to stderr, so the output can be piped.
 */
#include "FeedCommands.h"

#include "FeedCalendar.h"
#include "FeedRows.h"
#include "FeedServer.h"
#include "FeedToken.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QSaveFile>
#include <cstdio>

namespace {

// Only stderr lines carry the program's name; a line for stdout, such as a feed URL, goes out
// bare.
void say(const QString& line, FILE* to = stderr) {
    const QByteArray text = (to == stderr ? QStringLiteral("schedule-host: ") + line : line).toUtf8() + '\n';
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), to);
    std::fflush(to);
}

// A server that stops answering holds a request no longer than this, per step.
constexpr int databaseTimeoutSeconds = 5;

} // namespace

FeedCommands::FeedCommands(const LauncherOptions& options, const refhost::ConnectionParams& database)
    : options_(options), database_(database) {
    // Set on the member copy, which the connections opened here and the FeedServer settings are
    // made from.
    database_.timeoutSeconds = databaseTimeoutSeconds;
}

int FeedCommands::run() {
    // Checked before the command is looked at, so a bad zone stops the token command as well; an
    // empty one passes and means floating times.
    if (!options_.timeZone.isEmpty() && !FeedCalendar::knownTimeZone(options_.timeZone)) {
        say(QStringLiteral("unknown time zone \"%1\" (an IANA name such as Asia/Shanghai)")
                .arg(options_.timeZone));
        return 2;
    }
    switch (options_.command) {
    case LauncherOptions::Command::Feed:
        return serve();
    case LauncherOptions::Command::FeedToken:
        return token();
    default:
        return exportCalendar();
    }
}

int FeedCommands::serve() {
    // The last colon parts address and port because IPv6 addresses hold colons too: [::1]:8088
    // gives [::1] and 8088, and the brackets then come off.
    const qsizetype colon = options_.listen.lastIndexOf(QLatin1Char(':'));
    QString host = options_.listen.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool portOk = false;
    const int port = options_.listen.mid(colon + 1).toInt(&portOk);
    // QHostAddress parses numeric addresses and looks no names up, so localhost is mapped by hand.
    const QHostAddress address =
        host == QLatin1String("localhost") ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(host);
    // Port 0 is allowed and lets the system pick one, which is why the message below shows bound
    // and not port.
    if (colon < 0 || !portOk || port < 0 || port > 65535 || address.isNull()) {
        say(QStringLiteral("--listen needs ADDRESS:PORT, e.g. 127.0.0.1:8088 or [::1]:8088"));
        return 2;
    }
    FeedServer server({database_, options_.timeZone});
    const quint16 bound = server.listen(address, static_cast<quint16>(port));
    if (bound == 0) {
        say(QStringLiteral("cannot listen on %1").arg(options_.listen));
        return 1;
    }
    // A database away at the start is no reason not to serve: the feed answers
    // 503 until it is back.
    if (MYSQL* probe = refhost::openConnection(database_))
        refhost::closeConnection(probe);
    const QString shown = address.protocol() == QAbstractSocket::IPv6Protocol
                              ? QStringLiteral("[%1]").arg(address.toString())
                              : address.toString();
    say(QStringLiteral("serving calendar feeds on http://%1:%2/feed/<token>.ics; stop with Ctrl+C")
            .arg(shown)
            .arg(bound),
        stdout);
    return QCoreApplication::exec();
}

int FeedCommands::token() {
    MYSQL* connection = refhost::openConnection(database_);
    if (!connection)
        return 1;
    QString error;
    int status = 0;
    if (options_.revoke) {
        bool existed = false;
        if (!FeedToken::revoke(connection, options_.staff, &existed, &error)) {
            say(error);
            status = 1;
        } else {
            // Revoking a token that does not exist is no failure; the status stays 0.
            say(existed ? QStringLiteral("the feed token of %1 is revoked").arg(options_.staff)
                        : QStringLiteral("%1 has no feed token").arg(options_.staff),
                stdout);
        }
    } else if (const auto token = FeedToken::issue(connection, options_.staff, &error)) {
        QString base = options_.baseUrl;
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        // Shown once: only its digest is kept, so it cannot be shown again.
        say(base + QStringLiteral("/feed/") + QString::fromLatin1(*token) + QStringLiteral(".ics"), stdout);
    } else {
        say(error);
        status = 1;
    }
    refhost::closeConnection(connection);
    return status;
}

int FeedCommands::exportCalendar() {
    MYSQL* connection = refhost::openConnection(database_);
    if (!connection)
        return 1;
    QString error;
    // Reported but not fatal: read() queries zg_rc alone.
    if (!FeedRows::ensureSchema(connection, &error))
        say(error);
    const auto entries = FeedRows::read(connection, options_.staff);
    // The entries are copies, so the connection can go before the calendar is built.
    refhost::closeConnection(connection);
    if (!entries)
        return 1;
    FeedCalendarOptions calendarOptions;
    calendarOptions.database = database_.database;
    calendarOptions.name = QStringLiteral("日程 %1").arg(options_.staff);
    calendarOptions.timeZone = options_.timeZone;
    // zg_rc keeps no change time: the export is stamped when it is made.
    calendarOptions.stamp = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    const FeedCalendar::Result calendar = FeedCalendar::build(*entries, calendarOptions);
    if (calendar.skipped > 0)
        say(QStringLiteral("%1 entries left out (date or time does not read)").arg(calendar.skipped));
    if (options_.outFile.isEmpty()) {
        std::fwrite(calendar.text.constData(), 1, static_cast<size_t>(calendar.text.size()), stdout);
        // stdout may be buffered, so a write error can show only at the flush, which decides the
        // status.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed export
    // leaves an earlier file as it was.
    QSaveFile file(options_.outFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(calendar.text) != calendar.text.size() ||
        !file.commit()) {
        say(QStringLiteral("cannot write %1: %2").arg(options_.outFile, file.errorString()));
        return 1;
    }
    say(QStringLiteral("%1 events written to %2").arg(calendar.events).arg(options_.outFile), stdout);
    return 0;
}
