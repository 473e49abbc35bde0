/*
 * Measures, fits, formats and reads report texts without keeping state between calls. Fitting
 * counts code page 936 bytes against the table's width. Formatting works on decimal digit strings,
 * and reading accepts the grouped numbers that formatting writes, so totals can be taken from
 * formatted cells.
 */
#include "print/ReportTexts.h"

#include "data/CodePage936.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int widthUnitsPerByte = 17;

int characterWidth(char32_t character) {
    if (character < 0x80)
        return 1;
    return int(CodePage936::encode(QString::fromUcs4(&character, 1)).size());
}

// Adds one unit at the last digit of a string of decimal digits; true on a carry out.
bool incrementDigits(std::string& digits) {
    // "199" becomes "200" and returns false; "99" becomes "00" and returns true, and the caller
    // puts the "1" in front.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

QString groupThousands(const std::string& integer) {
    QString grouped;
    const int length = int(integer.size());
    for (int i = 0; i < length; ++i) {
        // A comma goes in wherever a multiple of three digits remains: "1234567" becomes
        // "1,234,567". The input must carry no sign.
        if (i > 0 && (length - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += QLatin1Char(integer[i]);
    }
    return grouped;
}

} // namespace

int ReportTexts::textWidth(const QString& text) {
    return int(CodePage936::encode(text).size());
}

ReportTexts::Fitted ReportTexts::fitText(const QStringList& parts, int tableWidth) {
    const QString joined = parts.join(QString());
    const int width = textWidth(joined);
    // A table 1700 wide holds 100 bytes.
    const int capacity = int(std::lround(double(tableWidth) / widthUnitsPerByte));
    if (width >= capacity) {
        QString cut;
        int used = 0;
        for (char32_t character : joined.toUcs4()) {
            used += characterWidth(character);
            if (used > capacity)
                break;
            cut += QString::fromUcs4(&character, 1);
        }
        return {.text = cut, .cut = true};
    }
    if (parts.size() <= 1)
        return {.text = joined, .cut = false};
    // Three parts of 40 bytes together in a capacity of 100 get gaps of 60 / 2 = 30 spaces. A
    // remainder is dropped, so the line can end slightly short of the right edge.
    const QString gap(int((capacity - width) / (parts.size() - 1)), QLatin1Char(' '));
    return {.text = parts.join(gap), .cut = false};
}

QString ReportTexts::formatNumber(double value, int decimals, bool thousands) {
    if (!std::isfinite(value))
        value = 0;
    decimals = std::clamp(decimals, -15, 15);
    // The shortest decimal text that reads back as value: ties are decided on
    // the digits the user sees (2.675 rounds to 2.68), not on binary leftovers.
    char buffer[400];
    // Works on the absolute value; the sign is added at the end, which makes ties round away from
    // zero on both sides.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    std::string text(buffer, written.ptr);
    const auto point = text.find('.');
    std::string integer = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);

    const int keep = std::max(decimals, 0);
    if (decimals >= 0) {
        const bool up = int(fraction.size()) > keep && fraction[keep] >= '5';
        fraction.resize(keep, '0');
        if (up) {
            // Integer and fraction are joined so a carry can cross the point: 9.996 to 2 places is
            // "999", becomes "1000", and splits into "10" and "00".
            std::string digits = integer + fraction;
            if (incrementDigits(digits))
                digits.insert(digits.begin(), '1');
            integer = digits.substr(0, digits.size() - keep);
            fraction = digits.substr(digits.size() - keep);
        }
    } else {
        const int drop = -decimals;
        if (int(integer.size()) < drop)
            integer.insert(0, drop - integer.size(), '0');
        // The first dropped digit decides: 1250 at -2 drops "50" and gives 1300. 50 at -2 leaves
        // no digits, so "0" stands in and rounds up to 100.
        const bool up = integer[integer.size() - drop] >= '5';
        integer.resize(integer.size() - drop);
        // assign, not = "0": GCC 12 takes the literal's copy for an overlap (-Wrestrict).
        if (integer.empty())
            integer.assign(1, '0');
        if (up && incrementDigits(integer))
            integer.insert(integer.begin(), '1');
        integer.append(drop, '0');
        fraction.clear();
    }
    // Padding can leave zeros in front: 7 at -2 arrives here as "000" and becomes "0".
    while (integer.size() > 1 && integer.front() == '0')
        integer.erase(integer.begin());

    // Tested after rounding, so -0.001 at 2 places prints "0.00" without a minus.
    const bool zero = integer.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    QString result = thousands ? groupThousands(integer) : QString::fromLatin1(integer);
    if (keep > 0)
        result += QLatin1Char('.') + QString::fromLatin1(fraction);
    if (value < 0 && !zero)
        result.prepend(QLatin1Char('-'));
    return result;
}

double ReportTexts::readNumber(const QString& text) {
    return numberIn(text).value_or(0);
}

std::optional<double> ReportTexts::numberIn(const QString& text) {
    QString trimmed = text.trimmed();
    // Group commas only between digits of the integer part.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d*)?$"));
    if (trimmed.contains(QLatin1Char(',')) && grouped.match(trimmed).hasMatch())
        trimmed.remove(QLatin1Char(','));
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
