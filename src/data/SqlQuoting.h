// How the server reads a backslash in a quoted text: as an escape (its default)
// or as itself (sql_mode NO_BACKSLASH_ESCAPES). The connection says which in its
// server status, so the quoting follows the server the statement goes to.
#pragma once

#include <cstdint>

enum class SqlQuoting {
    BackslashEscapes, // "\" starts an escape: "\\", "\0" and the like
    QuotesOnly,       // "\" is a character like any other; only "''" is special
};

// The quoting of the connection behind a host's handle (a MYSQL*); the server's
// default for no connection.
SqlQuoting quotingOf(std::intptr_t connectionHandle);
