/*
 * Keeps, under one mutex taken by each method that touches the tables, the statements noted
 * between begin() and end() on a connection, and a separate tally of unsaved transactions that
 * end() leaves alone.
 */
#include "OpenTransactions.h"

OpenTransactions& OpenTransactions::instance() {
    static OpenTransactions transactions;
    return transactions;
}

void OpenTransactions::begin(MYSQL* connection) {
    QMutexLocker lock(&mutex_);
    // A second begin() without an end() replaces the list, dropping what was noted before.
    open_.insert(connection, {});
}

void OpenTransactions::note(MYSQL* connection, const QByteArray& statement) {
    QMutexLocker lock(&mutex_);
    auto it = open_.find(connection);
    if (it != open_.end())
        it->append(statement);
}

QList<QByteArray> OpenTransactions::end(MYSQL* connection) {
    QMutexLocker lock(&mutex_);
    // Removes the entry, so later notes are ignored until the next begin(); with no open
    // transaction the list is empty.
    return open_.take(connection);
}

void OpenTransactions::countUnsaved(MYSQL* connection) {
    QMutexLocker lock(&mutex_);
    ++unsaved_[connection];
}

int OpenTransactions::unsaved(MYSQL* connection) {
    QMutexLocker lock(&mutex_);
    return unsaved_.value(connection);
}
