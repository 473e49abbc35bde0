/* The six functions the schedule module exports (libschedule.so, schedule.dll),
 * for hosts in C or C++. A host that loads the module by name resolves them with
 * dlsym / GetProcAddress and calls them through the pointer types below; one that
 * links the library calls them directly.
 *
 * Texts are NUL-terminated code page 936 (GBK), a null pointer reads as empty;
 * handles are intptr_t (32 bits on 32-bit Windows). Every call belongs on the
 * host's GUI thread. docs/exports.md and docs/integration.md say the rest. */
#ifndef SCHEDULE_EXPORTS_H
#define SCHEDULE_EXPORTS_H

#include <stdint.h>

/* stdcall on 32-bit Windows, the platform's default elsewhere. The host's own
 * library functions the module calls use the same convention. */
#if defined(_WIN32) && !defined(_WIN64)
#define SCHEDULE_CALL __stdcall
#else
#define SCHEDULE_CALL
#endif

/* On Windows schedule.def names the exports (undecorated, with ordinals), so the
 * module's own build marks nothing: a __declspec(dllexport) would add the
 * decorated _name@N forms to the table. */
#if defined(SCHEDULE_BUILDING_MODULE)
#if defined(_WIN32)
#define SCHEDULE_API
#else
#define SCHEDULE_API __attribute__((visibility("default")))
#endif
#elif defined(_WIN32)
#define SCHEDULE_API __declspec(dllimport)
#else
#define SCHEDULE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* 1: forwards by name to 2, 4 or 3; block holds count strings one after another. */
SCHEDULE_API void SCHEDULE_CALL 外部接口_调用dll(intptr_t handle, const char* staff, const char* menu,
                                                 const char* functionName, intptr_t block, int count);
/* 2: the schedule window on the server's date, modal; returns when it closes. */
SCHEDULE_API void SCHEDULE_CALL 外部接口_日程管理(intptr_t handle, const char* staff, const char* menu);
/* 3: the reminder check. */
SCHEDULE_API void SCHEDULE_CALL 外部接口_日程管理_提醒(intptr_t handle, const char* staff, const char* menu);
/* 4: the schedule window on a date (menu before staff). */
SCHEDULE_API void SCHEDULE_CALL 外部接口_最新日程提醒(intptr_t handle, const char* menu, const char* staff,
                                                      const char* date);
/* 5 and 6: the module's texts; each pointer stays valid until the next call of
 * the same function or until the module is unloaded. */
SCHEDULE_API const char* SCHEDULE_CALL 系统接口_取版本信息(void);
SCHEDULE_API const char* SCHEDULE_CALL 系统接口_取接口信息(void);

/* The same functions as a host resolves them by name. */
typedef void(SCHEDULE_CALL* ScheduleCallDllFn)(intptr_t handle, const char* staff, const char* menu,
                                               const char* functionName, intptr_t block, int count);
typedef void(SCHEDULE_CALL* ScheduleOpenFn)(intptr_t handle, const char* staff, const char* menu);
typedef void(SCHEDULE_CALL* ScheduleOpenOnDateFn)(intptr_t handle, const char* menu, const char* staff,
                                                  const char* date);
typedef const char*(SCHEDULE_CALL* ScheduleTextFn)(void);

#ifdef __cplusplus
}
#endif

#endif
