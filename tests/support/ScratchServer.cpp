/*
 * Runs a database server in a temporary folder by calling scripts/db with SCHEDULE_DB_DIR set to
 * that folder. Construction starts the server and destruction stops it. In between, a test can end
 * it with kill(), which finds the process through mysqld.pid, and bring it back in the same folder
 * with start().
 */
#include "ScratchServer.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

ScratchServer::ScratchServer() : folder_(QStringLiteral("/tmp/scratch-db-XXXXXX")) {
    started_ = folder_.isValid() && start();
}

ScratchServer::~ScratchServer() {
    // The folder is a member, so it is removed only after this body has run the stop command.
    runScript(QStringLiteral("stop"));
}

QString ScratchServer::socket() const {
    return folder_.filePath(QStringLiteral("mysqld.sock"));
}

bool ScratchServer::runScript(const QString& command) {
    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SCHEDULE_DB_DIR"), folder_.path());
    script.setProcessEnvironment(env);
    script.start(QStringLiteral(SCHEDULE_SOURCE_DIR "/scripts/db"), {command});
    if (!script.waitForFinished(120000) || script.exitStatus() != QProcess::NormalExit ||
        script.exitCode() != 0) {
        ADD_FAILURE() << "scripts/db " << command.toStdString() << ": "
                      << script.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

bool ScratchServer::start() {
    return runScript(QStringLiteral("start"));
}

bool ScratchServer::kill() {
    QFile pidFile(folder_.filePath(QStringLiteral("mysqld.pid")));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    const pid_t pid = static_cast<pid_t>(pidFile.readAll().trimmed().toLongLong());
    // Unreadable text parses to 0, and a pid of 0 or below would address a process group, so both
    // are refused.
    if (pid <= 0 || ::kill(pid, SIGKILL) != 0)
        return false;
    // Signal 0 only probes whether the process exists; 300 rounds of 20 ms allow it about 6
    // seconds to go.
    for (int i = 0; i < 300 && ::kill(pid, 0) == 0; ++i)
        QThread::msleep(20);
    return ::kill(pid, 0) != 0;
}
