// The object behind the entry dialog: made once at start-up and kept until
// unload, it refers to the controls of whichever entry dialog is open and runs
// the operations of its table on them.
#pragma once

#include "data/EntryValues.h"
#include "entry/EntryForm.h"
#include "host/HostServices.h"

#include <QPointer>
#include <QStringList>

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

    // Opens the entry dialog modally for entryMode; returns when it has closed.
    void open();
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
    void store(EntryStore kind);
    // Reads the dialog's fields of the entry by id; false after telling the
    // user why there are none.
    bool readEntry(QStringList& fields);
    // Before a change is stored: true when the entry still holds what the
    // dialog loaded, else the user is told and nothing is stored.
    bool unchangedSinceLoad();
    // After a store the host answered as not done: why, from the connection.
    void storeFailed(EntryStore kind, const HostServices::CallError& error, const EntryValues& values);
    // A text longer than its column holds, told as such; the server's words when
    // it named no column.
    void tooLong(const QString& column, const QString& serverText = QString());
    void showDefaults();
    void message(const QString& id, const QString& extraText = QString());
    void log(const QString& code, const QString& text);
    void closeDialog();

    HostServices& host_;
    ModuleContext& context_;
    ModuleValues& values_;
    ScheduleViews& views_;
    PasswordPrompt* prompt_ = nullptr;
    QPointer<EntryDialog> dialog_;
    // The fields as the open change dialog loaded them.
    QStringList loaded_;
};
