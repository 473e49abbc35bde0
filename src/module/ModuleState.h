// The one owner of all module-wide state: created at the first export call,
// destroyed at unload. Everything else receives what it needs by reference.
#pragma once

#include "host/HostServices.h"
#include "module/ModuleContext.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ScheduleController;
class ListPager;
class EntryEditor;
class PasswordPrompt;

class ModuleState {
public:
    // Creates the state on first use, in the order the module-wide objects are made.
    static ModuleState& instance();
    // Called at unload.
    static void destroy();

    ModuleContext context;
    HostServices host{context.staffNumber};

    // Module-wide objects, in creation order.
    std::unique_ptr<ScheduleController> controller;
    std::vector<std::unique_ptr<ListPager>> pagers;
    std::unique_ptr<EntryEditor> entryEditor;
    QStringList printTexts;
    std::unique_ptr<PasswordPrompt> passwordPrompt;

    // Values the entry dialog and the password prompt hand back.
    int entryMode = 0;
    int editedEntryId = 0;
    QString expectedPassword;
    bool passwordAccepted = false;
    QString storedViewPassword;

    // The GBK texts last returned by the two describing exports; each stays
    // valid until the next call of the same export.
    QByteArray informationText;
    QByteArray declarationText;

    ~ModuleState();

private:
    ModuleState();
};
