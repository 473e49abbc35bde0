#include "LauncherOptions.h"

#include <QHash>
#include <algorithm>
#include <iterator>

QString LauncherOptions::usage() {
    return QStringLiteral(
        "usage: schedule-host [OPTIONS] COMMAND\n"
        "commands:\n"
        "  open [--date D]           open the schedule window (on day D, e.g. 2024年5月20日)\n"
        "  remind [--every SECONDS]  run the reminder check once, or every SECONDS until stopped\n"
        "  call NAME [STRING ...]    call the module's generic entry with NAME and the strings\n"
        "  info                      print the module information text\n"
        "  declaration               print the module's declaration text\n"
        "  init-db [--demo]          create the database and its tables (with demo data)\n"
        "  feed [--listen ADDR:PORT] [--time-zone Z] [--workers N] [--idle-timeout S]\n"
        "       [--connections N] [--per-client N] [--db-timeout S]\n"
        "                            serve each subscribed user's entries as an iCalendar feed\n"
        "                            (default 127.0.0.1:8088; port 0 takes a free one; 0.0.0.0 or [::]\n"
        "                            every address); N worker threads (default one per core, at most 16),\n"
        "                            idle connections closed after S seconds (30), at most N connections\n"
        "                            (1000) and N per client address (50, 0: no limit), each database\n"
        "                            step bounded by S seconds (5)\n"
        "  feed-token [--revoke] [--base-url URL]\n"
        "                            print a new subscription URL for --staff (the old one stops working),\n"
        "                            or revoke it\n"
        "  export-ics [--out FILE] [--time-zone Z]\n"
        "                            write the calendar of --staff to FILE or standard output\n"
        "options:\n"
        "  --staff S         staff number, at most 20 characters (default 1001)\n"
        "  --menu M          menu number (default 008)\n"
        "  --database NAME   database (default schedule)\n"
        "  --socket PATH     unix socket (default: SCHEDULE_DB_SOCKET, else the checkout's private server)\n"
        "  --host H --port P --user U   a server over TCP instead (H may be H:P)\n"
        "                    --socket and --host may be repeated or take a comma list: the servers\n"
        "                    are tried in that order at connect and when the server goes away\n"
        "  --password-file F file holding the password (or set SCHEDULE_DB_PASSWORD)\n"
        "  --screenshots DIR open, remind, call: save each window the module opens as a PNG in DIR\n"
        "                    (the schedule window once per tab page), then close it\n"
        "  --window-size WxH with --screenshots: the schedule window's size (default 800x600)\n");
}

namespace {
constexpr qsizetype staffColumnWidth = 20;
} // namespace

