/*
 * Turns the parsed options into one action and its exit status. run() picks the action: setting up
 * a database, printing a text of the module, calling one of the module's exports on an open
 * connection, or handing over to FeedCommands. The database commands get their parameters from
 * connectionParams(), which merges defaults, server list, user and password. Status 1 stands for a
 * failed action, 2 for a command line that cannot be used and 3 for a module or export that does
 * not load; reminders add unsavedEntryStatus.
 */
#include "Launcher.h"

#include "ConnectionRegistry.h"
#if REFHOST_WITH_FEED
#include "FeedCommands.h"
#endif
#include "ModuleLibrary.h"
#include "SchemaLoader.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <mysql.h>

using refhost::toGbk;

namespace {

// The prefix goes on stderr lines only, so the module's texts reach stdout without it.
void say(const QString& line, FILE* to = stderr) {
    const QByteArray text = (to == stderr ? QStringLiteral("schedule-host: ") + line : line).toUtf8() + '\n';
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), to);
    std::fflush(to);
}

bool databaseExists(MYSQL* server, const QString& name) {
    // The name goes into the statement unescaped, so callers check it with
    // SchemaLoader::validDatabaseName() first, as both do.
    const QByteArray sql =
        "SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" + name.toLatin1() + '\'';
    if (mysql_real_query(server, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        return false;
    MYSQL_RES* result = mysql_store_result(server);
    const bool present = result && mysql_num_rows(result) > 0;
    if (result)
        mysql_free_result(result);
    return present;
}

} // namespace

Launcher::Launcher(const LauncherOptions& options) : options_(options) {}

std::optional<refhost::ConnectionParams> Launcher::connectionParams(const QString& database) {
    refhost::ConnectionParams params = refhost::privateServerParams(database);
    // The first server of the list replaces the default address and the rest become fallbacks: of
    // A, B, C the connection tries A and keeps B and C in reserve. Without a list the defaults of
    // privateServerParams() stand.
    if (!options_.servers.isEmpty()) {
        const refhost::ServerAddress& first = options_.servers.first();
        params.socket = first.socket;
        params.host = first.host;
        params.port = first.port;
        params.fallbacks = options_.servers.mid(1);
    }
    if (!options_.user.isEmpty())
        params.user = options_.user;
    if (!options_.passwordFile.isEmpty()) {
        QFile file(options_.passwordFile);
        // A password file that does not open ends the command; the environment variable is no
        // substitute for it.
        if (!file.open(QIODevice::ReadOnly)) {
            say(QStringLiteral("cannot read the password file %1").arg(options_.passwordFile));
            return std::nullopt;
        }
        // Takes the first line and trims it, so the line break an editor adds is not part of the
        // password. Spaces at either end are lost as well.
        params.password = QString::fromUtf8(file.readLine()).trimmed();
    } else {
        params.password = qEnvironmentVariable("SCHEDULE_DB_PASSWORD");
    }
    return params;
}

int Launcher::run() {
    using C = LauncherOptions::Command;
    switch (options_.command) {
    case C::Help:
        say(LauncherOptions::usage(), stdout);
        return 0;
    case C::InitDb:
        return initDatabase();
    case C::Info:
        return printText("系统接口_取版本信息");
    case C::Declaration:
        return printText("系统接口_取接口信息");
    case C::Open:
    case C::Remind:
    case C::Call:
        return moduleCommand();
    case C::Feed:
    case C::FeedToken:
    case C::ExportIcs:
#if REFHOST_WITH_FEED
        if (const auto params = connectionParams(options_.database))
            return FeedCommands(options_, *params).run();
        // connectionParams() has already said what was wrong.
        return 1;
#else
        say(QStringLiteral("this build has no calendar feed (it needs Qt's HTTP server)"));
        return 2;
#endif
    case C::None:
        break;
    }
    // No command was given, so the usage goes to stderr with status 2, unlike Help, which prints
    // it to stdout and succeeds.
    say(LauncherOptions::usage());
    return 2;
}

int Launcher::initDatabase() {
    // Checked before the name is put into SQL text, here and in the DROP at the end.
    if (!refhost::SchemaLoader::validDatabaseName(options_.database)) {
        say(QStringLiteral("invalid database name \"%1\" (letters, digits and _ only)")
                .arg(options_.database));
        return 2;
    }
    // Without a database name, since the database may not exist yet.
    const auto serverParams = connectionParams(QString());
    if (!serverParams)
        return 1;
    MYSQL* server = refhost::openConnection(*serverParams);
    if (!server)
        return 1;
    // Has to be asked before createDatabase(); afterwards the answer would be yes in either case,
    // and the clean-up at the end depends on it.
    const bool existed = databaseExists(server, options_.database);
    QString error;
    if (!refhost::SchemaLoader::createDatabase(server, options_.database, &error)) {
        say(error);
        refhost::closeConnection(server);
        return 1;
    }
    auto params = *serverParams;
    params.database = options_.database;
    // A second connection, this time inside the database; the first stays open for the clean-up.
    MYSQL* connection = refhost::openConnection(params);
    int status = 0;
    if (!connection) {
        status = 1;
    } else if (refhost::SchemaLoader::isInitialised(connection)) {
        const int width = refhost::SchemaLoader::viewPasswordWidth(connection);
        // A negative width means the column could not be read. It is below the hash length too, so
        // it lands in this branch, and the message tells the two cases apart.
        if (width < refhost::SchemaLoader::viewPasswordHashLength) {
            // Found now rather than at the first protected store, which the server would refuse.
            say(QStringLiteral("database %1: zg_rc.`查看密码` %2; view passwords are stored as hashes of %3 "
                               "characters. Widen it, e.g. ALTER TABLE zg_rc MODIFY `查看密码` VARCHAR(128) "
                               "NOT NULL DEFAULT ''")
                    .arg(options_.database, width < 0 ? QStringLiteral("cannot be read")
                                                      : QStringLiteral("holds only %1 characters").arg(width))
                    .arg(refhost::SchemaLoader::viewPasswordHashLength));
            status = 1;
        } else {
            say(QStringLiteral("database %1 is already set up; nothing changed").arg(options_.database),
                stdout);
        }
    } else if (!refhost::SchemaLoader::load(connection, options_.demo, &error)) {
        say(QStringLiteral("setting up %1 failed: %2").arg(options_.database, error));
        status = 1;
    } else {
        say(QStringLiteral("database %1 set up (character set gbk)%2")
                .arg(options_.database,
                     options_.demo
                         ? QStringLiteral(
                               " with demo data: staff 1001 张伟 and 1002 李娜, view password 123456")
                         : QString()),
            stdout);
    }
    refhost::closeConnection(connection);
    // A database this run created is dropped again when the set-up fails, so the next try starts
    // afresh. One that was there before is left alone. The statement goes through server, as
    // connection is already closed.
    if (status != 0 && !existed) {
        const QByteArray drop = "DROP DATABASE IF EXISTS `" + options_.database.toLatin1() + '`';
        mysql_real_query(server, drop.constData(), static_cast<unsigned long>(drop.size()));
    }
    refhost::closeConnection(server);
    return status;
}

// Prints what one of the module's text exports returns, converted from GBK. No database is opened.
int Launcher::printText(const char* exportName) {
    ModuleLibrary module;
    QString error;
    if (!module.load(&error)) {
        say(error);
        return 3;
    }
    auto fn = module.resolve<ModuleLibrary::TextFn>(exportName, &error);
    if (!fn) {
        say(error);
        return 3;
    }
    say(refhost::fromGbk(fn()), stdout);
    return 0;
}

// connection is a reference because a reconnect replaces the handle: moduleCommand() must close
// the one in use at the end, not the one it opened. It may come back null when the server is still
// away.
int Launcher::remind(MYSQL*& connection, ScheduleOpenFn check) {
    const QByteArray staff = toGbk(options_.staff);
    const QByteArray menu = toGbk(options_.menu);
    // The check answers nothing; hostbase counts the transactions it could not
    // save, so an entry dealt with but not switched off shows in the status.
    QLibrary hostbase(
        QDir(qEnvironmentVariable("SCHEDULE_HOST_DIR")).absoluteFilePath(QStringLiteral("hostbase")));
    const auto unsavedOf =
        reinterpret_cast<int (*)(std::intptr_t)>(hostbase.resolve("refhost_unsaved_transactions"));
    const auto outcomeOf =
        reinterpret_cast<int (*)(std::intptr_t)>(hostbase.resolve("refhost_last_commit_outcome"));
    // Reminders are checked all the same; only the test for unsaved entries falls away.
    if (!unsavedOf || !outcomeOf)
        say(QStringLiteral("hostbase answers no count of unsaved transactions: %1")
                .arg(hostbase.errorString()));
    constexpr int unknownOutcome = 2;
    int status = 0;
    auto checkOnce = [&] {
        // The last server of the list is kept even when it takes no queries (a
        // cluster node without quorum): then nothing can be checked, and the
        // status says so rather than an empty round.
        if (!refhost::ConnectionRegistry::ready(connection)) {
            say(QStringLiteral("no server of the list takes queries (a cluster without a primary "
                               "component); no reminder checked"));
            status = 1;
            return;
        }
        // Taken afresh each round, since a reconnect changes the pointer.
        const auto handle = reinterpret_cast<std::intptr_t>(connection);
        // The count runs on over the life of the connection, so only a rise during this round
        // matters. With 1 before and 1 after, nothing new failed; with 2 after, the last commit
        // outcome decides whether an entry is really still on.
        const int before = unsavedOf ? unsavedOf(handle) : 0;
        check(handle, staff.constData(), menu.constData());
        // The module switches an entry off again when its first commit did not
        // hold; the last outcome is the one that counts.
        if (unsavedOf && outcomeOf && unsavedOf(handle) > before && outcomeOf(handle) != 0) {
            say(outcomeOf(handle) == unknownOutcome
                    ? QStringLiteral(
                          "the outcome of switching an entry off is unknown; it may be offered again")
                    : QStringLiteral(
                          "an entry dealt with could not be switched off; it will be offered again"));
            // No later round sets the status back to 0, so the failure still shows when the
            // program ends.
            status = unsavedEntryStatus;
        }
    };
    // The first check runs at once and not after the first interval. Without an interval it is
    // also the last.
    checkOnce();
    if (options_.everySeconds <= 0)
        return status;
    // Made once and used for each reconnect. If it fails, a lost connection cannot be replaced and
    // the rounds are skipped.
    const auto params = connectionParams(options_.database);
    bool lost = false;
    // A server that went away (restarted, or the session killed) gets a new
    // connection before the next check; until it answers, rounds are skipped.
    auto usable = [&]() -> bool {
        if (connection && mysql_ping(connection) == 0)
            return true;
        // Said once per outage: lost stays true through the skipped rounds and is cleared when a
        // connection is back.
        if (!lost)
            say(QStringLiteral("the database connection was lost; reconnecting before each check"));
        lost = true;
        refhost::closeConnection(connection);
        connection = params ? refhost::openConnection(*params) : nullptr;
        if (!connection)
            return false;
        say(QStringLiteral("reconnected"), stdout);
        lost = false;
        return true;
    };
    // Like a client's timer: the reminder window closing must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // An open reminder window keeps check() from returning while events still run, so the timer
    // can fire inside it. Those ticks are dropped; otherwise a second check would start on the
    // same connection.
    bool busy = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (busy) // a reminder still open from the previous round
            return;
        busy = true;
        if (usable())
            checkOnce();
        busy = false;
    });
    timer.start(options_.everySeconds * 1000);
    say(QStringLiteral("checking reminders for %1 every %2 s; stop with Ctrl+C")
            .arg(options_.staff)
            .arg(options_.everySeconds),
        stdout);
    const int exitCode = QApplication::exec();
    // An exit code of the event loop goes first; after a normal end the status gathered over the
    // rounds is returned.
    return exitCode != 0 ? exitCode : status;
}

