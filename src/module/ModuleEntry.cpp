/*
 * Turns the export calls into work on the one shared ModuleState. Both opening calls ignore a zero
 * handle and bring a window that is already open to the front; otherwise they pass the version
 * check, fill the context and run the main window modally. callByName leads into the same methods
 * by name. The object holds only a reference, so whatever must outlast a call is kept in the
 * state.
 */
#include "module/ModuleEntry.h"

#include "data/CodePage936.h"
#include "mainwindow/MainWindowOpener.h"
#include "mainwindow/ScheduleController.h"
#include "module/ModuleState.h"
#include "module/internal/ModuleTexts.h"
#include "module/internal/ReminderCheck.h"

// The handle goes into the context before the check and stays there after a refusal; the callers
// write staff, menu and date only once it is accepted.
bool ModuleEntry::acceptConnection(std::intptr_t connectionHandle) {
    module_.context.connectionHandle = connectionHandle;
    return module_.host.checkVersions(connectionHandle, ModuleTexts::versionRequirements()) != 0;
}

void ModuleEntry::openMainWindow() {
    MainWindowOpener::open(*module_.controller);
    // The export returns with none of the module's windows left: a host may
    // unload the library next, and a window left open would run its code.
    module_.closeWindows();
}

bool ModuleEntry::windowOpen() const {
    return module_.controller && module_.controller->window() != nullptr;
}

void ModuleEntry::openSchedule(std::intptr_t connectionHandle, const QString& staffNumber,
                               const QString& menuNumber) {
    module_.host.trace("008_2001_001");
    if (connectionHandle == 0)
        return;
    // Nested in the open window's modal loop: one window, whose context stays.
    if (windowOpen()) {
        module_.controller->bringToFront(QString());
        return;
    }
    // Must come after the open-window test: it overwrites the context's handle, which the open
    // window is still using.
    if (!acceptConnection(connectionHandle))
        return;
    module_.context.staffNumber = staffNumber;
    module_.context.menuNumber = menuNumber;
    // The context outlives a window, so the date of an earlier openOnDate would otherwise still
    // apply to this one.
    module_.context.startDate.clear();
    openMainWindow();
}

void ModuleEntry::openOnDate(std::intptr_t connectionHandle, const QString& menuNumber,
                             const QString& staffNumber, const QString& date) {
    module_.host.trace("008_2001_002");
    if (connectionHandle == 0)
        return;
    if (windowOpen()) {
        // Only the date reaches the open window; the handle, staff and menu of this call are
        // dropped.
        module_.controller->bringToFront(date);
        return;
    }
    if (!acceptConnection(connectionHandle))
        return;
    module_.context.staffNumber = staffNumber;
    module_.context.menuNumber = menuNumber;
    module_.context.startDate = date;
    openMainWindow();
}

void ModuleEntry::remind(std::intptr_t connectionHandle, const QString& staffNumber,
                         const QString& menuNumber) {
    ReminderCheck(module_).run(connectionHandle, staffNumber, menuNumber);
}

void ModuleEntry::callByName(std::intptr_t handle, const QString& staffNumber, const QString& menuNumber,
                             const QByteArray& functionName, const QList<QByteArray>& strings) {
    // Byte for byte: case and blanks count.
    if (functionName == CodePage936::encode(QStringLiteral("外部接口_日程管理"))) {
        openSchedule(handle, staffNumber, menuNumber);
    } else if (functionName == CodePage936::encode(QStringLiteral("外部接口_最新日程提醒"))) {
        // The first string is the date and later ones are ignored; with no string nothing opens.
        if (!strings.isEmpty())
            openOnDate(handle, menuNumber, staffNumber, CodePage936::decode(strings.first()));
    } else if (functionName == CodePage936::encode(QStringLiteral("外部接口_日程管理_提醒"))) {
        // A string must be present, but its content is not used.
        if (!strings.isEmpty())
            remind(handle, staffNumber, menuNumber);
    }
}

const char* ModuleEntry::information() {
    // Stored in the state because a pointer into a local array would dangle once this returns.
    module_.informationText = CodePage936::encode(ModuleTexts::information());
    return module_.informationText.constData();
}

const char* ModuleEntry::declaration() {
    module_.declarationText = CodePage936::encode(ModuleTexts::declaration());
    return module_.declarationText.constData();
}
