// Where the data room's own trace calls go, so that data/ stays free of the host
// libraries (HostServices implements it).
#pragma once

#include "data/TraceId.h"

class TraceSink {
public:
    virtual ~TraceSink() = default;
    // A trace call with the list pager's context and version.
    virtual void tracePager(TraceId traceId) = 0;
};
