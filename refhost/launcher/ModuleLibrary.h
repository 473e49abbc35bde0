// The module library (libschedule) loaded by name, as a host loads it, with
// its six exports resolved by their names.
#pragma once

#include <QLibrary>
#include <QStringList>
#include <cstdint>

#include "HostCore.h"

class ModuleLibrary {
public:
    using OpenFn = void(HOST_CALL*)(std::intptr_t, const char*, const char*);
    using OpenOnDateFn = void(HOST_CALL*)(std::intptr_t, const char*, const char*, const char*);
    using CallFn = void(HOST_CALL*)(std::intptr_t, const char*, const char*, const char*, std::intptr_t, int);
    using TextFn = const char*(HOST_CALL*)();

    // Looks in SCHEDULE_HOST_DIR, then in the lib folder beside the program.
    bool load(QString* error);
    QStringList searched() const { return searched_; }

    // Each resolves its export; nullptr and a reason when it is missing.
    template <typename Fn> Fn resolve(const char* name, QString* error) {
        auto fn = reinterpret_cast<Fn>(library_.resolve(name));
        if (!fn)
            *error = QStringLiteral("the module library has no function %1").arg(QString::fromUtf8(name));
        return fn;
    }

private:
    QLibrary library_;
    QStringList searched_;
};
