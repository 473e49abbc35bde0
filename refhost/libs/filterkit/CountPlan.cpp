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
// rows, Extra. The scheme's table is "z"; the semijoin reads it whole when it
// drives the plan and the caller's rows are looked up by id for each of its rows.
// Below manyRows those lookups cost less than gathering the caller's ids, which
// can read other users' rows through an index of its own.
std::optional<bool> CountPlan::readsSchemeWhole(const SqlRunner& sql, const QByteArray& count) {
    const auto plan = sql.rows("EXPLAIN " + count);
    if (!plan)
        return std::nullopt;
    if (plan->isEmpty() || plan->first().size() < 9 || plan->first()[2] != "z" ||
        plan->first()[8].toLongLong() < manyRows)
        return false;
    for (qsizetype i = 1; i < plan->size(); ++i) {
        const QList<QByteArray>& row = plan->at(i);
        if (row.size() >= 6 && row[2] != "z" && row[3] == "eq_ref" && row[5] == "PRIMARY")
            return true;
    }
    return false;
}

} // namespace refhost
