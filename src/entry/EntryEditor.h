// The object behind the entry dialog; the dialog itself arrives with the entry
// editing work. Made once at start-up and kept until unload.
#pragma once

class ModuleState;

class EntryEditor {
public:
    explicit EntryEditor(ModuleState& module);
    ~EntryEditor();

private:
    ModuleState& module_;
};
