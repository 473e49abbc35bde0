// The object behind the view-password dialog; the dialog itself arrives with the
// entry editing work. Made once at start-up and kept until unload.
#pragma once

class HostServices;
struct ModuleValues;

class PasswordPrompt {
public:
    PasswordPrompt(HostServices& host, ModuleValues& values);
    ~PasswordPrompt();

    // Opens the prompt modally for expectedPassword and answers passwordAccepted;
    // until the dialog exists nobody can type the password, so it stays as set.
    bool ask();

private:
    HostServices& host_;
    ModuleValues& values_;
};
