// Looks for one of the user's entries of today that asks for a reminder and is
// due now, and hands it to the host's notification service.
#pragma once

#include <QString>
#include <cstdint>

class ModuleState;

class ReminderCheck {
public:
    explicit ReminderCheck(ModuleState& module) : module_(module) {}
    // Sends at most one notification; switches the entry's reminder off when
    // the service answers that it has been dealt with.
    void run(std::intptr_t connectionHandle, const QString& staffNumber, const QString& menuNumber);

private:
    // In its own transaction; again while reading the entry back finds it on.
    void switchOff(std::intptr_t connectionHandle, const QString& staffNumber, std::int32_t id);
    bool stillOn(std::intptr_t connectionHandle, std::int32_t id);

    ModuleState& module_;
};
