// The fixed texts the module hands to the host: its information text, its
// declaration text and the version requirements of the host's libraries.
#pragma once

#include <QString>

class ModuleTexts {
public:
    // Twelve "label：value" lines, each ended by CR LF.
    static QString information();
    // Four blocks describing the exports, CR LF line ends; 664 bytes in GBK.
    static QString declaration();
    // Ten "file,minimum version,至少" lines separated by CR LF.
    static QString versionRequirements();
};
