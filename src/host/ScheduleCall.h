// Calling convention of the exports and of the host's functions: stdcall on
// 32-bit Windows, the platform's default elsewhere.
#pragma once

#if defined(_WIN32) && !defined(_WIN64)
#define SCHEDULE_CALL __stdcall
#else
#define SCHEDULE_CALL
#endif
