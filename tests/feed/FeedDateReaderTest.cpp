// The stored date and time texts the feed places, and those it refuses.
#include "FeedDateReader.h"

#include <gtest/gtest.h>

TEST(FeedDateReader, ReadsTheStoredFormsAndRefusesTheRest) {
    const QList<std::pair<QString, QDate>> dates{{QStringLiteral("2026年5月20日"), QDate(2026, 5, 20)},
                                                 {QStringLiteral(" 2007 年 1 月 5 日 "), QDate(2007, 1, 5)},
                                                 {QStringLiteral("2024年2月29日"), QDate(2024, 2, 29)},
                                                 {QStringLiteral("1年1月1日"), QDate(1, 1, 1)},
                                                 {QStringLiteral("2023年2月29日"), QDate()},
                                                 {QStringLiteral("0年1月1日"), QDate()},
                                                 {QStringLiteral("2026年13月1日"), QDate()},
                                                 {QStringLiteral("2026-05-20"), QDate()},
                                                 {QStringLiteral("2026年5月20日 08:00"), QDate()},
                                                 {QStringLiteral("２０２６年５月２０日"), QDate()},
                                                 {QString(), QDate()}};
    for (const auto& [text, expected] : dates)
        EXPECT_EQ(FeedDateReader::date(text).value_or(QDate()), expected) << text.toStdString();

    const QList<std::pair<QString, QTime>> times{{QStringLiteral("08:30"), QTime(8, 30)},
                                                 {QStringLiteral("8:05"), QTime(8, 5)},
                                                 {QStringLiteral("23:59:30"), QTime(23, 59, 30)},
                                                 {QStringLiteral("00:00"), QTime(0, 0)},
                                                 {QStringLiteral("24:00"), QTime()},
                                                 {QStringLiteral("12:60"), QTime()},
                                                 {QStringLiteral("0830"), QTime()},
                                                 {QStringLiteral("-1:30"), QTime()},
                                                 {QString(), QTime()}};
    for (const auto& [text, expected] : times)
        EXPECT_EQ(FeedDateReader::time(text).value_or(QTime()), expected) << text.toStdString();

    const QList<std::pair<QString, bool>> ends{
        {QStringLiteral("24:00"), true},     {QStringLiteral(" 24 : 00 "), true},
        {QStringLiteral("24:00:00"), true},  {QStringLiteral("24:01"), false},
        {QStringLiteral("24:00:01"), false}, {QStringLiteral("23:59"), false},
        {QStringLiteral("00:00"), false},    {QString(), false}};
    for (const auto& [text, expected] : ends)
        EXPECT_EQ(FeedDateReader::endOfDay(text), expected) << text.toStdString();
}
