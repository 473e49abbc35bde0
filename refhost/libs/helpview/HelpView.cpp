// helpview: the help window of a module.
#include "HostBoundary.h"
#include "HostDialogs.h"

using namespace refhost;

// Journals all four arguments before the help window is opened; the staff number goes no further
// than the journal, and the dialog gets module and menu.
HOST_EXPORT void HOST_CALL 外部接口_帮助(std::intptr_t handle, const char* staff, const char* menu,
                                         const char* moduleNumber) {
    const QString module = fromGbk(moduleNumber);
    const QString menuNumber = fromGbk(menu);
    journal("外部接口_帮助", {handleArg(handle), fromGbk(staff), menuNumber, module}, QVariant());
    dialogs::help(module, menuNumber);
}
