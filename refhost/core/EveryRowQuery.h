// Whether a caller's query names every row of zg_rc by id and nothing else.
// Under a filter scheme such a query adds no condition of its own, so the
// host counts and pages the scheme's rows directly instead of matching each of
// them against the query's ids.
#pragma once

#include <QByteArray>

namespace refhost {

class EveryRowQuery {
public:
    // Only the plain form is taken, with any case, spacing, back-quotes and
    // trailing ";": anything more (a condition, a join, a limit, a comment, a
    // second statement) is the caller's own meaning and is kept whole.
    static bool matches(const QByteArray& query);
};

} // namespace refhost
