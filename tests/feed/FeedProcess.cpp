/*
 * Starts the launcher's feed command as a child process and reads its output until the address
 * appears, which gives the port base() builds on. Without an address the port stays 0 and the test
 * is marked failed.
 */
#include "FeedProcess.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

FeedProcess::FeedProcess(const QStringList& options, const QStringList& arguments) {
    // Port 0: the system picks a free one and the server says which.
    process_.start(
        QStringLiteral(SCHEDULE_HOST_PROGRAM),
        options +
            QStringList{QStringLiteral("feed"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")} +
            arguments);
    static const QRegularExpression serving(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/"));
    QByteArray out;
    // The address may arrive in pieces, so the output is collected and searched anew after each
    // read.
    while (port_ == 0 && process_.waitForReadyRead(20000)) {
        out += process_.readAllStandardOutput();
        if (const auto match = serving.match(QString::fromUtf8(out)); match.hasMatch())
            port_ = match.captured(1).toInt();
    }
    if (port_ == 0)
        ADD_FAILURE() << "the feed did not start: " << out.toStdString() << errors().toStdString();
}

FeedProcess::~FeedProcess() {
    process_.terminate();
    // Ten seconds to end in order, then it is killed and waited for, so no server outlives the
    // test.
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

QString FeedProcess::base() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

QByteArray FeedProcess::errors() {
    // Reading drains the pipe, so earlier text is kept here.
    errors_ += process_.readAllStandardError();
    return errors_;
}
