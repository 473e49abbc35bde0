// The reference host's launcher as the module tests run it: headless and
// offscreen, with this process's journal and answers.
#pragma once

#include "ProcessRunner.h"

namespace HostProgram {

inline ProcessRun run(const QStringList& arguments, QMap<QString, QString> environment = {}) {
    environment.insert(QStringLiteral("REFHOST_HEADLESS"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ProcessRunner::run(QStringLiteral(SCHEDULE_HOST_PROGRAM), arguments, environment);
}

} // namespace HostProgram
