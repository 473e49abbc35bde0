/*
 * Sets up the scratch server by running the host program twice, first to create the demo database
 * and then to issue a token, which is cut out of the printed feed URL. token_ is assigned last, so
 * ok() stays false whenever an earlier step failed.
 */
#include "ScratchFeed.h"

#include "ProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

ScratchFeed::ScratchFeed(const QString& database) {
    if (!server_.ok())
        return;
    options_ = {QStringLiteral("--socket"), server_.socket(), QStringLiteral("--database"), database};
    auto launch = [&](const QStringList& arguments) {
        return ProcessRunner::run(QStringLiteral(SCHEDULE_HOST_PROGRAM), options_ + arguments);
    };
    const ProcessRun made = launch({QStringLiteral("init-db"), QStringLiteral("--demo")});
    const ProcessRun issued =
        launch({QStringLiteral("feed-token"), QStringLiteral("--staff"), QStringLiteral("1001")});
    static const QRegularExpression url(QStringLiteral("/feed/([A-Za-z0-9_-]{43})\\.ics$"));
    const auto match = url.match(QString::fromUtf8(issued.out).trimmed());
    if (made.exitCode != 0 || issued.exitCode != 0 || !match.hasMatch()) {
        ADD_FAILURE() << made.err.toStdString() << issued.err.toStdString();
        return;
    }
    token_ = match.captured(1);
}

// The pid file beside the socket is read afresh on each call, so no earlier pid is kept; a file
// without a number also gives 0.
pid_t ScratchFeed::databasePid() const {
    QFile pidFile(QFileInfo(server_.socket()).dir().filePath(QStringLiteral("mysqld.pid")));
    return pidFile.open(QIODevice::ReadOnly) ? static_cast<pid_t>(pidFile.readAll().trimmed().toLongLong())
                                             : 0;
}
