// Whether the database answered the feed lately, shared by the workers: after a
// failure every worker answers 503 at once for a second instead of waiting on
// the database again, and the change is said once on stderr each way.
#pragma once

#include <QString>
#include <atomic>

class FeedAvailability {
public:
    // True within a second after a failure.
    bool resting() const;
    // why: what failed, for the one line on stderr.
    void failed(const QString& why);
    void answered();

private:
    std::atomic<qint64> failedAt_{0}; // steady clock, milliseconds
    std::atomic<bool> down_{false};
};
