// Runs a program as a separate process to its end, with this process's
// environment (journal, answers, host folder) changed as asked.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

struct ProcessRun {
    // Neither crashed, killed nor timed out.
    bool normalExit = false;
    // -1 unless the process exited normally.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class ProcessRunner {
public:
    // environment: variables set or replaced; removed: variables taken away.
    static ProcessRun run(const QString& program, const QStringList& arguments,
                          const QMap<QString, QString>& environment = {}, const QStringList& removed = {},
                          int timeoutMs = 120000);
};
