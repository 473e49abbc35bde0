/*
 * Carries out the launcher's feed commands and answers with an exit status: 2 for an argument that
 * cannot be used, 1 for a failure while working. run() checks time zone and staff number before a
 * connection is opened. serve() then checks the tables, fills FeedSettings and stays in the event
 * loop, while token() and exportCalendar() each open a connection, look the person up and close it
 * again. Problems go to stderr and results to stdout, so a URL or a calendar can be piped on.
 */
#include "FeedCommands.h"

#include "FeedCalendar.h"
#include "FeedRows.h"
#include "FeedServer.h"
#include "FeedToken.h"
#include "SqlRunner.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <thread>

namespace {

void say(const QString& line, FILE* to = stderr) {
    const QByteArray text = (to == stderr ? QStringLiteral("schedule-host: ") + line : line).toUtf8() + '\n';
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), to);
    // stdout is buffered in blocks when it is a pipe; without the flush, the line serve() prints
    // would wait there while the event loop runs.
    std::fflush(to);
}

// The width of every staff column of the host's tables.
constexpr qsizetype staffColumnWidth = 20;
// Bounds the default only; serve() takes a worker count given in the options as it is.
constexpr int mostWorkers = 16;

// Why a staff number cannot be one, or empty when it can: the columns compare
// without trailing spaces, so "1001 " would stand for 1001.
QString staffProblem(const QString& staff) {
    // Has to come first: front() and back() below need a string that is not empty.
    if (staff.isEmpty())
        return QStringLiteral("--staff needs a staff number");
    if (staff.front().isSpace() || staff.back().isSpace())
        return QStringLiteral("--staff \"%1\" has spaces at an end").arg(staff);
    if (std::any_of(staff.begin(), staff.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return QStringLiteral("--staff holds a control character");
    if (staff.size() > staffColumnWidth)
        return QStringLiteral("--staff takes at most %1 characters").arg(staffColumnWidth);
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.encode(staff);
    // hasError() reports characters that have no code; decoding again and comparing also catches
    // any that were turned into something else.
    if (gbk.hasError() || QString(QStringDecoder("GBK").decode(bytes)) != staff)
        return QStringLiteral("--staff \"%1\" has characters the database cannot hold (code page 936)")
            .arg(staff);
    return QString();
}

// An IANA zone of the system's zone data, by the name it goes by there; the
// posix/ and right/ copies name the same zones otherwise or with leap seconds.
bool systemZone(const QString& name) {
    // The pattern allows no dot and no leading slash, so the name cannot lead out of the zoneinfo
    // folder: "Asia/Shanghai" fits, "../x" does not.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_+-]+(/[A-Za-z0-9_+-]+)*$"));
    if (!form.match(name).hasMatch() || name.startsWith(QLatin1String("posix/")) ||
        name.startsWith(QLatin1String("right/")))
        return false;
    QFile file(QStringLiteral("/usr/share/zoneinfo/") + name);
    // Compiled zone files begin with these four bytes. A folder such as "Asia" fits the pattern
    // but does not open as a file, and a text table lying among the zones fails the comparison.
    return file.open(QIODevice::ReadOnly) && file.read(4) == "TZif";
}

int defaultWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency() answers 0 when it cannot tell, which gives 4 workers; 2 cores give 2,
    // and 64 are cut to 16.
    return std::clamp(cores == 0 ? 4 : static_cast<int>(cores), 1, mostWorkers);
}

} // namespace

FeedCommands::FeedCommands(const LauncherOptions& options, const refhost::ConnectionParams& database)
    : options_(options), database_(database) {
    // Changes this object's copy, so the caller's parameters keep their own timeout. options_ is a
    // reference, though: the LauncherOptions must outlive this object.
    database_.timeoutSeconds = options.databaseTimeoutSeconds;
}

int FeedCommands::run() {
    // An empty zone passes and means floating times. A name must be known both to the system's
    // zone files and to FeedCalendar, which writes the times.
    if (!options_.timeZone.isEmpty() &&
        (!systemZone(options_.timeZone) || !FeedCalendar::knownTimeZone(options_.timeZone))) {
        say(QStringLiteral("unknown time zone \"%1\" (an IANA name such as Asia/Shanghai or UTC)")
                .arg(options_.timeZone));
        return 2;
    }
    // Serving takes its staff member from each request's token, so only the other two commands
    // need one here.
    if (options_.command != LauncherOptions::Command::Feed) {
        if (const QString problem = staffProblem(options_.staff); !problem.isEmpty()) {
            say(problem);
            return 2;
        }
    }
    switch (options_.command) {
    case LauncherOptions::Command::Feed:
        return serve();
    case LauncherOptions::Command::FeedToken:
        return token();
    // Launcher::run() passes on three commands, so what is left here is ExportIcs.
    default:
        return exportCalendar();
    }
}

