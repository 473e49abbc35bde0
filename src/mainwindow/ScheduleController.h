// The single object behind the main window: every event of the window runs one
// of its operations.
#pragma once

class ModuleState;

class ScheduleController {
public:
    explicit ScheduleController(ModuleState& module);
    ~ScheduleController();

private:
    ModuleState& module_;
};
