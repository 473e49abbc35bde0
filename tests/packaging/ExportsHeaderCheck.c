/* Compiled, not run, as C and as C++ for each target the header serves
 * (tests/packaging/CMakeLists.txt): every export has the type of its pointer,
 * handles are as wide as a pointer, and the pointers carry stdcall exactly
 * where EXPECT_STDCALL says (32-bit Windows). */
#include <schedule/exports.h>

#ifdef __cplusplus
#define CHECK(condition, message) static_assert(condition, message)
#else
#define CHECK(condition, message) _Static_assert(condition, message)
#endif

CHECK(sizeof(intptr_t) == sizeof(void*), "a handle is as wide as a pointer");
CHECK(sizeof(intptr_t) == EXPECT_POINTER_BYTES, "the target's pointer width");

/* An export whose convention or parameters differ from its pointer type does
 * not convert (an error in C++, a warning made an error in C). */
ScheduleCallDllFn callDll = &外部接口_调用dll;
ScheduleOpenFn open = &外部接口_日程管理;
ScheduleOpenFn remind = &外部接口_日程管理_提醒;
ScheduleOpenOnDateFn openOnDate = &外部接口_最新日程提醒;
ScheduleTextFn information = &系统接口_取版本信息;
ScheduleTextFn declaration = &系统接口_取接口信息;

#ifdef __cplusplus
template <typename A, typename B> struct Same {
    enum { value = 0 };
};
template <typename A> struct Same<A, A> {
    enum { value = 1 };
};
static_assert(Same<ScheduleTextFn, const char* (*)(void)>::value == !EXPECT_STDCALL,
              "stdcall on 32-bit Windows only");
static_assert(Same<ScheduleOpenFn, void (*)(intptr_t, const char*, const char*)>::value == !EXPECT_STDCALL,
              "stdcall on 32-bit Windows only");
#endif
