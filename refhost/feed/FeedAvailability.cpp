/*
 * Keeps two atomics: failedAt_ times the rest after a failure, while down_ remembers the state
 * last reported.
 */
#include "FeedAvailability.h"

#include "FeedClock.h"

#include <cstdio>

namespace {

constexpr qint64 restMilliseconds = 1000;

void say(const QString& line) {
    const QByteArray text = (QStringLiteral("schedule-host: ") + line + QLatin1Char('\n')).toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}

} // namespace

bool FeedAvailability::resting() const {
    const qint64 failed = failedAt_.load();
    return failed != 0 && feedSteadyMilliseconds() - failed < restMilliseconds;
}

void FeedAvailability::failed(const QString& why) {
    failedAt_.store(feedSteadyMilliseconds());
    // exchange lets only one of several workers failing together see false and write the line.
    if (!down_.exchange(true))
        say(why + QStringLiteral("; the feed answers 503 until it does"));
}

void FeedAvailability::answered() {
    // The plain load spares the usual path an atomic write.
    if (down_.load() && down_.exchange(false))
        say(QStringLiteral("the database answers again"));
}
