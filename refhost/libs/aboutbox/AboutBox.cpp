// aboutbox: the about dialog of a module.
#include "HostBoundary.h"
#include "HostDialogs.h"

using namespace refhost;

// Converts the two GBK texts once and journals the call before the dialog opens, with an empty
// result since nothing is returned.
HOST_EXPORT void HOST_CALL 外部接口_关于(std::intptr_t handle, const char* title, const char* version) {
    const QString caption = fromGbk(title);
    const QString versionText = fromGbk(version);
    journal("外部接口_关于", {handleArg(handle), caption, versionText}, QVariant());
    dialogs::about(caption, versionText);
}
