// The object behind the view-password prompt: made once at start-up and kept
// until unload. A caller puts the stored password into expectedPassword, sets
// passwordAccepted to false and asks; the prompt sets passwordAccepted.
#pragma once

#include <QPointer>

class ModuleState;
class PasswordDialog;

class PasswordPrompt {
public:
    explicit PasswordPrompt(ModuleState& module);
    ~PasswordPrompt();

    // Opens the prompt modally; returns when it has closed, with passwordAccepted.
    bool ask();
    // The prompt being created hands over its controls.
    void bind(PasswordDialog* dialog);

    void check();

private:
    ModuleState& module_;
    QPointer<PasswordDialog> dialog_;
};
