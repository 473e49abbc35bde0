// What the controller asks of the other windows. The composition root
// implements it over the entry dialog, the password prompt and the print
// settings dialog, so this room never includes theirs.
#pragma once

#include "host/ModuleValues.h"

#include <QString>

class ScheduleDialogs {
public:
    virtual ~ScheduleDialogs() = default;

    // The entry dialog, modally, for a new entry or the entry entryId.
    virtual void openEntryDialog(EntryMode mode, int entryId = 0) = 0;
    // The view-password prompt, modally, for the stored password; true when
    // the typed one matched it.
    virtual bool askViewPassword(const QString& expectedPassword) = 0;
    // The print settings dialog on printSource, not modally: returns at once.
    virtual void openPrintSettings() = 0;
};
