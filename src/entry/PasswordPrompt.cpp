#include "entry/PasswordPrompt.h"

#include "module/ModuleState.h"

PasswordPrompt::PasswordPrompt(ModuleState& module) : module_(module) {
    // Made at start-up, before any staff number is known.
    module_.host.traceWithoutContext("008_1004_001");
}

PasswordPrompt::~PasswordPrompt() = default;
