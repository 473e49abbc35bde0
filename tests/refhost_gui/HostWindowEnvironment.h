// Before the application exists: host windows offscreen, and no scripted
// answers or headless mode left over from the calling environment.
#pragma once

#include <QByteArray>
#include <QtGlobal>

inline void prepareHostWindowEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("REFHOST_ANSWERS");
    qunsetenv("REFHOST_HEADLESS");
}
