// The object behind the view-password prompt: made once at start-up and kept
// until unload. A caller puts the stored password into expectedPassword, sets
// passwordAccepted to false and asks; the prompt sets passwordAccepted.
#pragma once

#include <QPointer>

class HostServices;
class PasswordDialog;
struct ModuleContext;
struct ModuleValues;

class PasswordPrompt {
public:
    PasswordPrompt(HostServices& host, ModuleContext& context, ModuleValues& values);
    ~PasswordPrompt();

    // Opens the prompt modally; returns when it has closed, with passwordAccepted.
    bool ask();
    // The prompt being created hands over its controls.
    void bind(PasswordDialog* dialog);

    void check();

private:
    HostServices& host_;
    ModuleContext& context_;
    ModuleValues& values_;
    QPointer<PasswordDialog> dialog_;
};
