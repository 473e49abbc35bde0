// The reference host's launcher as the module tests run it: headless and
// offscreen, with this process's journal and answers.
#pragma once

#include "ProcessRunner.h"

namespace HostProgram {

// environment: variables set for the run, over the two defaults.
inline ProcessRun run(const QStringList& arguments, const QMap<QString, QString>& environment = {}) {
    QMap<QString, QString> variables{{QStringLiteral("REFHOST_HEADLESS"), QStringLiteral("1")},
                                     {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}};
    variables.insert(environment);
    return ProcessRunner::run(QStringLiteral(SCHEDULE_HOST_PROGRAM), arguments, variables);
}

} // namespace HostProgram
