// The host's message box and log line for the connection and staff of the open
// module, so an operation names only what it tells and what it logs.
#pragma once

#include "host/HostAnswer.h"
#include "host/MessageIds.h"

#include <QString>

class HostServices;
struct ModuleContext;

class ContextReports {
public:
    ContextReports(HostServices& host, const ModuleContext& context) : host_(host), context_(context) {}

    MessageBoxAnswer message(MessageId id, const QString& extraText = QString()) const;
    // A line of the host's log under the schedule module's code.
    void log(LogCode code, const QString& text) const;

private:
    HostServices& host_;
    const ModuleContext& context_;
};
