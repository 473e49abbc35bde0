// Runs the reference host's launcher as a separate process, with this process's
// environment (journal, answers, host folder) plus the given variables.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

struct HostRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class HostProgram {
public:
    static HostRun run(const QStringList& arguments, const QMap<QString, QString>& environment = {});
};
