/*
 * Holds one total per connection in a hash guarded by a single mutex. A new count replaces the
 * entry and restarts its age; a finished fill then marks it for one hand-out to the next count,
 * while page moves may read it repeatedly until it expires or the search differs.
 */
#include "KeptTotals.h"

#include <QMutexLocker>

namespace refhost {

KeptTotals& KeptTotals::instance() {
    static KeptTotals totals;
    return totals;
}

void KeptTotals::keep(const Search& search, int total) {
    const QMutexLocker lock(&mutex_);
    Kept& kept = kept_[search.connection];
    kept.search = search;
    kept.total = total;
    kept.counted.start();
    kept.justFilled = false;
}

void KeptTotals::filled(const Search& search) {
    const QMutexLocker lock(&mutex_);
    const auto it = kept_.find(search.connection);
    if (it != kept_.end() && it->search == search)
        it->justFilled = true;
}

void KeptTotals::forget(MYSQL* connection) {
    const QMutexLocker lock(&mutex_);
    kept_.remove(connection);
}

std::optional<int> KeptTotals::forPageMove(const Search& search) {
    const QMutexLocker lock(&mutex_);
    const auto it = kept_.find(search.connection);
    if (it == kept_.end() || !(it->search == search) || it->counted.hasExpired(maxAgeMs))
        return std::nullopt;
    return it->total;
}

std::optional<int> KeptTotals::takeAfterFill(const Search& search) {
    const QMutexLocker lock(&mutex_);
    const auto it = kept_.find(search.connection);
    if (it == kept_.end() || !it->justFilled)
        return std::nullopt;
    // Cleared before the searches are compared: a count of another search uses up the mark too.
    it->justFilled = false;
    if (!(it->search == search))
        return std::nullopt;
    return it->total;
}

} // namespace refhost
