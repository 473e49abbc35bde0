// One worker thread's hold on the database: its own connection, opened when
// first needed and again after a failure, and the index the digest reads
// through. A failure is told by what the server said: a missing privilege, a
// missing table, or no answer.
#pragma once

#include "HostCore.h"

#include <QString>

class FeedWorker {
public:
    explicit FeedWorker(const refhost::ConnectionParams& database);
    ~FeedWorker();
    FeedWorker(const FeedWorker&) = delete;
    FeedWorker& operator=(const FeedWorker&) = delete;

    // The connection, or nullptr when none could be opened.
    MYSQL* connection();
    const QString& staffIndex() const { return staffIndex_; }
    // What went wrong on the connection, in a line for the log; the connection
    // is dropped, so the next request opens a new one.
    QString failure();

private:
    refhost::ConnectionParams database_;
    MYSQL* connection_ = nullptr;
    QString staffIndex_;
    bool connectFailed_ = false;
};
