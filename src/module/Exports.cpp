// The six functions the host calls. Each copies its texts (null = empty), runs
// inside ExportGuard and never fails towards the host.
#include "schedule/exports.h"
#include "data/CodePage936.h"
#include "module/ModuleEntry.h"
#include "module/ModuleState.h"
#include "module/StringBlock.h"
#include "module/internal/ExportGuard.h"

#include <cstdint>

namespace {

QString copied(const char* text) {
    return CodePage936::decode(text);
}

// The state is asked for at each call, so the first export call creates it. Every caller sits in a
// guarded lambda, which puts that creation under the guard too.
ModuleEntry entry() {
    return ModuleEntry(ModuleState::instance());
}

} // namespace

SCHEDULE_API void SCHEDULE_CALL 外部接口_调用dll(std::intptr_t handle, const char* staff, const char* menu,
                                                 const char* functionName, std::intptr_t block, int count) {
    ExportGuard::run("外部接口_调用dll", [&] {
        const QString staffNumber = copied(staff);
        const QString menuNumber = copied(menu);
        // Left as undecoded bytes because callByName compares bytes. A null name becomes an empty
        // one, which equals none of the known names, so nothing is called.
        const QByteArray name(functionName != nullptr ? functionName : "");
        const QList<QByteArray> strings = StringBlock::read(reinterpret_cast<const char*>(block), count);
        entry().callByName(handle, staffNumber, menuNumber, name, strings);
    });
}

SCHEDULE_API void SCHEDULE_CALL 外部接口_日程管理(std::intptr_t handle, const char* staff, const char* menu) {
    ExportGuard::run("外部接口_日程管理", [&] { entry().openSchedule(handle, copied(staff), copied(menu)); });
}

SCHEDULE_API void SCHEDULE_CALL 外部接口_日程管理_提醒(std::intptr_t handle, const char* staff,
                                                       const char* menu) {
    ExportGuard::run("外部接口_日程管理_提醒", [&] { entry().remind(handle, copied(staff), copied(menu)); });
}

// Here the menu comes before the staff number, the reverse of the other exports that take both.
// Both are const char*, so the compiler would not notice a swap.
SCHEDULE_API void SCHEDULE_CALL 外部接口_最新日程提醒(std::intptr_t handle, const char* menu,
                                                      const char* staff, const char* date) {
    ExportGuard::run("外部接口_最新日程提醒",
                     [&] { entry().openOnDate(handle, copied(menu), copied(staff), copied(date)); });
}

SCHEDULE_API const char* SCHEDULE_CALL 系统接口_取版本信息() {
    // Stays the empty literal if the body ends before the assignment, so the host gets a readable
    // text and not null.
    const char* text = "";
    ExportGuard::run("系统接口_取版本信息", [&] { text = entry().information(); });
    return text;
}

// The pointer leads into a buffer of the module state separate from the one of the version text,
// so a call here leaves that text intact.
SCHEDULE_API const char* SCHEDULE_CALL 系统接口_取接口信息() {
    const char* text = "";
    ExportGuard::run("系统接口_取接口信息", [&] { text = entry().declaration(); });
    return text;
}
