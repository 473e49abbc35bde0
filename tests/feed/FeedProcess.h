// `schedule-host feed` running for a test on a free port of its own, stopped
// when the object goes.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class FeedProcess {
public:
    // options: what goes before the command (--database, --socket ...);
    // arguments: what comes after "feed" besides --listen; fileLimit: the
    // server's RLIMIT_NOFILE, soft and hard, as ulimit -n sets it (0: as this process's).
    FeedProcess(const QStringList& options, const QStringList& arguments = {}, int fileLimit = 0);
    ~FeedProcess();
    FeedProcess(const FeedProcess&) = delete;
    FeedProcess& operator=(const FeedProcess&) = delete;

    bool ok() const { return port_ > 0; }
    // http://127.0.0.1:<port>
    QString base() const;
    // What the server wrote to stderr so far.
    QByteArray errors();
    qint64 pid() const { return process_.processId(); }
    // The server's resident memory in KiB (VmRSS), and the most it had (VmHWM).
    qint64 residentKiB(const char* field = "VmRSS:") const;
    // CPU time the server used so far, in clock ticks.
    qint64 cpuTicks() const;

private:
    QProcess process_;
    int port_ = 0;
    QByteArray errors_;
};
