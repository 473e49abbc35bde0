// What the reference host's libraries and launcher ask of hostbase beyond the
// host functions the module calls.
#pragma once

#include "HostCore.h"

// A statement done on the connection through 外部接口_执行语句: counted as a
// write, and named in the log when its transaction cannot be saved (ignored
// outside a transaction).
HOST_EXPORT void HOST_CALL refhost_note_statement(std::intptr_t handle, const char* statement);
// A statement of the connection failed with the server's error (moved: the
// connection went on to another server): inside a transaction begun by
// 外部接口_开始事务 the transaction is lost when its session went away or the
// server rolled it back.
HOST_EXPORT void HOST_CALL refhost_statement_failed(std::intptr_t handle, unsigned error, int moved,
                                                    const char* message);
// Why the connection's open transaction is lost (UTF-8), or null while it
// stands or none is open: its further statements are not run.
HOST_EXPORT const char* HOST_CALL refhost_lost_transaction(std::intptr_t handle);
// Writes made through the host on the connection so far: statements done, and
// transactions saved or rolled back (either changes what the connection reads).
HOST_EXPORT unsigned long long HOST_CALL refhost_writes_done(std::intptr_t handle);
// Transactions on the connection that ended without being saved: a commit that
// failed, one of unknown outcome, or a rollback.
HOST_EXPORT int HOST_CALL refhost_unsaved_transactions(std::intptr_t handle);
// How the connection's last transaction ended: 0 saved (or none yet), 1 failed
// or rolled back, 2 unknown (the server went away during the commit).
HOST_EXPORT int HOST_CALL refhost_last_commit_outcome(std::intptr_t handle);
