// `schedule-host feed` running for a test on a free port of its own, stopped
// when the object goes.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class FeedProcess {
public:
    // options: what goes before the command (--database, --socket ...);
    // arguments: what comes after "feed" besides --listen.
    FeedProcess(const QStringList& options, const QStringList& arguments = {});
    ~FeedProcess();
    FeedProcess(const FeedProcess&) = delete;
    FeedProcess& operator=(const FeedProcess&) = delete;

    bool ok() const { return port_ > 0; }
    // http://127.0.0.1:<port>
    QString base() const;
    // What the server wrote to stderr so far.
    QByteArray errors();

private:
    QProcess process_;
    int port_ = 0;
    QByteArray errors_;
};
