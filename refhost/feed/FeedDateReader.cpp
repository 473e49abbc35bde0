/*
 * Matches each text against an anchored pattern, then lets QDate or QTime judge the numbers, so a
 * wrong shape and an impossible value both end in nothing. time() and endOfDay() share one
 * pattern, and 24:00 passes only the latter.
 */
#include "FeedDateReader.h"

#include <QRegularExpression>

std::optional<QDate> FeedDateReader::date(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([0-9]{1,4})\\s*年\\s*([0-9]{1,2})\\s*月\\s*([0-9]{1,2})\\s*日\\s*$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int year = match.captured(1).toInt();
    // 2026年2月30日 fits the pattern, yet makes an invalid QDate and is refused below.
    const QDate day(year, match.captured(2).toInt(), match.captured(3).toInt());
    // Year 0 has no form in iCalendar; QDate would read it as 1 BC.
    if (year < 1 || !day.isValid())
        return std::nullopt;
    return day;
}

namespace {

QRegularExpressionMatch timeMatch(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([0-9]{1,2})\\s*:\\s*([0-9]{1,2})(?:\\s*:\\s*([0-9]{1,2}))?\\s*$"));
    return pattern.match(text);
}

} // namespace

bool FeedDateReader::endOfDay(const QString& text) {
    const auto match = timeMatch(text);
    // An absent seconds group is captured as an empty text; 24:00:01 is neither this nor a time().
    return match.hasMatch() && match.captured(1).toInt() == 24 && match.captured(2).toInt() == 0 &&
           (match.captured(3).isEmpty() || match.captured(3).toInt() == 0);
}

std::optional<QTime> FeedDateReader::time(const QString& text) {
    const auto match = timeMatch(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).isEmpty() ? 0 : match.captured(3).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}
