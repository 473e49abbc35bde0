// The moments the feed's bounds are measured in: a steady clock in
// milliseconds, which a change of the system's time does not move.
#pragma once

#include <QtGlobal>
#include <chrono>

inline qint64 feedSteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
