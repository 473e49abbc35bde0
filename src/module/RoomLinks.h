// Where one room makes another act: the controller opening the dialogs and the
// entry dialog refreshing the main window. Each call goes to whichever
// module-wide object holds the operation, looked up at the time of the call.
#pragma once

#include "entry/ScheduleViews.h"
#include "mainwindow/ScheduleDialogs.h"

class ModuleState;

class RoomLinks : public ScheduleDialogs, public ScheduleViews {
public:
    explicit RoomLinks(ModuleState& module) : module_(module) {}

    void openEntryDialog(EntryMode mode, int entryId = 0) override;
    bool askViewPassword(const QString& expectedPassword) override;
    void openPrintSettings() override;

    void showCurrentPage() override;
    void fillFollowedList() override;
    void emptyQueryList() override;
    QDate serverDate() override;
    void keepWindowOpenDuring(const std::function<void()>& operation) override;
    void reportFailure(const HostServices::CallError& error, MessageId messageId,
                       const QString& what) override;

private:
    ModuleState& module_;
};
