// The stored view password is input: whatever a row holds, telling the hash
// form apart and verifying against it must neither crash nor take the cost the
// row names. A value in the hash form whose cost is above the module's own is
// refused unworked; one within it is worked out at most at the module's cost.
#include "data/CodePage936.h"
#include "data/ViewPassword.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 512)
        return 0;
    const QString stored =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool hashForm = isViewPasswordHash(stored);
    const auto start = std::chrono::steady_clock::now();
    const bool accepted = verifyViewPassword(QStringLiteral("Ab1"), stored);
    const auto spent = std::chrono::steady_clock::now() - start;
    // A clear value is accepted only when it is the typed text byte for byte in
    // the column's code page (what an earlier writer stored); a hash only when it is one of it.
    if (accepted && !hashForm && CodePage936::encode(stored) != CodePage936::encode(QStringLiteral("Ab1")))
        std::abort();
    // The module's own cost takes well under a second even instrumented.
    if (spent > std::chrono::seconds(5))
        std::abort();
    return 0;
}
