/*
 * Turns the words of a command line into a filled LauncherOptions, or into one sentence telling
 * why the line cannot be used, and holds the usage text. parse reads the line in at most two
 * parts, the options before the command word and those after it, with a LinePart for each. A
 * LinePart cuts its part off the line and pairs option names with values; take then checks each
 * value and stores it. needs words the complaint about a missing or unusable value. Rules that
 * depend on several options are checked after both parts are read, as their order on the line is
 * free.
 */
#include "LauncherOptions.h"

#include <QCommandLineParser>
#include <QHash>
#include <algorithm>
#include <array>
#include <utility>

// The limits and defaults quoted here are plain text, not built from numberOptions or the member
// defaults. A change to one of those, such as the 16 workers or the 5 seconds of db-timeout, has
// to be repeated here.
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
        "  --socket PATH     unix socket (default: SCHEDULE_DB_SOCKET, else a build tree's private server,\n"
        "                    installed /run/mysqld/mysqld.sock)\n"
        "  --host H --port P --user U   a server over TCP instead (H may be H:P)\n"
        "                    --socket and --host may be repeated or take a comma list: the servers\n"
        "                    are tried in that order at connect and when the server goes away\n"
        "  --password-file F file holding the password (or set SCHEDULE_DB_PASSWORD)\n"
        "  --screenshots DIR open, remind, call: save each window the module opens as a PNG in DIR\n"
        "                    (the schedule window once per tab page), then close it\n"
        "  --window-size WxH with --screenshots: the schedule window's size (default 800x600)\n");
}

