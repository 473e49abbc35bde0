#include "CountPlan.h"

#include "SqlRunner.h"

#include <QMutexLocker>

namespace refhost {

CountPlan& CountPlan::instance() {
    static CountPlan plans;
    return plans;
}

QByteArray CountPlan::statementFor(const SqlRunner& sql, const QByteArray& count) {
    std::optional<bool> withoutSemijoin;
    {
        const QMutexLocker lock(&mutex_);
        const auto it = withoutSemijoin_.constFind(count);
        if (it != withoutSemijoin_.constEnd())
            withoutSemijoin = *it;
    }
    if (!withoutSemijoin) {
        withoutSemijoin = readsSchemeWhole(sql, count);
        // A statement the server refused is not planned: the count reports it.
        if (!withoutSemijoin)
            return count;
        const QMutexLocker lock(&mutex_);
        if (withoutSemijoin_.size() >= keptPlans)
            withoutSemijoin_.clear();
        withoutSemijoin_.insert(count, *withoutSemijoin);
    }
    return *withoutSemijoin ? "SET STATEMENT optimizer_switch='semijoin=off' FOR " + count : count;
}

// The plan's rows: id, select_type, table, type, possible_keys, key, key_len, ref,
// rows, Extra. The semijoin reads the rows the plan starts from (the user's rows
// whole, for an empty or a fuzzy search) and looks each one up in the other
// table; from fewer than fewRows (an exact search's matches) that costs less
// than gathering the caller's ids.
std::optional<bool> CountPlan::readsSchemeWhole(const SqlRunner& sql, const QByteArray& count) {
    const auto plan = sql.rows("EXPLAIN " + count);
    if (!plan)
        return std::nullopt;
    if (plan->isEmpty() || plan->first().size() < 9 || plan->first()[8].toLongLong() < fewRows)
        return false;
    // A later row of the outer select is the semijoin's lookup per starting row
    // (by id, or through an index of the user's rows when the optimizer sees few).
    for (qsizetype i = 1; i < plan->size(); ++i) {
        const QList<QByteArray>& row = plan->at(i);
        if (row.size() >= 2 && row[1] == "PRIMARY")
            return true;
    }
    return false;
}

} // namespace refhost
