// The codes of the rights the host grants a user on the module's menu, checked
// against the user's permission text (HostServices::hasPermission).
#pragma once

#include "data/HostCode.h"

class PermissionCode : public HostCode<PermissionCode> {
public:
    consteval explicit PermissionCode(const char* text) : HostCode(text) {}
    static constexpr bool hasShape(const char* text) { return fits(text, "##"); }

    static const PermissionCode useWindow;
    static const PermissionCode filter;
    static const PermissionCode print;
    static const PermissionCode search;
};

inline constexpr PermissionCode PermissionCode::useWindow{"01"};
inline constexpr PermissionCode PermissionCode::filter{"03"};
inline constexpr PermissionCode PermissionCode::print{"04"};
inline constexpr PermissionCode PermissionCode::search{"05"};
