/*
 * Holds one fill total for all connections together behind a mutex, so a newer keep replaces
 * whatever another connection left there.
 */
#include "LastFillTotal.h"

#include <QMutexLocker>

namespace refhost {

LastFillTotal& LastFillTotal::instance() {
    static LastFillTotal totals;
    return totals;
}

void LastFillTotal::keep(MYSQL* connection, const QByteArray& query, const QByteArray& scheme,
                         const QByteArray& condition, int total) {
    const QMutexLocker lock(&mutex_);
    last_ = Fill{connection, query, scheme, condition, total};
}

void LastFillTotal::forget(MYSQL* connection) {
    const QMutexLocker lock(&mutex_);
    // A total kept by a different connection stays, as it may still be waiting for its own count.
    if (last_ && last_->connection == connection)
        last_.reset();
}

std::optional<int> LastFillTotal::take(MYSQL* connection, const QByteArray& query, const QByteArray& scheme,
                                       const QByteArray& condition) {
    const QMutexLocker lock(&mutex_);
    if (!last_ || last_->connection != connection)
        return std::nullopt;
    const Fill fill = *last_;
    // Emptied before the comparison, so a count of another query on this connection uses the total
    // up as well.
    last_.reset();
    if (fill.query != query || fill.scheme != scheme || fill.condition != condition)
        return std::nullopt;
    return fill.total;
}

} // namespace refhost
