/*
 * Keeps a mutex-guarded tally of writes for each connection pointer; a connection not yet counted
 * reads as 0.
 */
#include "ConnectionWrites.h"

ConnectionWrites& ConnectionWrites::instance() {
    static ConnectionWrites writes;
    return writes;
}

void ConnectionWrites::count(MYSQL* connection) {
    const QMutexLocker lock(&mutex_);
    ++writes_[connection];
}

quint64 ConnectionWrites::writes(MYSQL* connection) {
    const QMutexLocker lock(&mutex_);
    return writes_.value(connection);
}
