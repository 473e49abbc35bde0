// Checks a module's requirement list ("file,version,至少" per line) against
// the versions the host declares for its components.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace refhost {

class VersionCheck {
public:
    // declared answers a component's version, nullopt when the host has none.
    using Lookup = std::function<std::optional<QString>(const QString& file)>;

    struct Outcome {
        bool accepted = false;
        QString reason; // why it was refused, in words for the user
    };
    static Outcome check(const QString& requirements, const Lookup& declared);
    // Dotted versions compared part by part as numbers; missing parts are 0.
    static int compare(const QString& a, const QString& b);
    static bool wellFormedVersion(const QString& version);
};

} // namespace refhost
