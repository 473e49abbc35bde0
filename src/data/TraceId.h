// The id of a trace call: where in the module an operation starts. Spelled at
// the operation it names, as a literal of the module's ("008_1001_002") or of
// the list pager's shape ("001_listpager_1001_002").
#pragma once

#include "data/HostCode.h"

class TraceId : public HostCode<TraceId> {
public:
    // Implicit: the literal at the call is the id, checked while compiling.
    consteval TraceId(const char* text) : HostCode(text) {}
    static constexpr bool hasShape(const char* text) {
        return fits(text, "008_####_###") || fits(text, "001_listpager_####_###");
    }
};
