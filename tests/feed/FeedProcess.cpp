#include "FeedProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/resource.h>

FeedProcess::FeedProcess(const QStringList& options, const QStringList& arguments, int fileLimit) {
    if (fileLimit > 0)
        process_.setChildProcessModifier([fileLimit] {
            const rlimit files{static_cast<rlim_t>(fileLimit), static_cast<rlim_t>(fileLimit)};
            setrlimit(RLIMIT_NOFILE, &files);
        });
    // Port 0: the system picks a free one and the server says which.
    process_.start(
        QStringLiteral(SCHEDULE_HOST_PROGRAM),
        options +
            QStringList{QStringLiteral("feed"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")} +
            arguments);
    static const QRegularExpression serving(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/"));
    QByteArray out;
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
    // What the pipe holds reaches QProcess through the event loop.
    QCoreApplication::processEvents();
    process_.waitForReadyRead(50);
    errors_ += process_.readAllStandardError();
    return errors_;
}

qint64 FeedProcess::residentKiB(const char* field) const {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(qstrlen(field)))
                .trimmed()
                .split(' ')
                .value(0)
                .toLongLong();
    return -1;
}

qint64 FeedProcess::cpuTicks() const {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid()));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the program's name, which may hold blanks: utime and stime are the 12th and 13th.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}
