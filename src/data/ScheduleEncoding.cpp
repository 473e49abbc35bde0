/*
 * Converts between stored texts and dates, times, flags and numbers. Writing and reading share the
 * same three date marks. Two number readers build on numberPrefix: readNumber accepts any text and
 * falls back to 0 or the nearest limit, while parseInt32 refuses what it can't read in full. Times
 * go through the lenient reader, so their parts are not range-checked.
 */
#include "data/ScheduleEncoding.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace {

const QChar yearMark(0x5E74);  // 年
const QChar monthMark(0x6708); // 月
const QChar dayMark(0x65E5);   // 日

// Length of the decimal number at the start of text (sign, digits, optional
// fraction); 0 when there is none.
qsizetype numberPrefix(const QString& text, qsizetype from = 0) {
    qsizetype i = from;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    const qsizetype digitsFrom = i;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps only ASCII ones.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    qsizetype digits = i - digitsFrom;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        qsizetype j = i + 1;
        while (j < text.size() && text[j].isDigit() && text[j].unicode() < 128)
            ++j;
        // A point counts only with a digit on at least one side: "5." and ".5" both have length 2,
        // while "." alone has 0.
        if (j - i - 1 > 0 || digits > 0) {
            digits += j - i - 1;
            i = j;
        }
    }
    // The sign is part of the length, but a sign without digits gives 0.
    return digits > 0 ? i - from : 0;
}

} // namespace

QString ScheduleEncoding::dateKey(const QDate& date) {
    return dateKey(date.year(), date.month(), date.day());
}

QString ScheduleEncoding::dateKey(int year, int month, int day) {
    return QString::number(year) + yearMark + QString::number(month) + monthMark + QString::number(day) +
           dayMark;
}

QString ScheduleEncoding::monthKey(int year, int month) {
    return QString::number(year) + yearMark + QString::number(month) + monthMark;
}

QDate ScheduleEncoding::readDateKey(const QString& key) {
    const QString text = key.trimmed();
    const qsizetype y = text.indexOf(yearMark);
    const qsizetype m = text.indexOf(monthMark, y + 1);
    const qsizetype d = text.indexOf(dayMark, m + 1);
    // Each mark must exist and have something before it. A missing mark is -1, which these
    // comparisons also catch. Text after the day mark is ignored.
    if (y <= 0 || m <= y + 1 || d <= m + 1)
        return {};
    bool ok[3] = {};
    const int year = text.left(y).trimmed().toInt(&ok[0]);
    const int month = text.mid(y + 1, m - y - 1).trimmed().toInt(&ok[1]);
    const int day = text.mid(m + 1, d - m - 1).trimmed().toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2])
        return {};
    // Numbers that form no real day, such as 30 February, give an invalid QDate.
    return QDate(year, month, day);
}

QString ScheduleEncoding::timeText(int hour, int minute) {
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

bool ScheduleEncoding::readTime(const QString& text, int& hour, int& minute) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return false;
    // Parts after the second are ignored and unreadable ones become 0: "8:05:30" gives 8 and 5,
    // "x:7" gives 0 and 7.
    hour = readNumber(parts[0]);
    minute = readNumber(parts[1]);
    return true;
}

QString ScheduleEncoding::booleanText(bool value) {
    return value ? QStringLiteral("真") : QStringLiteral("假");
}

bool ScheduleEncoding::isTrue(const QString& text) {
    return text == QStringLiteral("真");
}

QString ScheduleEncoding::kindText(int position) {
    return QString::number(position);
}

bool ScheduleEncoding::isPersonalKind(const QString& text) {
    return text == QLatin1String("1");
}

int ScheduleEncoding::readNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype length = numberPrefix(trimmed);
    if (length == 0)
        return 0;
    const double value = std::trunc(trimmed.left(length).toDouble());
    // Clamping comes before the cast, because converting a double outside the int range is
    // undefined behaviour.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool ScheduleEncoding::parseInt32(const QString& text, std::int32_t& value) {
    const QString trimmed = text.trimmed();
    const qsizetype length = numberPrefix(trimmed);
    // The prefix must cover the whole text, so "12.9" reads as 12 but "12a" and "1e3" are refused.
    if (length == 0 || length != trimmed.size())
        return false;
    const double number = std::trunc(trimmed.toDouble());
    // The range is tested after truncation, so 2147483647.9 still fits. On refusal value keeps its
    // old content.
    if (number > std::numeric_limits<std::int32_t>::max() ||
        number < std::numeric_limits<std::int32_t>::min())
        return false;
    value = static_cast<std::int32_t>(number);
    return true;
}
