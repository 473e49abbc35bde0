// libschedule.so opened by path and its exports looked up by name, as a host
// reaches them (with the public header's types); loaded for one test and
// unloaded at its end.
#pragma once

#include "schedule/exports.h"

#include <dlfcn.h>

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
    ScheduleCallDllFn call() const { return get<ScheduleCallDllFn>("外部接口_调用dll"); }
    ScheduleOpenFn open() const { return get<ScheduleOpenFn>("外部接口_日程管理"); }
    ScheduleOpenFn remind() const { return get<ScheduleOpenFn>("外部接口_日程管理_提醒"); }
    ScheduleOpenOnDateFn openOnDate() const { return get<ScheduleOpenOnDateFn>("外部接口_最新日程提醒"); }
    ScheduleTextFn information() const { return get<ScheduleTextFn>("系统接口_取版本信息"); }
    ScheduleTextFn declaration() const { return get<ScheduleTextFn>("系统接口_取接口信息"); }

private:
    void* handle_;
};
