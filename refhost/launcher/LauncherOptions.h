// The launcher's command line: options, one command and its arguments.
#pragma once

#include "HostCore.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class LauncherOptions {
public:
    enum class Command {
        None,
        Open,
        Remind,
        Call,
        Info,
        Declaration,
        InitDb,
        Feed,
        FeedToken,
        ExportIcs,
        Help
    };

    // nullopt and a reason in error when the line cannot be used.
    static std::optional<LauncherOptions> parse(const QStringList& arguments, QString* error);
    static QString usage();

    Command command = Command::None;
    QString staff = QStringLiteral("1001");
    QString menu = QStringLiteral("008");
    QString database = QStringLiteral("schedule");
    // --socket and --host in the order given: tried in that order at connect and
    // whenever the server goes away (the nodes of a cluster).
    QList<refhost::ServerAddress> servers;
    int port = 3306; // of a host given without its own ":port"
    QString user;
    QString passwordFile;
    QString date; // open --date
    bool dateGiven = false;
    int everySeconds = 0;   // remind --every
    bool demo = false;      // init-db --demo
    QString functionName;   // call NAME
    QStringList strings;    // call ... STRING
    QString picturesFolder; // --screenshots: save the module's windows there and close them
    QSize windowSize;       // --window-size: the schedule window's size for the pictures
    QString listen = QStringLiteral("127.0.0.1:8088");         // feed --listen
    QString timeZone;                                          // feed, export-ics --time-zone
    bool revoke = false;                                       // feed-token --revoke
    QString baseUrl = QStringLiteral("http://127.0.0.1:8088"); // feed-token --base-url
    QString outFile;                                           // export-ics --out
    int workers = 0;                                           // feed --workers; 0 = one per core, at most 16
    int idleTimeoutSeconds = 30;                               // feed --idle-timeout
    int connectionLimit = 1000;                                // feed --connections
    int perClientLimit = 50;                                   // feed --per-client; 0 = no limit
    int databaseTimeoutSeconds = 5;                            // feed, export-ics --db-timeout
};
