/*
 * Follows each connection's transaction from begin to finish under one mutex. The record made by
 * begin gathers statements and a possible loss until end removes it and hands it over. The caller
 * then reports the result to finish, which keeps it apart from the record, so the last outcome and
 * the unsaved count outlive the transaction.
 */
#include "OpenTransactions.h"

OpenTransactions& OpenTransactions::instance() {
    static OpenTransactions transactions;
    return transactions;
}

void OpenTransactions::begin(MYSQL* connection) {
    QMutexLocker lock(&mutex_);
    // Replaces a record the connection still has, so its statements and lost reason do not carry
    // over.
    open_.insert(connection, {});
}

bool OpenTransactions::isOpen(MYSQL* connection) {
    QMutexLocker lock(&mutex_);
    return open_.contains(connection);
}

void OpenTransactions::note(MYSQL* connection, const QByteArray& statement) {
    QMutexLocker lock(&mutex_);
    auto it = open_.find(connection);
    if (it != open_.end())
        it->statements.append(statement);
}

void OpenTransactions::markLost(MYSQL* connection, const QString& reason) {
    QMutexLocker lock(&mutex_);
    auto it = open_.find(connection);
    if (it != open_.end() && it->lost.isEmpty())
        it->lost = reason;
}

std::optional<QString> OpenTransactions::lostReason(MYSQL* connection) {
    QMutexLocker lock(&mutex_);
    auto it = open_.find(connection);
    if (it == open_.end())
        return std::nullopt;
    return it->lost;
}

std::optional<OpenTransactions::Open> OpenTransactions::end(MYSQL* connection) {
    QMutexLocker lock(&mutex_);
    auto it = open_.find(connection);
    if (it == open_.end())
        return std::nullopt;
    // Copied first, as the erase destroys the record.
    Open open = *it;
    open_.erase(it);
    return open;
}

void OpenTransactions::finish(MYSQL* connection, Outcome outcome) {
    QMutexLocker lock(&mutex_);
    last_.insert(connection, outcome);
    if (outcome != Outcome::Saved)
        ++unsaved_[connection];
}

int OpenTransactions::unsaved(MYSQL* connection) {
    QMutexLocker lock(&mutex_);
    return unsaved_.value(connection);
}

OpenTransactions::Outcome OpenTransactions::lastOutcome(MYSQL* connection) {
    QMutexLocker lock(&mutex_);
    return last_.value(connection, Outcome::Saved);
}
