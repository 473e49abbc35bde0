// Loads the schedule module, asks it for its two texts and prints them.
//   minimal-host [MODULE]    MODULE: the library's path, by default the installed one
#include <schedule/exports.h>

// Built with CMake, the path of the installed module's SONAME file; through
// pkg-config alone, the SONAME, which the loader finds in the system's folders.
#ifndef SCHEDULE_MODULE_FILE
#define SCHEDULE_MODULE_FILE "libschedule.so.2"
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <iconv.h>
#include <string>

namespace {

// The module's texts are code page 936; the terminal's are UTF-8.
std::string fromGbk(const char* text) {
    std::string out;
    iconv_t convert = iconv_open("UTF-8", "GBK");
    if (convert == reinterpret_cast<iconv_t>(-1))
        return text;
    char* in = const_cast<char*>(text);
    size_t inLeft = std::strlen(text);
    char buffer[256];
    while (inLeft > 0) {
        char* next = buffer;
        size_t outLeft = sizeof buffer;
        if (iconv(convert, &in, &inLeft, &next, &outLeft) == static_cast<size_t>(-1) && errno != E2BIG) {
            out += "?";
            ++in;
            --inLeft;
        }
        out.append(buffer, static_cast<size_t>(next - buffer));
    }
    iconv_close(convert);
    return out;
}

bool print(void* module, const char* name) {
    auto text = reinterpret_cast<ScheduleTextFn>(dlsym(module, name));
    if (text == nullptr) {
        std::fprintf(stderr, "minimal-host: the module has no function %s\n", name);
        return false;
    }
    std::fputs(fromGbk(text()).c_str(), stdout);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const char* file = argc > 1 ? argv[1] : SCHEDULE_MODULE_FILE;
    void* module = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "minimal-host: cannot load %s: %s\n", file, dlerror());
        return 1;
    }
    const bool ok = print(module, "系统接口_取版本信息") && print(module, "系统接口_取接口信息");
    // Unloading ends the module's objects.
    dlclose(module);
    return ok ? 0 : 1;
}
