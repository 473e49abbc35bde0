/*
 * Passes messages and log lines on to HostServices, reading the connection handle and staff number
 * from the module context at each call.
 */
#include "host/ContextReports.h"

#include "host/HostServices.h"
#include "host/ModuleCode.h"
#include "host/ModuleContext.h"

MessageBoxAnswer ContextReports::message(MessageId id, const QString& extraText) const {
    return host_.messageBox(context_.connectionHandle, id, extraText);
}

void ContextReports::log(LogCode code, const QString& text) const {
    host_.logReport(context_.connectionHandle, context_.staffNumber, ModuleCode::schedule, code, text);
}
