// The one owner of all module-wide state: created at the first export call,
// destroyed at unload. Everything else receives what it needs by reference.
#pragma once

#include "host/HostServices.h"
#include "host/ModuleContext.h"
#include "host/ModuleValues.h"
#include "module/RoomLinks.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class ScheduleController;
class ListPager;
class EntryEditor;
class PasswordPrompt;
class ReportBuilder;

class ModuleState {
public:
    // Creates the state on first use, in the order the module-wide objects are made.
    static ModuleState& instance();
    // Called at unload.
    static void destroy();

    ModuleContext context;
    HostServices host{context.staffNumber};
    // Values the entry dialog and the password prompt hand back, and the print values.
    ModuleValues values;
    // The rooms' calls to one another, answered by the objects below.
    RoomLinks links{*this};

    // Module-wide objects, in creation order (values.formulaColumns is the text
    // list made fourth).
    std::unique_ptr<ScheduleController> controller;
    std::vector<std::unique_ptr<ListPager>> pagers;
    std::unique_ptr<EntryEditor> entryEditor;
    std::unique_ptr<PasswordPrompt> passwordPrompt;

    // The report build with its progress window and preview watch, made at the
    // first print of the query list; and the print settings dialog while open.
    std::unique_ptr<ReportBuilder> reportBuilder;
    QPointer<QWidget> printSettingsDialog;

    // The GBK texts last returned by the two describing exports; each stays
    // valid until the next call of the same export.
    QByteArray informationText;
    QByteArray declarationText;

    // Destroys every window the module made and left open (previews, the
    // progress window, the print settings dialog), a closed one waiting for its
    // deferred delete included, while the module's code is still loaded.
    void closeWindows();

    ~ModuleState();

private:
    ModuleState();
};
