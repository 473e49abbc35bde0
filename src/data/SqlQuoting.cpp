/*
 * Reads one flag of the connection's server status as the quoting rule.
 */
#include "data/SqlQuoting.h"

#include <mysql.h>

SqlQuoting quotingOf(std::intptr_t connectionHandle) {
    auto* connection = reinterpret_cast<MYSQL*>(connectionHandle);
    unsigned int status = 0;
    // A missing connection or a failed read gives the server's default, so callers get no error.
    if (connection == nullptr ||
        mariadb_get_infov(connection, MARIADB_CONNECTION_SERVER_STATUS, &status) != 0)
        return SqlQuoting::BackslashEscapes;
    return (status & SERVER_STATUS_NO_BACKSLASH_ESCAPES) != 0 ? SqlQuoting::QuotesOnly
                                                              : SqlQuoting::BackslashEscapes;
}
