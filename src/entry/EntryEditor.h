// The object behind the entry dialog: made once at start-up and kept until
// unload, it refers to the controls of whichever entry dialog is open and runs
// the operations of its table on them.
#pragma once

#include "entry/EntryForm.h"

#include <QPointer>

class EntryDialog;
class ModuleState;

class EntryEditor {
public:
    explicit EntryEditor(ModuleState& module);
    ~EntryEditor();

    // Opens the entry dialog modally for entryMode; returns when it has closed.
    void openDialog();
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
    void showDefaults();
    void message(const QString& id, const QString& extraText = QString());
    void log(const QString& code, const QString& text);
    void closeDialog();

    ModuleState& module_;
    QPointer<EntryDialog> dialog_;
};
