// What the reference host's libraries and launcher ask of hostbase beyond the
// host functions the module calls.
#pragma once

#include "HostCore.h"

// A statement done on the connection through 外部接口_执行语句: counted as a write,
// and kept for a replay of the transaction it belongs to (outside one it is not kept).
HOST_EXPORT void HOST_CALL refhost_note_statement(std::intptr_t handle, const char* statement);
// Writes made through the host on the connection so far: statements done, and
// transactions saved or rolled back (either changes what the connection reads).
HOST_EXPORT unsigned long long HOST_CALL refhost_writes_done(std::intptr_t handle);
// Transactions on the connection that ended without being saved: a commit that
// finally failed, or a rollback.
HOST_EXPORT int HOST_CALL refhost_unsaved_transactions(std::intptr_t handle);
