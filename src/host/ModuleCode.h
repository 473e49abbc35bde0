// The codes under which the host knows the module: in its operation log and
// notifications, as the module number of its help and its texts, as the owner
// of filter schemes, and the section of the host's configuration it reads.
#pragma once

#include "data/HostCode.h"

class ModuleCode : public HostCode<ModuleCode> {
public:
    consteval explicit ModuleCode(const char* text) : HostCode(text) {}
    static constexpr bool hasShape(const char* text) {
        return fits(text, "###") || fits(text, "###_##") || fits(text, "###_###");
    }

    static const ModuleCode schedule;
    static const ModuleCode moduleNumber;
    static const ModuleCode filterSchemeOwner;
    static const ModuleCode configuration;
};

inline constexpr ModuleCode ModuleCode::schedule{"008"};
inline constexpr ModuleCode ModuleCode::moduleNumber{"008_01"};
inline constexpr ModuleCode ModuleCode::filterSchemeOwner{"008_001"};
inline constexpr ModuleCode ModuleCode::configuration{"009"};
