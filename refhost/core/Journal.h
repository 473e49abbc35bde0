// Appends one JSON line per host call to the file named by REFHOST_JOURNAL.
#pragma once

#include <QMutex>
#include <QVariant>

namespace refhost {

class Journal {
public:
    static Journal& instance();
    void append(const char* functionName, const QVariantList& args, const QVariant& result);

private:
    Journal() = default;
    QMutex mutex_;
    bool reportedFailure_ = false;
};

} // namespace refhost