namespace {

using Command = LauncherOptions::Command;

// Used both for the check at the end of parse and for the number in its message, so the two cannot
// drift apart.
constexpr qsizetype staffColumnWidth = 20;

// Built on the first call and shared afterwards. Looking up an unknown word with value() would
// give Command::None, so parse asks contains() first to tell a wrong word from a missing command.
const QHash<QString, Command>& commandWords() {
    static const QHash<QString, Command> words{{QStringLiteral("open"), Command::Open},
                                               {QStringLiteral("remind"), Command::Remind},
                                               {QStringLiteral("call"), Command::Call},
                                               {QStringLiteral("info"), Command::Info},
                                               {QStringLiteral("declaration"), Command::Declaration},
                                               {QStringLiteral("init-db"), Command::InitDb},
                                               {QStringLiteral("feed"), Command::Feed},
                                               {QStringLiteral("feed-token"), Command::FeedToken},
                                               {QStringLiteral("export-ics"), Command::ExportIcs}};
    return words;
}

// A whole number an option takes, its bounds and the commands it belongs to.
struct NumberOption {
    const char* name;
    // The LauncherOptions member that receives the number, so that one loop in take can serve
    // every row.
    int LauncherOptions::*into;
    // Both bounds are inclusive; take checks against them and needs prints them.
    int least;
    int most;
    bool withExport; // export-ics takes it too, besides feed
};

// A row here is enough for an option to be accepted, range-checked and explained, as
// valueOptionsOf, take and needs all walk this table. workers starts at 1 although the member's
// default is 0: the 0 stands for "not given" and cannot be typed. per-client does accept 0, which
// means no limit.
constexpr NumberOption numberOptions[] = {
    {"workers", &LauncherOptions::workers, 1, 16, false},
    {"idle-timeout", &LauncherOptions::idleTimeoutSeconds, 1, 3600, false},
    {"connections", &LauncherOptions::connectionLimit, 1, 100000, false},
    {"per-client", &LauncherOptions::perClientLimit, 0, 100000, false},
    {"db-timeout", &LauncherOptions::databaseTimeoutSeconds, 1, 300, true},
};

// The options a part of the line may hold: the ones of every command before
// the command word, and those with the command's own after it.
QStringList valueOptionsOf(Command command) {
    // With Command::None, as before the command word, the list stays at these common names. An
    // option of one command is therefore refused in front of it: in "--date D open" the first part
    // ends at --date, which is then told as unexpected.
    QStringList names{QStringLiteral("staff"),         QStringLiteral("menu"),
                      QStringLiteral("database"),      QStringLiteral("user"),
                      QStringLiteral("password-file"), QStringLiteral("screenshots"),
                      QStringLiteral("socket"),        QStringLiteral("host"),
                      QStringLiteral("port"),          QStringLiteral("window-size")};
    if (command == Command::Open)
        names << QStringLiteral("date");
    if (command == Command::Remind)
        names << QStringLiteral("every");
    if (command == Command::Feed)
        names << QStringLiteral("listen");
    if (command == Command::Feed || command == Command::ExportIcs)
        names << QStringLiteral("time-zone");
    if (command == Command::FeedToken)
        names << QStringLiteral("base-url");
    if (command == Command::ExportIcs)
        names << QStringLiteral("out");
    // feed gets every row, export-ics just those marked withExport, which is db-timeout.
    for (const NumberOption& number : numberOptions)
        if (command == Command::Feed || (command == Command::ExportIcs && number.withExport))
            names << QString::fromLatin1(number.name);
    return names;
}

// Switches take no following word, so they are kept apart from the value options: LinePart steps
// over one word for a switch and two for a value option.
QStringList switchesOf(Command command) {
    if (command == Command::InitDb)
        return {QStringLiteral("demo")};
    if (command == Command::FeedToken)
        return {QStringLiteral("revoke")};
    return {};
}

// What is told of an option whose value is missing or cannot be used.
QString needs(const QString& name) {
    const QString option = QStringLiteral("--") + name;
    // Options whose rule is not a plain range from numberOptions. The 8192 in the window-size text
    // repeats the limit tested in take; change both together.
    static constexpr std::pair<const char*, const char*> ownTexts[] = {
        {"port", "--port needs a port number"},
        {"window-size", "--window-size needs a size such as 1400x900 (at most 8192x8192)"},
        {"date", "--date needs a date"},
        {"every", "--every needs a number of seconds greater than 0"},
    };
    for (const auto& [own, text] : ownTexts)
        if (name == QLatin1String(own))
            return QString::fromLatin1(text);
    // The text comes from the same row that take checks against: for workers it reads "--workers
    // needs a whole number from 1 to 16".
    for (const NumberOption& number : numberOptions)
        if (name == QLatin1String(number.name))
            return QStringLiteral("%1 needs a whole number from %2 to %3")
                .arg(option)
                .arg(number.least)
                .arg(number.most);
    return QStringLiteral("%1 needs a value").arg(option);
}

QString passwordRefused() {
    return QStringLiteral("a password is never taken on the command line; "
                          "use SCHEDULE_DB_PASSWORD or --password-file");
}

// The "=" in the prefix keeps --password-file from matching.
bool isPassword(const QString& word) {
    return word == QLatin1String("--password") || word.startsWith(QLatin1String("--password=")) ||
           word == QLatin1String("-p");
}

// One part of the line: the options up to the command word, or the command's
// own after it. Options take their value as the next word, as the manual page
// shows them; the part ends at the first word that is no option of it (the
// command word; anything else is told as unexpected), or at --help.
class LinePart {
public:
    LinePart(const QStringList& words, Command command)
        : valueNames_(valueOptionsOf(command)), switchNames_(switchesOf(command)) {
        // The part is measured by hand before the parser sees it, because QCommandLineParser by
        // default also picks up options behind the first plain word and would read past the
        // command word.
        qsizetype i = 0;
        while (i < words.size()) {
            const QString& word = words[i];
            // A word without leading dashes gives an empty name, which is in neither list, and
            // ends the part. So does "--staff=7", whose name would be "staff=7": values are
            // accepted as a separate word.
            const QString name = word.startsWith(QLatin1String("--")) ? word.mid(2) : QString();
            if (valueNames_.contains(name))
                i += 2;
            else if (switchNames_.contains(name))
                ++i;
            else
                break;
        }
        // A value option as the last word moves i one past the end: for the single word "--staff"
        // i is 2 and taken is 1.
        const qsizetype taken = std::min(i, words.size());
        end_ = words.mid(taken);
        for (const QString& name : std::as_const(valueNames_))
            parser_.addOption(QCommandLineOption(name, QString(), name));
        for (const QString& name : std::as_const(switchNames_))
            parser_.addOption(QCommandLineOption(name));
        // The parser skips the first word as the program's name, so one is put in front.
        parsed_ = parser_.parse(QStringList{QStringLiteral("schedule-host")} + words.mid(0, taken));
        // Just known options and their values were handed over, so the one way to fail is a last
        // option without its value. That option is the last word taken.
        if (!parsed_ && taken > 0)
            waiting_ = words[taken - 1].mid(2);
    }

