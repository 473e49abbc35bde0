// The object behind the entry dialog; the dialog itself arrives with the entry
// editing work. Made once at start-up and kept until unload.
#pragma once

class HostServices;
class ScheduleViews;
struct ModuleContext;
struct ModuleValues;

class EntryEditor {
public:
    EntryEditor(HostServices& host, ModuleContext& context, ModuleValues& values, ScheduleViews& views);
    ~EntryEditor();

    // Opens the entry dialog modally in entryMode and returns when it closes;
    // until the dialog exists there is nothing to open.
    void open();

private:
    HostServices& host_;
    ModuleContext& context_;
    ModuleValues& values_;
    ScheduleViews& views_;
};