int Launcher::moduleCommand() {
    ModuleLibrary module;
    QString error;
    if (!module.load(&error)) {
        say(error);
        return 3;
    }
    using C = LauncherOptions::Command;
    ModuleLibrary::OpenFn open = nullptr;
    ModuleLibrary::OpenOnDateFn openOnDate = nullptr;
    ModuleLibrary::OpenFn check = nullptr;
    ModuleLibrary::CallFn call = nullptr;
    // The command decides which one of the four pointers is resolved. The others stay null, and
    // the calls below go by whichever is set.
    if (options_.command == C::Open && options_.dateGiven)
        openOnDate = module.resolve<ModuleLibrary::OpenOnDateFn>("外部接口_最新日程提醒", &error);
    else if (options_.command == C::Open)
        open = module.resolve<ModuleLibrary::OpenFn>("外部接口_日程管理", &error);
    else if (options_.command == C::Remind)
        check = module.resolve<ModuleLibrary::OpenFn>("外部接口_日程管理_提醒", &error);
    else
        call = module.resolve<ModuleLibrary::CallFn>("外部接口_调用dll", &error);
    if (!open && !openOnDate && !check && !call) {
        say(error);
        return 3;
    }
    const auto params = connectionParams(options_.database);
    if (!params)
        return 1;
    MYSQL* connection = refhost::openConnection(*params);
    if (!connection) {
        // The failed connection alone does not show that the database is missing, so this asks the
        // server.
        explainMissingDatabase();
        return 1;
    }
    // The module takes the connection as an integer holding the MYSQL pointer. It is valid for the
    // direct calls below but not after remind(), which may replace the connection.
    const auto handle = reinterpret_cast<std::intptr_t>(connection);
    // Set up before the module is called, so that it is there when windows open, and asked for its
    // results once the call is over.
    std::unique_ptr<WindowPictures> pictures;
    if (!options_.picturesFolder.isEmpty())
        pictures = std::make_unique<WindowPictures>(options_.picturesFolder, options_.windowSize);
    const QByteArray staff = toGbk(options_.staff);
    const QByteArray menu = toGbk(options_.menu);
    int status = 0;
    if (open) {
        open(handle, staff.constData(), menu.constData());
    } else if (openOnDate) {
        const QByteArray date = toGbk(options_.date);
        // This export takes the menu before the staff number, the other way round from the others.
        openOnDate(handle, menu.constData(), staff.constData(), date.constData());
    } else if (check) {
        status = remind(connection, check);
    } else {
        // The strings one after another, each ended by its NUL.
        QByteArray block;
        // "a" and "bc" become a, NUL, b, c, NUL: 5 bytes, with a count of 2. An empty string still
        // adds its NUL, so the block is empty only when no strings were given, and then 0 is
        // passed instead of a pointer.
        for (const QString& s : options_.strings)
            block += toGbk(s) + '\0';
        const QByteArray name = toGbk(options_.functionName);
        call(handle, staff.constData(), menu.constData(), name.constData(),
             block.isEmpty() ? 0 : reinterpret_cast<std::intptr_t>(block.constData()),
             static_cast<int>(options_.strings.size()));
    }
    refhost::closeConnection(connection);
    // A picture that could not be saved replaces whatever status the call gave. No window at all
    // is only mentioned and leaves the status alone.
    if (pictures && pictures->failed())
        status = 1;
    else if (pictures && pictures->saved().isEmpty())
        say(QStringLiteral("the module opened no window; no picture saved"));
    return status;
}

void Launcher::explainMissingDatabase() {
    if (!refhost::SchemaLoader::validDatabaseName(options_.database))
        return;
    const auto serverParams = connectionParams(QString());
    if (!serverParams)
        return;
    // Connects without a database name. If that fails as well, the server or the login is the
    // trouble, and nothing is said here about the database.
    MYSQL* server = refhost::openConnection(*serverParams);
    if (!server)
        return;
    if (!databaseExists(server, options_.database))
        say(QStringLiteral("database %1 does not exist; create it with: schedule-host --database %1 init-db "
                           "(add --demo for demo data)")
                .arg(options_.database));
    refhost::closeConnection(server);
}