    // The option the part ends with while it still waits for its value; empty when none does.
    const QString& waitingForValue() const { return waiting_; }
    // The options given, in the order given, each with its value.
    QList<std::pair<QString, QString>> given() const {
        // The parser lists option names in line order, repeats included, but keeps the values per
        // name. Counting how often a name has come up pairs them again: "--socket a --host h
        // --socket b" gives socket a, host h, socket b, which keeps the order in which servers are
        // tried.
        QHash<QString, qsizetype> seen;
        QList<std::pair<QString, QString>> options;
        for (const QString& name : parser_.optionNames()) {
            const QStringList values = parser_.values(name);
            const qsizetype n = seen[name]++;
            // A switch has no values, and an option still waiting for one has too few; both get a
            // null string here.
            options.append({name, n < values.size() ? values[n] : QString()});
        }
        return options;
    }
    // The words from the first that is no option of the part.
    const QStringList& end() const { return end_; }

private:
    QStringList valueNames_;
    QStringList switchNames_;
    QCommandLineParser parser_;
    QStringList end_;
    QString waiting_;
    bool parsed_ = false;
};

// Appends to servers, so repeated options and comma lists add up in line order. Blank items are
// dropped, so "a,,b" gives two servers, while a value with nothing but commas and spaces is
// refused.
std::optional<QString> takeServers(const QString& name, const QString& text,
                                   QList<refhost::ServerAddress>& servers) {
    QStringList items;
    for (const QString& item : text.split(QLatin1Char(',')))
        if (!item.trimmed().isEmpty())
            items.append(item.trimmed());
    if (items.isEmpty())
        return needs(name);
    for (const QString& item : std::as_const(items)) {
        refhost::ServerAddress server;
        if (name == QLatin1String("socket")) {
            server.socket = item;
        } else {
            // Without a colon, ok stays true and the port is 0, which parse later replaces with
            // the value of --port. "db1:3307" gives host db1 and port 3307; "db1:" is refused, as
            // an empty text is no number.
            const qsizetype colon = item.lastIndexOf(QLatin1Char(':'));
            bool ok = true;
            server.host = (colon < 0 ? item : item.left(colon)).trimmed();
            server.port = colon < 0 ? 0 : item.mid(colon + 1).toInt(&ok);
            if (!ok || server.port < 0 || server.port > 65535 || server.host.isEmpty())
                return QStringLiteral("--host needs a host or host:port, not \"%1\"").arg(item);
        }
        servers.append(server);
    }
    return std::nullopt;
}

// Takes one option's value into the options; what is wrong with it otherwise.
std::optional<QString> take(LauncherOptions& options, const QString& name, const QString& value) {
    // Texts are stored unchecked, and a repeated option overwrites the earlier value.
    const std::pair<const char*, QString LauncherOptions::*> textOptions[] = {
        {"staff", &LauncherOptions::staff},
        {"menu", &LauncherOptions::menu},
        {"database", &LauncherOptions::database},
        {"user", &LauncherOptions::user},
        {"password-file", &LauncherOptions::passwordFile},
        {"screenshots", &LauncherOptions::picturesFolder},
        {"listen", &LauncherOptions::listen},
        {"time-zone", &LauncherOptions::timeZone},
        {"base-url", &LauncherOptions::baseUrl},
        {"out", &LauncherOptions::outFile},
    };
    for (const auto& [text, member] : textOptions)
        if (name == QLatin1String(text)) {
            options.*member = value;
            return std::nullopt;
        }
    bool ok = false;
    if (name == QLatin1String("socket") || name == QLatin1String("host"))
        return takeServers(name, value, options.servers);
    if (name == QLatin1String("port")) {
        // Stored before it is checked, here and for other options below; that does no harm because
        // parse drops the whole object when a value is refused.
        options.port = value.toInt(&ok);
        return ok && options.port > 0 && options.port <= 65535 ? std::nullopt : std::optional(needs(name));
    }
    if (name == QLatin1String("window-size")) {
        const QStringList parts = value.split(QLatin1Char('x'));
        // "1400x900" splits into two parts. "1400x900x2" has three and becomes the invalid
        // QSize(), and letters convert to 0, so the test below refuses both.
        options.windowSize = parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
        // A picture of a window larger than any screen is only memory spent.
        const QSize& size = options.windowSize;
        return size.width() > 0 && size.height() > 0 && size.width() <= 8192 && size.height() <= 8192
                   ? std::nullopt
                   : std::optional(needs(name));
    }
    if (name == QLatin1String("date")) {
        // The text is not checked as a date here; dateGiven records that the option was present,
        // whatever its text.
        options.date = value;
        options.dateGiven = true;
        return std::nullopt;
    }
    if (name == QLatin1String("every")) {
        options.everySeconds = value.toInt(&ok);
        return ok && options.everySeconds > 0 ? std::nullopt : std::optional(needs(name));
    }
    if (name == QLatin1String("demo") || name == QLatin1String("revoke")) {
        (name == QLatin1String("demo") ? options.demo : options.revoke) = true;
        return std::nullopt;
    }
    for (const NumberOption& number : numberOptions)
        if (name == QLatin1String(number.name)) {
            const int given = value.toInt(&ok);
            if (!ok || given < number.least || given > number.most)
                return needs(name);
            options.*number.into = given;
            return std::nullopt;
        }
    return QStringLiteral("unexpected argument \"--%1\"").arg(name);
}

} // namespace

