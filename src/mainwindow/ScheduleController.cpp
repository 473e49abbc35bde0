#include "mainwindow/ScheduleController.h"

#include "module/ModuleState.h"

ScheduleController::ScheduleController(ModuleState& module) : module_(module) {
    // Made at start-up, before any staff number is known.
    module_.host.traceWithoutContext("008_1001_001");
}

ScheduleController::~ScheduleController() = default;