std::optional<LauncherOptions> LauncherOptions::parse(const QStringList& arguments, QString* error) {
    static const QHash<QString, Command> commands{{QStringLiteral("open"), Command::Open},
                                                  {QStringLiteral("remind"), Command::Remind},
                                                  {QStringLiteral("call"), Command::Call},
                                                  {QStringLiteral("info"), Command::Info},
                                                  {QStringLiteral("declaration"), Command::Declaration},
                                                  {QStringLiteral("init-db"), Command::InitDb},
                                                  {QStringLiteral("feed"), Command::Feed},
                                                  {QStringLiteral("feed-token"), Command::FeedToken},
                                                  {QStringLiteral("export-ics"), Command::ExportIcs}};
    LauncherOptions options;
    auto fail = [&](const QString& why) {
        *error = why;
        return std::nullopt;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // After "call NAME" every further word is one of the strings.
        if (options.command == Command::Call && !options.functionName.isNull()) {
            options.strings.append(arg);
            continue;
        }
        if (options.command == Command::Call) {
            options.functionName = arg;
            continue;
        }
        auto value = [&](QString* into) -> bool {
            if (i + 1 >= arguments.size())
                return false;
            *into = arguments[++i];
            return true;
        };
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            options.command = Command::Help;
            return options;
        }
        if (arg == QLatin1String("--password") || arg.startsWith(QLatin1String("--password=")) ||
            arg == QLatin1String("-p"))
            return fail(QStringLiteral("a password is never taken on the command line; "
                                       "use SCHEDULE_DB_PASSWORD or --password-file"));
        QString* target = nullptr;
        if (arg == QLatin1String("--staff"))
            target = &options.staff;
        else if (arg == QLatin1String("--menu"))
            target = &options.menu;
        else if (arg == QLatin1String("--database"))
            target = &options.database;
        else if (arg == QLatin1String("--user"))
            target = &options.user;
        else if (arg == QLatin1String("--password-file"))
            target = &options.passwordFile;
        else if (arg == QLatin1String("--screenshots"))
            target = &options.picturesFolder;
        if (target) {
            if (!value(target))
                return fail(QStringLiteral("%1 needs a value").arg(arg));
            continue;
        }
        if (arg == QLatin1String("--socket") || arg == QLatin1String("--host")) {
            QString text;
            QStringList items;
            if (value(&text))
                for (const QString& item : text.split(QLatin1Char(',')))
                    if (!item.trimmed().isEmpty())
                        items.append(item.trimmed());
            if (items.isEmpty())
                return fail(QStringLiteral("%1 needs a value").arg(arg));
            for (const QString& item : std::as_const(items)) {
                refhost::ServerAddress server;
                if (arg == QLatin1String("--socket")) {
                    server.socket = item;
                } else {
                    const qsizetype colon = item.lastIndexOf(QLatin1Char(':'));
                    bool ok = true;
                    server.host = (colon < 0 ? item : item.left(colon)).trimmed();
                    server.port = colon < 0 ? 0 : item.mid(colon + 1).toInt(&ok);
                    if (!ok || server.port < 0 || server.port > 65535 || server.host.isEmpty())
                        return fail(QStringLiteral("--host needs a host or host:port, not \"%1\"").arg(item));
                }
                options.servers.append(server);
            }
            continue;
        }
        if (arg == QLatin1String("--port")) {
            QString text;
            bool ok = false;
            if (!value(&text) || (options.port = text.toInt(&ok), !ok) || options.port <= 0 ||
                options.port > 65535)
                return fail(QStringLiteral("--port needs a port number"));
            continue;
        }
        if (arg == QLatin1String("--window-size")) {
            QString text;
            const QStringList parts = value(&text) ? text.split(QLatin1Char('x')) : QStringList();
            options.windowSize = parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
            // A picture of a window larger than any screen is only memory spent.
            if (options.windowSize.width() <= 0 || options.windowSize.height() <= 0 ||
                options.windowSize.width() > 8192 || options.windowSize.height() > 8192)
                return fail(
                    QStringLiteral("--window-size needs a size such as 1400x900 (at most 8192x8192)"));
            continue;
        }
        if (arg == QLatin1String("--date") && options.command == Command::Open) {
            if (!value(&options.date))
                return fail(QStringLiteral("--date needs a date"));
            options.dateGiven = true;
            continue;
        }
        if (arg == QLatin1String("--every") && options.command == Command::Remind) {
            QString text;
            bool ok = false;
            if (!value(&text) || (options.everySeconds = text.toInt(&ok), !ok) || options.everySeconds <= 0)
                return fail(QStringLiteral("--every needs a number of seconds greater than 0"));
            continue;
        }
        if (arg == QLatin1String("--demo") && options.command == Command::InitDb) {
            options.demo = true;
            continue;
        }
        QString* feedValue = nullptr;
        if (arg == QLatin1String("--listen") && options.command == Command::Feed)
            feedValue = &options.listen;
        else if (arg == QLatin1String("--time-zone") &&
                 (options.command == Command::Feed || options.command == Command::ExportIcs))
            feedValue = &options.timeZone;
        else if (arg == QLatin1String("--base-url") && options.command == Command::FeedToken)
            feedValue = &options.baseUrl;
        else if (arg == QLatin1String("--out") && options.command == Command::ExportIcs)
            feedValue = &options.outFile;
        if (feedValue) {
            if (!value(feedValue))
                return fail(QStringLiteral("%1 needs a value").arg(arg));
            continue;
        }
        struct Number {
            const char* name;
            int* into;
            int least;
            int most;
        };
        const Number numbers[] = {
            {"--workers", &options.workers, 1, 16},
            {"--idle-timeout", &options.idleTimeoutSeconds, 1, 3600},
            {"--connections", &options.connectionLimit, 1, 100000},
            {"--per-client", &options.perClientLimit, 0, 100000},
            {"--db-timeout", &options.databaseTimeoutSeconds, 1, 300},
        };
        const auto number = std::find_if(std::begin(numbers), std::end(numbers), [&](const Number& n) {
            return arg == QLatin1String(n.name) &&
                   (options.command == Command::Feed ||
                    (options.command == Command::ExportIcs && arg == QLatin1String("--db-timeout")));
        });
        if (number != std::end(numbers)) {
            QString text;
            bool ok = false;
            const int given = value(&text) ? text.toInt(&ok) : 0;
            if (!ok || given < number->least || given > number->most)
                return fail(QStringLiteral("%1 needs a whole number from %2 to %3")
                                .arg(arg)
                                .arg(number->least)
                                .arg(number->most));
            *number->into = given;
            continue;
        }
        if (arg == QLatin1String("--revoke") && options.command == Command::FeedToken) {
            options.revoke = true;
            continue;
        }
        if (options.command == Command::None && commands.contains(arg)) {
            options.command = commands.value(arg);
            continue;
        }
        return fail(QStringLiteral("unexpected argument \"%1\"").arg(arg));
    }
    if (options.command == Command::None)
        return fail(QStringLiteral("no command given"));
    for (refhost::ServerAddress& server : options.servers)
        if (server.socket.isEmpty() && server.port == 0)
            server.port = options.port;
    if (options.command == Command::Call && options.functionName.isNull())
        return fail(QStringLiteral("call needs a function name"));
    // Every staff column of the host's tables, as of zg_rc, holds 20 characters: a
    // longer number would make the host's own log and notification records fail.
    if (options.staff.size() > staffColumnWidth)
        return fail(QStringLiteral("--staff takes at most %1 characters (the width of the staff columns)")
                        .arg(staffColumnWidth));
    if (options.windowSize.isValid() && options.picturesFolder.isEmpty())
        return fail(QStringLiteral("--window-size goes with --screenshots"));
    return options;
}