// error must point to a string, as each failure writes through it. It is left untouched on
// success.
std::optional<LauncherOptions> LauncherOptions::parse(const QStringList& arguments, QString* error) {
    LauncherOptions options;
    auto fail = [&](const QString& why) {
        *error = why;
        return std::nullopt;
    };
    // Reads one part into options; the words it stopped at, or why it cannot be used.
    auto read = [&](const LinePart& part) -> std::optional<QString> {
        for (const auto& [name, value] : part.given())
            if (std::optional<QString> wrong = take(options, name, value))
                return wrong;
        // Comes after the values, so a bad value earlier in the part is told first. A text option
        // without its value has passed take as a null string, and this check is what refuses it.
        if (!part.waitingForValue().isEmpty())
            return needs(part.waitingForValue());
        return std::nullopt;
    };
    QStringList rest = arguments;
    for (bool commandSeen = false;;) {
        // The first round runs with Command::None, the second with the command found, which widens
        // the set of accepted options.
        const LinePart part(rest, options.command);
        if (const std::optional<QString> wrong = read(part))
            return fail(*wrong);
        rest = part.end();
        if (rest.isEmpty())
            break;
        const QString& word = rest.first();
        // Returns before the closing checks, so help needs no command; a bad option in front of it
        // is still told first.
        if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            options.command = Command::Help;
            return options;
        }
        // Has to precede the next check, whose message repeats the word and would print the
        // password of "--password=...".
        if (isPassword(word))
            return fail(passwordRefused());
        if (commandSeen || !commandWords().contains(word))
            return fail(QStringLiteral("unexpected argument \"%1\"").arg(word));
        // word refers into rest, so it must be looked up before removeFirst takes it away.
        options.command = commandWords().value(word);
        commandSeen = true;
        rest.removeFirst();
        // After "call NAME" every further word is one of the strings.
        if (options.command == Command::Call) {
            // No second part is read for call, so its options belong before the command word;
            // "call --menu" would make "--menu" the function name.
            if (!rest.isEmpty())
                options.functionName = rest.takeFirst();
            options.strings = rest;
            break;
        }
    }
    if (options.command == Command::None)
        return fail(QStringLiteral("no command given"));
    // Done last because --port may follow --host. "--host db1,db2:3307 --port 3400" gives db1 port
    // 3400 and leaves db2 at 3307; socket entries are passed over.
    for (refhost::ServerAddress& server : options.servers)
        if (server.socket.isEmpty() && server.port == 0)
            server.port = options.port;
    // Null means that no word followed call; an empty but non-null name passes.
    if (options.command == Command::Call && options.functionName.isNull())
        return fail(QStringLiteral("call needs a function name"));
    // Every staff column of the host's tables, as of zg_rc, holds 20 characters: a
    // longer number would make the host's own log and notification records fail.
    if (options.staff.size() > staffColumnWidth)
        return fail(QStringLiteral("--staff takes at most %1 characters (the width of the staff columns)")
                        .arg(staffColumnWidth));
    // The default QSize() is invalid, so a valid size means that --window-size was given.
    if (options.windowSize.isValid() && options.picturesFolder.isEmpty())
        return fail(QStringLiteral("--window-size goes with --screenshots"));
    return options;
}