std::optional<QHostAddress> FeedCommands::listenAddress(const QString& host) {
    // Every address only when written so, and said.
    if (host == QLatin1String("0") || host == QLatin1String("0.0.0.0") || host == QLatin1String("[::]")) {
        say(QStringLiteral("listening on every address of this machine (%1): put it behind a proxy with TLS")
                .arg(host));
        return host == QLatin1String("[::]") ? QHostAddress(QHostAddress::AnyIPv6)
                                             : QHostAddress(QHostAddress::AnyIPv4);
    }
    if (host == QLatin1String("localhost"))
        return QHostAddress(QHostAddress::LocalHost);
    static const QRegularExpression dotted(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3}){3}$"));
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) {
        const QHostAddress address(host.mid(1, host.size() - 2));
        if (address.protocol() == QAbstractSocket::IPv6Protocol && !address.isNull())
            return address;
    } else if (dotted.match(host).hasMatch()) {
        const QHostAddress address(host);
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isNull())
            return address;
    }
    return std::nullopt;
}

bool FeedCommands::databaseReadable() {
    MYSQL* connection = refhost::openConnection(database_);
    if (!connection) {
        // The server answers without the database: it was never made here.
        refhost::ConnectionParams server = database_;
        // A second try without a database name tells the two causes apart. If it succeeds, the
        // server is up and the database itself is the trouble, which waiting would not mend, so
        // the start is refused. If it fails too, the server is away and may come back, so the feed
        // starts.
        server.database.clear();
        MYSQL* bare = refhost::openConnection(server);
        if (!bare) {
            say(QStringLiteral(
                "the database server does not answer; serving anyway, with 503 until it does"));
            return true;
        }
        refhost::closeConnection(bare);
        say(QStringLiteral(
                "database %1 cannot be opened; create it with: schedule-host --database %1 init-db")
                .arg(database_.database));
        return false;
    }
    QString error;
    bool readable = FeedRows::ensureSchema(connection, &error);
    const refhost::SqlRunner sql(connection, "feed");
    for (const char* table : {"zg_rc", "host_feed_token", "personnel_file"}) {
        if (!readable)
            break;
        // LIMIT 0 fetches no row, yet the server still checks that the table exists and that the
        // user may SELECT from it. The loop stops at the first failure, so error keeps the message
        // of that one, including a failure of ensureSchema().
        readable = sql.attempt("SELECT 1 FROM `" + QByteArray(table) + "` LIMIT 0");
        if (!readable)
            error = QStringLiteral("%1: %2").arg(QString::fromLatin1(table), sql.lastMessage());
    }
    refhost::closeConnection(connection);
    if (!readable)
        say(QStringLiteral(
                "the feed cannot read database %1 (%2); set it up with: schedule-host --database %1 "
                "init-db, and grant SELECT on its tables")
                .arg(database_.database, error));
    return readable;
}

int FeedCommands::serve() {
    // Split at the last colon, because an IPv6 address has colons of its own: "[::1]:8088" gives
    // "[::1]" and "8088". Without a colon the address stays nullopt and the option is refused
    // below.
    const qsizetype colon = options_.listen.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const int port = options_.listen.mid(colon + 1).toInt(&portOk);
    const std::optional<QHostAddress> address =
        colon < 0 ? std::nullopt : listenAddress(options_.listen.left(colon));
    if (!address || !portOk || port < 0 || port > 65535) {
        say(QStringLiteral("--listen needs ADDRESS:PORT, e.g. 127.0.0.1:8088 or [::1]:8088 "
                           "(0.0.0.0:8088 for every address)"));
        return 2;
    }
    if (!databaseReadable())
        return 1;
    FeedSettings settings;
    settings.database = database_;
    settings.timeZone = options_.timeZone;
    settings.workers = options_.workers > 0 ? options_.workers : defaultWorkers();
    settings.idleTimeoutSeconds = options_.idleTimeoutSeconds;
    settings.connectionLimit = options_.connectionLimit;
    settings.perClientLimit = options_.perClientLimit;
    FeedServer server(settings);
    QString error;
    // Port 0 passes the check above and lets the system choose a free port, which is why the line
    // printed below shows bound and not port. As a result, bound is 0 only on failure.
    const quint16 bound = server.listen(*address, static_cast<quint16>(port), &error);
    if (bound == 0) {
        say(QStringLiteral("cannot listen on %1: %2").arg(options_.listen, error));
        return 1;
    }
    // The server may settle for fewer connections than asked, so the limit is read back from it
    // after listen().
    if (server.connectionLimit() < settings.connectionLimit)
        say(QStringLiteral("at most %1 connections: the process may open no more files (ulimit -n)")
                .arg(server.connectionLimit()));
    const QString shown = address->protocol() == QAbstractSocket::IPv6Protocol
                              ? QStringLiteral("[%1]").arg(address->toString())
                              : address->toString();
    say(QStringLiteral(
            "serving calendar feeds on http://%1:%2/feed/<token>.ics with %3 workers; stop with Ctrl+C")
            .arg(shown)
            .arg(bound)
            .arg(settings.workers),
        stdout);
    // server is a local of this function, so it lives until the event loop ends.
    return QCoreApplication::exec();
}

