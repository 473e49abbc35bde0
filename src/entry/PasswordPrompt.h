// The object behind the view-password prompt: made once at start-up and kept
// until unload. A caller asks with the stored password, which the prompt keeps
// as expectedPassword for its check; passwordAccepted starts false and is the
// answer.
#pragma once

#include <QPointer>
#include <QString>

class HostServices;
class PasswordDialog;
struct ModuleContext;
struct ModuleValues;

class PasswordPrompt {
public:
    PasswordPrompt(HostServices& host, ModuleContext& context, ModuleValues& values);
    ~PasswordPrompt();

    // Opens the prompt modally; returns when it has closed, with passwordAccepted.
    bool ask(const QString& expectedPassword);
    // The prompt being created hands over its controls.
    void bind(PasswordDialog* dialog);

    void check();

private:
    HostServices& host_;
    ModuleContext& context_;
    ModuleValues& values_;
    QPointer<PasswordDialog> dialog_;
};
