// What the six exports do, with their texts already copied and decoded.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

class ModuleState;

class ModuleEntry {
public:
    explicit ModuleEntry(ModuleState& module) : module_(module) {}

    void openSchedule(std::intptr_t connectionHandle, const QString& staffNumber, const QString& menuNumber);
    void openOnDate(std::intptr_t connectionHandle, const QString& menuNumber, const QString& staffNumber,
                    const QString& date);
    void remind(std::intptr_t connectionHandle, const QString& staffNumber, const QString& menuNumber);
    // Forwards to one of the three above when functionName (GBK bytes) equals
    // its export name exactly.
    void callByName(std::intptr_t handle, const QString& staffNumber, const QString& menuNumber,
                    const QByteArray& functionName, const QList<QByteArray>& strings);

    // GBK texts owned by the module, valid until the next call of the same export.
    const char* information();
    const char* declaration();

private:
    // Stores the handle after the host's version check; false when refused.
    bool acceptConnection(std::intptr_t connectionHandle);
    // A main window is open (this call is nested in its modal loop).
    bool windowOpen() const;
    // The modal main window for the stored context.
    void openMainWindow();

    ModuleState& module_;
};