bool FeedCommands::staffKnown(MYSQL* connection) {
    // No result means the query failed, while known is false when the query worked and found
    // nobody. Both stop the command, each with its own message.
    const auto person = FeedRows::person(connection, options_.staff);
    if (!person) {
        say(QStringLiteral("cannot read personnel_file"));
        return false;
    }
    if (!person->known)
        say(QStringLiteral("there is no staff member %1 in personnel_file").arg(options_.staff));
    return person->known;
}

int FeedCommands::token() {
    MYSQL* connection = refhost::openConnection(database_);
    if (!connection)
        return 1;
    QString error;
    int status = 0;
    if (options_.revoke) {
        // A person who has left the personnel file may still hold a token.
        bool existed = false;
        if (!FeedToken::revoke(connection, options_.staff, &existed, &error)) {
            say(error);
            status = 1;
        } else {
            say(existed ? QStringLiteral("the feed token of %1 is revoked").arg(options_.staff)
                        : QStringLiteral("%1 has no feed token").arg(options_.staff),
                stdout);
        }
    } else if (!staffKnown(connection)) {
        // staffKnown() has already said why. Checking before issue() keeps a mistyped number from
        // getting a token.
        status = 1;
    } else if (const auto token = FeedToken::issue(connection, options_.staff, &error)) {
        // Slashes at the end are cut, since "/feed/" brings its own and the URL would otherwise
        // have a double one.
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
    if (!staffKnown(connection)) {
        refhost::closeConnection(connection);
        return 1;
    }
    // Both reads are done before the connection closes; the text is made afterwards from what they
    // returned. person is read again here for the name, as staffKnown() answers only yes or no.
    const auto entries = FeedRows::read(connection, options_.staff);
    const auto person = FeedRows::person(connection, options_.staff);
    refhost::closeConnection(connection);
    if (!entries || !person)
        return 1;
    FeedCalendarOptions calendarOptions;
    calendarOptions.database = database_.database;
    calendarOptions.name = person->name;
    calendarOptions.timeZone = options_.timeZone;
    // zg_rc keeps no change time: the export is stamped when it is made.
    calendarOptions.stamp = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    const FeedCalendar::Result calendar = FeedCalendar::build(*entries, calendarOptions);
    // Goes to stderr, so it does not mix with a calendar written to stdout.
    if (calendar.skipped > 0)
        say(QStringLiteral("%1 entries left out (date or time does not read)").arg(calendar.skipped));
    if (options_.outFile.isEmpty()) {
        std::fwrite(calendar.text.constData(), 1, static_cast<size_t>(calendar.text.size()), stdout);
        // Buffered text may leave the process only at the flush, so its result decides the status.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed export
    // leaves an earlier file as it was. The mode is set before the first byte is written.
    QSaveFile file(options_.outFile);
    // The owner's alone: a calendar holds the person's day.
    const bool opened = file.open(QIODevice::WriteOnly) && fchmod(file.handle(), S_IRUSR | S_IWUSR) == 0;
    if (!opened || file.write(calendar.text) != calendar.text.size() || !file.commit()) {
        say(QStringLiteral("cannot write %1: %2").arg(options_.outFile, file.errorString()));
        return 1;
    }
    say(QStringLiteral("%1 events written to %2").arg(calendar.events).arg(options_.outFile), stdout);
    return 0;
}
