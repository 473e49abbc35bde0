// Shared core of the reference host libraries: connections, journal,
// scripted answers, the message catalogue and returned-text buffers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>

#if defined(_WIN32) && !defined(_WIN64)
#define HOST_CALL __stdcall
#else
#define HOST_CALL
#endif

#if defined(_WIN32)
// Exported also without their @N, and the Chinese names in GBK too, as a
// Windows host asks for them (refhost/libs).
#define HOST_EXPORT extern "C" __declspec(dllexport)
#else
#define HOST_EXPORT extern "C" __attribute__((visibility("default")))
#endif

typedef struct st_mysql MYSQL;

namespace refhost {

// One server: a unix socket, or a host and port when the socket is empty.
struct ServerAddress {
    QString socket;
    QString host;
    int port = 0;
};

// Where and how to reach the database server.
struct ConnectionParams {
    QString socket; // unix socket path; empty = use host/port
    QString host;
    int port = 0;
    QString user;     // empty = the OS user name
    QString password; // never from the command line
    QString database;
    // Further servers (the nodes of a cluster), tried in order after the first
    // when it cannot be reached, at connect and when the server goes away.
    QList<ServerAddress> fallbacks;
    // Bounds connecting, and each read and write, in seconds; 0 = the client's defaults.
    int timeoutSeconds = 0;
};

// Opens a connection with character set gbk and remembers its parameters, so
// the host can open its own second connection (operation log) to the same place.
// Answers nullptr and writes one line to stderr on failure.
MYSQL* openConnection(const ConnectionParams& params);
void closeConnection(MYSQL* connection);
// The checkout's private server: socket from scripts/db, OS user, no password.
ConnectionParams privateServerParams(const QString& database);

// Code page 936 at the C boundary.
QString fromGbk(const char* text); // null = empty
QByteArray toGbk(const QString& text);

// Stores a returned text per function so it stays valid until the next call of
// that same function.
const char* keepReturned(const char* functionName, const QByteArray& gbkText);

// Journal: with REFHOST_JOURNAL set, appends {"fn":..., "args":[...], "result":...}.
void journal(const char* functionName, const QVariantList& args, const QVariant& result);

// Scripted answers from REFHOST_ANSWERS (lines "function-name<TAB>answer"),
// taken in order per function name; nullopt when none is left or no file is set.
std::optional<QString> scriptedAnswer(const char* functionName);
// REFHOST_HEADLESS=1: never show a dialog, answer the catalogue default.
bool headless();

// Writes one diagnostic line to stderr, prefixed with "refhost: ".
void diagnostic(const QString& line);

// Message catalogue (refhost/messages.tsv, installed next to the libraries).
struct CatalogueEntry {
    QString id;
    QString text;
    QString icon;          // "information", "warning", "critical", "question"
    QString buttons;       // "ok", "okcancel", "yesno", "yesnocancel", "keepdelete" (6, 7)
    int defaultAnswer = 1; // Windows button code answered in headless mode
};
std::optional<CatalogueEntry> catalogueEntry(const QString& id);

// Ensures a QApplication exists for host dialogs (a process that is not a Qt
// application gets one created here and kept).
void ensureApplication();

// The host is a Chinese program: Qt's own texts (buttons, file dialogs, context
// menus, date pickers) in Chinese and the locale zh_CN. Called once, right after
// the host makes its application; answers false (and says so) when Qt's
// translation is not installed.
bool useChineseTexts();
// Called right before the host makes its application: where the platform's
// locale is C or POSIX, Qt's system locale (the file dialog's dates) is zh_CN's.
void prepareLocaleBeforeApplication();

} // namespace refhost

namespace refhost {
// <folder of the host libraries>/../share/refhost: the catalogue (messages.tsv)
// and the skin pictures (skin/) that the build places there.
QString shareDirectory();
} // namespace refhost
