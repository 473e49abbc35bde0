#include "entry/PasswordPrompt.h"

#include "host/HostServices.h"
#include "host/ModuleValues.h"

PasswordPrompt::PasswordPrompt(HostServices& host, ModuleValues& values) : host_(host), values_(values) {
    // Made at start-up, before any staff number is known.
    host_.traceWithoutContext("008_1004_001");
}

PasswordPrompt::~PasswordPrompt() = default;

bool PasswordPrompt::ask() {
    return values_.passwordAccepted;
}
