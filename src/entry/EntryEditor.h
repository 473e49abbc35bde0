// The object behind the entry dialog: made once at start-up and kept until
// unload, it refers to the controls of whichever entry dialog is open and runs
// the operations of its table on them.
#pragma once

#include "data/SqlStatement.h"
#include "entry/EntryForm.h"
#include "entry/EntryMerge.h"
#include "host/ContextReports.h"
#include "host/HostServices.h"
#include "host/ModuleValues.h"

#include <QPointer>
#include <optional>

class EntryDialog;
class PasswordPrompt;
class ScheduleViews;
struct ModuleContext;
struct ModuleValues;

class EntryEditor {
public:
    EntryEditor(HostServices& host, ModuleContext& context, ModuleValues& values, ScheduleViews& views);
    ~EntryEditor();

    // The prompt that loadEntry asks for a view password; made after the editor.
    void usePasswordPrompt(PasswordPrompt* prompt) { prompt_ = prompt; }

    // Opens the entry dialog modally for a new entry or the entry entryId;
    // returns when it has closed. The mode and id stay for the dialog's
    // operations and keep their values after it.
    void open(EntryMode mode, int entryId = 0);
    // The dialog being created hands over its controls.
    void bind(EntryDialog* dialog);

    // Operations, in the order of the editor's table.
    void init();
    void loadEntry();
    void insertEntry();
    void updateEntry();
    void reset();
    void save();
    void passwordToggled();

    // The 确  定 handler: save with the main window kept from closing.
    void storeClicked();

    // What the dialog holds now.
    EntryForm form() const;

private:
    struct ReadOutcome {
        enum Kind { Found, Failed, Missing, Unreadable } kind = Found;
        HostServices::CallError error;
    };

    void store(EntryStore kind);
    void storeChange(const EntryValues& mine, bool passwordEdited);
    // After the host answered the store as done: tell, log, close, refresh.
    void stored(EntryStore kind, const SqlStatement& statement);
    // Reads the dialog's columns of the entry; tells nobody.
    ReadOutcome readEntry(const SqlStatement& statement, EntryRow& stored);
    void tellReadFailure(const ReadOutcome& outcome, MessageId failedMessage, const QString& what);
    // After a store the host answered as not done: why, from the connection.
    void storeFailed(EntryStore kind, const HostServices::CallError& error, const EntryValues& sent);
    void tooLong(EntryStore kind, const QString& column);
    static QString columnOf(const QString& serverText);
    void showDefaults();
    void closeDialog();

    HostServices& host_;
    ModuleContext& context_;
    ModuleValues& values_;
    ScheduleViews& views_;
    const ContextReports reports_;
    PasswordPrompt* prompt_ = nullptr;
    QPointer<EntryDialog> dialog_;
    // The entry as the open change dialog loaded it.
    EntryMerge::Loaded loaded_;
};
