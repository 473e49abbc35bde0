// The folder the module's library was loaded from: where the host's libraries
// are looked for second, and on Windows where the module's Qt plugins, Qt's
// Chinese texts and its log file lie.
#pragma once

#include <QString>

class ModuleFolder {
public:
    // Empty when the platform does not say.
    static QString path();
};
