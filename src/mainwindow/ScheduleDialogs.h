// What the controller asks of the other windows. The composition root
// implements it over the entry dialog, the password prompt and the print
// settings dialog, so this room never includes theirs.
#pragma once

class ScheduleDialogs {
public:
    virtual ~ScheduleDialogs() = default;

    // The entry dialog, modally, in the mode of entryMode (editedEntryId for EntryMode::Edit).
    virtual void openEntryDialog() = 0;
    // The view-password prompt, modally, for expectedPassword; answers passwordAccepted.
    virtual bool askViewPassword() = 0;
    // The print settings dialog on printSource, not modally: returns at once.
    virtual void openPrintSettings() = 0;
};
