// A MariaDB server of its own for a test that stops and starts its server, made
// by scripts/db in a folder of its own: the other tests keep the private server.
#pragma once

#include <QString>
#include <QTemporaryDir>

class ScratchServer {
public:
    ScratchServer();
    ~ScratchServer();
    ScratchServer(const ScratchServer&) = delete;
    ScratchServer& operator=(const ScratchServer&) = delete;

    bool ok() const { return started_; }
    QString socket() const;

    // Ends the server at once, as a crash does (SIGKILL), and waits until it is gone.
    bool kill();
    // scripts/db start: answers only once the server answers.
    bool start();

private:
    bool runScript(const QString& command);

    QTemporaryDir folder_;
    bool started_ = false;
};
