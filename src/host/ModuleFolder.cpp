/*
 * Finds the folder of the binary this code is linked into by asking the platform loader which
 * module holds a known address.
 */
#include "host/ModuleFolder.h"

#include <QFileInfo>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {
// Its address lies inside this module, so the loader names this file and not the host program.
const int anchor = 0;
} // namespace

QString ModuleFolder::path() {
#if defined(_WIN32)
    HMODULE module = nullptr;
    wchar_t file[MAX_PATH] = {};
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&anchor), &module) &&
        GetModuleFileNameW(module, file, MAX_PATH) > 0)
        return QFileInfo(QString::fromWCharArray(file)).absolutePath();
#else
    Dl_info info{};
    if (dladdr(&anchor, &info) != 0 && info.dli_fname != nullptr)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
    return {};
}
