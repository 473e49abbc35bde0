// Whether a search's count runs better without the semijoin. The caller's query
// picks zg_rc rows by id inside the count; where the server's plan reads the
// user's rows whole and looks each one up by id (an empty or a fuzzy search),
// gathering the caller's ids once is cheaper (and reads no other user's rows);
// where the plan starts from the few rows the caller's own terms pick through
// their indexes (an exact search), the semijoin is far cheaper. The server is
// asked for its plan once per count statement.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <optional>

namespace refhost {

class SqlRunner;

class CountPlan {
public:
    static CountPlan& instance();

    // The count statement as it is best sent: as given, or without the semijoin.
    QByteArray statementFor(const SqlRunner& sql, const QByteArray& count);

private:
    // Rows to start from below which the semijoin's lookups are the cheaper way.
    static constexpr qint64 fewRows = 100;
    // Plans kept at the most; a busy host starts again from none.
    static constexpr qsizetype keptPlans = 64;
    // nullopt when the server refuses the statement.
    static std::optional<bool> readsSchemeWhole(const SqlRunner& sql, const QByteArray& count);
    QMutex mutex_;
    QHash<QByteArray, bool> withoutSemijoin_;
};

} // namespace refhost
