// Any list text read as a number, as the totals and the typed boxes read it:
// finite, within range, and a number written by formatNumber reads back as the
// rounded number.
#include "print/ReportTexts.h"
#include "print/TextNumber.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const int decimals = int(data[0] % 7) - 3; // -3 to 3, as the dialog allows
    const bool thousands = data[0] & 0x80;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (!std::isfinite(readNumber(text)) || !std::isfinite(ReportTexts::readNumber(text)))
        std::abort();
    const qint64 truncated = readTruncatedNumber(text);
    if (truncated < INT_MIN || truncated > INT_MAX)
        std::abort();
    if (ReportTexts::textWidth(text) < 0)
        std::abort();
    const std::optional<double> number = ReportTexts::numberIn(text);
    if (number && std::fabs(*number) < 1e12) {
        const QString written = ReportTexts::formatNumber(*number, decimals, thousands);
        const std::optional<double> back = ReportTexts::numberIn(written);
        const double step = std::pow(10.0, -decimals);
        if (!back || std::fabs(*back - *number) > step / 2 + 1e-9 * std::max(1.0, std::fabs(*number)))
            std::abort();
    }
    const ReportTexts::Fitted fitted = ReportTexts::fitText(text.split(u'|'), int(size) * 17);
    (void)fitted;
    return 0;
}
