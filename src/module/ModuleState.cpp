#include "module/ModuleState.h"

#include "entry/EntryEditor.h"
#include "entry/PasswordPrompt.h"
#include "mainwindow/MainWindowOpener.h"
#include "mainwindow/ScheduleController.h"
#include "paging/ListPager.h"
#include "print/ReportBuilder.h"
#include "widgets/SkinPictureCache.h"

namespace {

// Destroyed with the library image: at unload, or at exit for a host that
// never unloads it.
std::unique_ptr<ModuleState>& holder() {
    // Made first, so it is destroyed after the state, which empties it.
    SkinPictureCache::shared();
    static std::unique_ptr<ModuleState> state;
    return state;
}

} // namespace

ModuleState& ModuleState::instance() {
    std::unique_ptr<ModuleState>& state = holder();
    if (!state)
        state.reset(new ModuleState());
    return *state;
}

void ModuleState::destroy() {
    holder().reset();
}

ModuleState::ModuleState() {
    controller = std::make_unique<ScheduleController>(host, context, values, pagers, links);
    pagers.clear();
    entryEditor = std::make_unique<EntryEditor>(host, context, values, links);
    values.formulaColumns.clear();
    passwordPrompt = std::make_unique<PasswordPrompt>(host, context, values);
    // Made after the editor, which asks it for the password of a protected entry.
    entryEditor->usePasswordPrompt(passwordPrompt.get());
}

void ModuleState::closeWindows() {
    delete printSettingsDialog.data();
    if (reportBuilder)
        reportBuilder->closeWindows();
}

ModuleState::~ModuleState() {
    // Unload order: controller, the pagers and their list, the two dialogs'
    // objects; the texts go with the members.
    controller.reset();
    pagers.clear();
    entryEditor.reset();
    passwordPrompt.reset();
    closeWindows();
    reportBuilder.reset();
    // The skin's pictures, once no window shows them.
    SkinPictureCache::shared().release();
    // Last: a QApplication the module made for a host without one.
    MainWindowOpener::releaseApplication();
}
