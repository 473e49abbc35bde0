// The object behind the view-password dialog; the dialog itself arrives with the
// entry editing work. Made once at start-up and kept until unload.
#pragma once

class ModuleState;

class PasswordPrompt {
public:
    explicit PasswordPrompt(ModuleState& module);
    ~PasswordPrompt();

private:
    ModuleState& module_;
};
