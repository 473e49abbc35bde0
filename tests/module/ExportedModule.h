// libschedule.so opened by path and its exports looked up by name, as a host
// reaches them; loaded for one test and unloaded at its end.
#pragma once

#include <cstdint>
#include <dlfcn.h>

using CallFn = void (*)(std::intptr_t, const char*, const char*, const char*, std::intptr_t, int);
using OpenFn = void (*)(std::intptr_t, const char*, const char*);
using OpenOnDateFn = void (*)(std::intptr_t, const char*, const char*, const char*);
using TextFn = const char* (*)();

class ModuleLibrary {
public:
    ModuleLibrary() : handle_(dlopen(SCHEDULE_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
    ~ModuleLibrary() {
        if (handle_ != nullptr)
            dlclose(handle_);
    }
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;
    bool ok() const { return handle_ != nullptr; }
    template <typename F> F get(const char* name) const { return reinterpret_cast<F>(dlsym(handle_, name)); }
    CallFn call() const { return get<CallFn>("外部接口_调用dll"); }
    OpenFn open() const { return get<OpenFn>("外部接口_日程管理"); }
    OpenFn remind() const { return get<OpenFn>("外部接口_日程管理_提醒"); }
    OpenOnDateFn openOnDate() const { return get<OpenOnDateFn>("外部接口_最新日程提醒"); }
    TextFn information() const { return get<TextFn>("系统接口_取版本信息"); }
    TextFn declaration() const { return get<TextFn>("系统接口_取接口信息"); }

private:
    void* handle_;
};
