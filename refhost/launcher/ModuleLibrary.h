// The module library (libschedule) loaded by name, as a host loads it, with
// its six exports resolved by their names.
#pragma once

#include <QLibrary>
#include <QStringList>

#include "HostCore.h"
#include "schedule/exports.h"

class ModuleLibrary {
public:
    // The exports' types from the module's public header.
    using OpenFn = ScheduleOpenFn;
    using OpenOnDateFn = ScheduleOpenOnDateFn;
    using CallFn = ScheduleCallDllFn;
    using TextFn = ScheduleTextFn;

    // Looks in SCHEDULE_HOST_DIR, then in the lib folder beside the program,
    // then where an installed module lies.
    bool load(QString* error);
    QStringList searched() const { return searched_; }

    // Each resolves its export; nullptr and a reason when it is missing.
    template <typename Fn> Fn resolve(const char* name, QString* error) {
#if defined(Q_OS_WIN)
        // Exported under their code page 936 names, as a Windows host asks for them.
        auto fn = reinterpret_cast<Fn>(library_.resolve(refhost::toGbk(QString::fromUtf8(name)).constData()));
#else
        auto fn = reinterpret_cast<Fn>(library_.resolve(name));
#endif
        if (!fn)
            *error = QStringLiteral("the module library has no function %1").arg(QString::fromUtf8(name));
        return fn;
    }

private:
    QLibrary library_;
    QStringList searched_;
};
