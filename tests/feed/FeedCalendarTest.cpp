// The calendar as an independent parser reads it: hostile texts come back as
// they were stored, protected entries show nothing of themselves, entries with
// unreadable dates are left out and counted.
#include "FeedCalendar.h"
#include "FeedVerdict.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// Gives an entry that reads cleanly, 08:30 to 10:00 on 20 May 2026, so a test changes just the
// field it is about. Protection and reminder stay at the defaults of FeedEntry, which the tests
// below expect to be off.
FeedEntry entry(int id, const QString& title, const QString& content = QString()) {
    FeedEntry e;
    e.id = id;
    e.date = QStringLiteral("2026年5月20日");
    e.start = QStringLiteral("08:30");
    e.end = QStringLiteral("10:00");
    e.kind = QStringLiteral("0");
    e.title = title;
    e.content = content;
    return e;
}

// The database name becomes the part of each UID after the @, which is why the tests look events
// up as "1@schedule". The stamp is fixed so that the output does not depend on the clock, and an
// empty zone asks for floating times.
FeedCalendarOptions options(const QString& zone = QString()) {
    FeedCalendarOptions o;
    o.database = QStringLiteral("schedule");
    o.name = QStringLiteral("日程 1001");
    o.timeZone = zone;
    o.stamp = QDateTime(QDate(2026, 5, 1), QTime(9, 0), Qt::UTC);
    return o;
}

// Adds whole pieces until the text is long enough, then cuts it to exactly length UTF-16 units, so
// the last piece may be cut short. The piece must not be empty when length is above zero, or the
// loop never ends.
QString repeated(const QString& piece, int length) {
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

} // namespace

TEST(FeedCalendar, HostileTextsComeBackAsStoredThroughAnIndependentParser) {
    // The expected texts stand apart from the stored ones because line breaks and control
    // characters are normalised on the way out. Everything else has to come back unchanged.
    struct Case {
        const char* name;
        QString title;
        QString content;
        QString expectedTitle;
        QString expectedContent; // empty: no DESCRIPTION at all
    };
    // The piece is 10 characters, so it is repeated 6000 times without a cut. It mixes characters
    // of one, two and three octets in UTF-8, which makes the 75-octet fold fall at different
    // places within a character run, and it holds a semicolon and a backslash that need escaping.
    const QString longText = repeated(QStringLiteral("誠乗嘰，;\\é日程a"), 60000);
    // CR LF, a lone CR and a lone LF each come back as one LF, so LF followed by CR LF keeps its
    // empty line. Control characters vanish but the tab stays. Content of a single line break is
    // still content and yields "\n", not a missing description. The control literals are split
    // because a hex escape takes every hex digit after it: "\x01" directly followed by b would be
    // read as the one character 0x1b.
    const QList<Case> cases{
        {"quotes", QStringLiteral("他说\"开会\"，'别迟到'"), QStringLiteral("\"\"''\""),
         QStringLiteral("他说\"开会\"，'别迟到'"), QStringLiteral("\"\"''\"")},
        {"backslashes", QStringLiteral("C:\\共享\\新建\\"), QStringLiteral("\\n is not a break\\,\\;\\\\"),
         QStringLiteral("C:\\共享\\新建\\"), QStringLiteral("\\n is not a break\\,\\;\\\\")},
        {"separators", QStringLiteral("a,b;c:d"), QStringLiteral(";;,,::"), QStringLiteral("a,b;c:d"),
         QStringLiteral(";;,,::")},
        {"cjk", QStringLiteral("誠乗嘰"), QStringLiteral("誠乗嘰誠乗嘰"), QStringLiteral("誠乗嘰"),
         QStringLiteral("誠乗嘰誠乗嘰")},
        {"line breaks", QStringLiteral("一\r\n二"), QStringLiteral("第一行\r\n第二行\r第三行\n\r\n第五行"),
         QStringLiteral("一\n二"), QStringLiteral("第一行\n第二行\n第三行\n\n第五行")},
        {"controls",
         QStringLiteral("a\x01"
                        "b\x7f"
                        "c\td"),
         QStringLiteral("\x1b[31m红"), QStringLiteral("abc\td"), QStringLiteral("[31m红")},
        {"60000 characters", repeated(QStringLiteral("嘰,"), 100), longText,
         repeated(QStringLiteral("嘰,"), 100), longText},
        {"empty", QString(), QString(), QString(), QString()},
        {"blank", QStringLiteral(" "), QStringLiteral("\r\n"), QStringLiteral(" "), QStringLiteral("\n")},
    };
    QList<FeedEntry> entries;
    // Ids count from 1, so case i is found again below under the UID i + 1.
    for (qsizetype i = 0; i < cases.size(); ++i)
        entries.append(entry(static_cast<int>(i + 1), cases[i].title, cases[i].content));
    const FeedCalendar::Result calendar = FeedCalendar::build(entries, options());
    EXPECT_EQ(calendar.events, cases.size());
    EXPECT_EQ(calendar.skipped, 0);

    const FeedVerdict verdict(calendar.text);
    // Stops the test here, because the checks of single events mean nothing when the parser has
    // refused the whole calendar.
    ASSERT_TRUE(verdict.refused().isEmpty()) << verdict.summary();
    EXPECT_TRUE(verdict.errors().isEmpty()) << verdict.summary();
    // Folded at 75 octets, never inside a character, CR LF throughout.
    EXPECT_TRUE(verdict.lines().isEmpty()) << verdict.summary();
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const QJsonObject event = verdict.event(QStringLiteral("%1@schedule").arg(i + 1));
        // A missing event must stop the test: reading the summary of an empty object gives an
        // empty string, which would pass for the case with the empty title.
        ASSERT_FALSE(event.isEmpty()) << c.name;
        EXPECT_EQ(event.value(QStringLiteral("summary")).toString(), c.expectedTitle) << c.name;
        // isNull() holds for a JSON null but not for an absent key, so the parser's answer has to
        // name the description and say that there is none.
        if (c.expectedContent.isEmpty())
            EXPECT_TRUE(event.value(QStringLiteral("description")).isNull()) << c.name;
        else
            EXPECT_EQ(event.value(QStringLiteral("description")).toString(), c.expectedContent) << c.name;
        EXPECT_EQ(event.value(QStringLiteral("start")).toString(), QStringLiteral("2026-05-20T08:30:00"));
        EXPECT_EQ(event.value(QStringLiteral("end")).toString(), QStringLiteral("2026-05-20T10:00:00"));
    }
}

TEST(FeedCalendar, ProtectedEntriesShowNothingOfTheirTitleOrContent) {
    FeedEntry secret = entry(7, QStringLiteral("年终奖金分配方案"), QStringLiteral("待总经理审定"));
    secret.isProtected = true;
    // The reminder adds an alarm, which carries a description of its own and so is a second place
    // where the title could appear.
    secret.remind = true;
    const FeedCalendar::Result calendar = FeedCalendar::build({secret}, options());
    // The raw bytes are searched as well as the parsed event, so the words would also be noticed
    // in a property that the verdict does not pass on.
    EXPECT_FALSE(calendar.text.contains(QStringLiteral("年终奖金").toUtf8()));
    EXPECT_FALSE(calendar.text.contains(QStringLiteral("审定").toUtf8()));

    const FeedVerdict verdict(calendar.text);
    ASSERT_TRUE(verdict.refused().isEmpty()) << verdict.summary();
    const QJsonObject event = verdict.event(QStringLiteral("7@schedule"));
    // The title is replaced by a fixed text and the content is dropped altogether. The entry
    // itself stays visible with its UID, so the time still shows as taken.
    EXPECT_EQ(event.value(QStringLiteral("summary")).toString(), QStringLiteral("受保护的日程"));
    EXPECT_TRUE(event.value(QStringLiteral("description")).isNull());
    const QJsonArray alarms = event.value(QStringLiteral("alarms")).toArray();
    ASSERT_EQ(alarms.size(), 1);
    EXPECT_EQ(alarms[0].toObject().value(QStringLiteral("description")).toString(),
              QStringLiteral("受保护的日程"));
}

TEST(FeedCalendar, EntriesWithUnreadableDatesOrTimesAreLeftOutAndCounted) {
    struct Bad {
        QString date, start, end;
    };
    // Each row spoils one field: a day that does not exist, a word for a date, no date, the year
    // 0, a start of 24:00, an end past 24:00, an end in words, no start. 24:00 is accepted as an
    // end but not as a start. The row starting at 24:00 is left out for that start, since an end
    // before the start does not by itself exclude an entry.
    const QList<Bad> bad{{QStringLiteral("2026年2月30日"), QStringLiteral("08:00"), QStringLiteral("09:00")},
                         {QStringLiteral("明天"), QStringLiteral("08:00"), QStringLiteral("09:00")},
                         {QString(), QStringLiteral("08:00"), QStringLiteral("09:00")},
                         {QStringLiteral("0年1月1日"), QStringLiteral("08:00"), QStringLiteral("09:00")},
                         {QStringLiteral("2026年5月20日"), QStringLiteral("24:00"), QStringLiteral("09:00")},
                         {QStringLiteral("2026年5月20日"), QStringLiteral("08:00"), QStringLiteral("24:01")},
                         {QStringLiteral("2026年5月20日"), QStringLiteral("08:00"), QStringLiteral("九点")},
                         {QStringLiteral("2026年5月20日"), QString(), QStringLiteral("09:00")}};
    // One good entry goes along to show that a bad one is left out alone and does not take the
    // calendar with it.
    QList<FeedEntry> entries{entry(1, QStringLiteral("好的"))};
    for (qsizetype i = 0; i < bad.size(); ++i) {
        // Id 1 belongs to the good entry, so the bad ones begin at 2.
        FeedEntry e = entry(static_cast<int>(i + 2), QStringLiteral("坏的"));
        e.date = bad[i].date;
        e.start = bad[i].start;
        e.end = bad[i].end;
        entries.append(e);
    }
    const FeedCalendar::Result calendar = FeedCalendar::build(entries, options());
    EXPECT_EQ(calendar.skipped, bad.size());
    EXPECT_EQ(calendar.events, 1);
    const FeedVerdict verdict(calendar.text);
    ASSERT_TRUE(verdict.refused().isEmpty()) << verdict.summary();
    ASSERT_EQ(verdict.events().size(), 1);
    // The counts alone would also fit if a bad entry had survived in place of the good one, so the
    // UID of the survivor is checked.
    EXPECT_EQ(verdict.events()[0].toObject().value(QStringLiteral("uid")).toString(),
              QStringLiteral("1@schedule"));
}

TEST(FeedCalendar, KindsAlarmsSpansAndTimeZones) {
    FeedEntry personal = entry(1, QStringLiteral("体检"));
    personal.kind = QStringLiteral("1");
    personal.remind = true;
    FeedEntry odd = entry(2, QStringLiteral("倒着的"));
    // A kind that is neither "0" nor "1" is expected to fall back to the work category.
    odd.kind = QStringLiteral("7");
    // An hour of one digit must read too: "9:05" becomes 09:05:00.
    odd.start = QStringLiteral("9:05");
    odd.end = QStringLiteral("08:00"); // an end before the start makes no span
    const QList<FeedEntry> entries{personal, odd};

    // Without a zone the times are floating, and the calendar must not define any zone.
    const FeedVerdict floating(FeedCalendar::build(entries, options()).text);
    ASSERT_TRUE(floating.refused().isEmpty()) << floating.summary();
    EXPECT_TRUE(floating.zones().isEmpty());
    const QJsonObject first = floating.event(QStringLiteral("1@schedule"));
    EXPECT_EQ(first.value(QStringLiteral("categories")).toString(), QStringLiteral("个人事务"));
    const QJsonArray alarms = first.value(QStringLiteral("alarms")).toArray();
    ASSERT_EQ(alarms.size(), 1);
    EXPECT_EQ(alarms[0].toObject().value(QStringLiteral("action")).toString(), QStringLiteral("DISPLAY"));
    // A trigger of zero sets the alarm off at the start of the event.
    EXPECT_EQ(alarms[0].toObject().value(QStringLiteral("trigger")).toString(), QStringLiteral("0:00:00"));
    EXPECT_EQ(alarms[0].toObject().value(QStringLiteral("description")).toString(), QStringLiteral("体检"));
    const QJsonObject second = floating.event(QStringLiteral("2@schedule"));
    EXPECT_EQ(second.value(QStringLiteral("categories")).toString(), QStringLiteral("工作事务"));
    EXPECT_TRUE(second.value(QStringLiteral("alarms")).toArray().isEmpty());
    EXPECT_EQ(second.value(QStringLiteral("start")).toString(), QStringLiteral("2026-05-20T09:05:00"));
    // The entry is kept with its start alone. It is not left out, nor are its two times swapped.
    EXPECT_TRUE(second.value(QStringLiteral("end")).isNull());

    // The zoned half of the test depends on the system's zone data holding this name, so the test
    // stops if it does not.
    ASSERT_TRUE(FeedCalendar::knownTimeZone(QStringLiteral("Asia/Shanghai")));
    EXPECT_FALSE(FeedCalendar::knownTimeZone(QStringLiteral("Mars/Olympus")));
    // A name that is a path out of the zone directory counts as unknown, like a place that does
    // not exist.
    EXPECT_FALSE(FeedCalendar::knownTimeZone(QStringLiteral("../../etc/passwd")));
    const FeedVerdict zoned(FeedCalendar::build(entries, options(QStringLiteral("Asia/Shanghai"))).text);
    ASSERT_TRUE(zoned.refused().isEmpty()) << zoned.summary();
    EXPECT_TRUE(zoned.errors().isEmpty()) << zoned.summary();
    // Two events use the zone, but it is defined once.
    EXPECT_EQ(zoned.zones(), QJsonArray{QStringLiteral("Asia/Shanghai")});
    const QJsonObject inZone = zoned.event(QStringLiteral("1@schedule"));
    EXPECT_EQ(inZone.value(QStringLiteral("tzid")).toString(), QStringLiteral("Asia/Shanghai"));
    // The stored time is taken as local time in the zone: 08:30 stays 08:30 and gains the offset,
    // and is not moved by eight hours.
    EXPECT_EQ(inZone.value(QStringLiteral("start")).toString(), QStringLiteral("2026-05-20T08:30:00+08:00"));
    EXPECT_EQ(inZone.value(QStringLiteral("end")).toString(), QStringLiteral("2026-05-20T10:00:00+08:00"));
}

// Every day a stored date can name gives a start and end that each of three
// independent parsers reads, floating, in UTC and in a zone; 24:00 ends the day.
TEST(FeedCalendar, EveryReadableYearGivesTimesThatThreeParsersRead) {
    // The expected times are written without an offset. The offset depends on the zone being tried
    // and is checked apart from them.
    struct Case {
        QString date, start, end;
        QString expectedStart, expectedEnd; // floating; empty end: none
        double duration = 0;                // seconds, where the next day is past 9999
        bool edgeDay = false; // the first or last day of all: no zone can place it (python3-icalendar)
    };
    // ruby-icalendar 2.8 refuses a whole calendar that holds a time in a zone
    // before the last of the zone's historic rules began (1991 for
    // Asia/Shanghai): it compares the rules' last starts and fails on one
    // that has none yet. python3-icalendar drops a time in a zone on the first
    // and last day of all (pytz cannot place it). Their zoned calendars leave
    // those days out.
    auto readsInAZone = [](FeedVerdict::Parser parser, const Case& c) {
        // Comparing text works as comparing dates here, because the expected starts have
        // four-digit years with leading zeros: "1900-02-28" sorts before "1992" and "2038-01-19"
        // after it.
        if (parser == FeedVerdict::Parser::RubyIcalendar)
            return c.expectedStart >= QLatin1String("1992");
        return parser != FeedVerdict::Parser::Icalendar || !c.edgeDay;
    };
    // An end of 24:00 is midnight of the next day, so 28 February 1900 ends on 1 March, that year
    // being no leap year. The 2038 row crosses the limit of 32-bit seconds at 03:14:07 UTC. On 31
    // December 9999 the next day would need a five-digit year, so the span is given as a duration
    // instead: 08:00 to 24:00 is 16 hours, or 57600 seconds.
    const QList<Case> cases{
        {QStringLiteral("1年1月1日"), QStringLiteral("08:00"), QStringLiteral("09:00"),
         QStringLiteral("0001-01-01T08:00:00"), QStringLiteral("0001-01-01T09:00:00"), 0, true},
        {QStringLiteral("1年6月15日"), QStringLiteral("08:00"), QStringLiteral("24:00"),
         QStringLiteral("0001-06-15T08:00:00"), QStringLiteral("0001-06-16T00:00:00")},
        {QStringLiteral("1900年2月28日"), QStringLiteral("23:00"), QStringLiteral("24:00"),
         QStringLiteral("1900-02-28T23:00:00"), QStringLiteral("1900-03-01T00:00:00")},
        {QStringLiteral("2038年1月19日"), QStringLiteral("03:14"), QStringLiteral("04:00"),
         QStringLiteral("2038-01-19T03:14:00"), QStringLiteral("2038-01-19T04:00:00")},
        {QStringLiteral("3001年5月1日"), QStringLiteral("08:30"), QStringLiteral("10:00"),
         QStringLiteral("3001-05-01T08:30:00"), QStringLiteral("3001-05-01T10:00:00")},
        {QStringLiteral("9999年6月15日"), QStringLiteral("00:00"), QStringLiteral("24:00:00"),
         QStringLiteral("9999-06-15T00:00:00"), QStringLiteral("9999-06-16T00:00:00")},
        {QStringLiteral("9999年12月31日"), QStringLiteral("08:00"), QStringLiteral("24:00"),
         QStringLiteral("9999-12-31T08:00:00"), QString(), 16 * 3600, true},
    };
    QList<FeedEntry> entries;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        // Ids follow the position in the full list, so an event keeps its UID when other rows are
        // left out for a parser.
        FeedEntry e = entry(static_cast<int>(i + 1), cases[i].date);
        e.date = cases[i].date;
        e.start = cases[i].start;
        e.end = cases[i].end;
        entries.append(e);
    }
    const QList<std::pair<QString, QString>> zones{
        {QString(), QString()},
        {QStringLiteral("UTC"), QStringLiteral("+00:00")},
        {QStringLiteral("Asia/Shanghai"), QStringLiteral("+08:00")}};
    for (const auto& [zone, offset] : zones) {
        // UTC needs no zone rules, so the limits of the parsers do not apply to it and they have
        // to read every row.
        const bool named = !zone.isEmpty() && zone != QLatin1String("UTC");
        for (const FeedVerdict::Parser parser : FeedVerdict::parsers) {
            auto reads = [&](const Case& c) { return !named || readsInAZone(parser, c); };
            QList<FeedEntry> shown;
            for (qsizetype i = 0; i < cases.size(); ++i)
                if (reads(cases[i]))
                    shown.append(entries[i]);
            // The calendar is built anew for each parser, since a single time it cannot place may
            // make it refuse everything else.
            const FeedCalendar::Result calendar = FeedCalendar::build(shown, options(zone));
            ASSERT_EQ(calendar.skipped, 0) << zone.toStdString();
            // Eight zeros before the T would be a date that could not be written out as a year,
            // month and day.
            EXPECT_FALSE(calendar.text.contains("00000000T")) << zone.toStdString();
            const std::string where = zone.toStdString() + " " + FeedVerdict::nameOf(parser);
            const FeedVerdict verdict(calendar.text, parser);
            ASSERT_TRUE(verdict.refused().isEmpty()) << where << ' ' << verdict.summary();
            EXPECT_TRUE(verdict.errors().isEmpty()) << where << ' ' << verdict.summary();
            // A parser may drop an event without reporting an error, so the number read is held
            // against the number given.
            ASSERT_EQ(verdict.events().size(), shown.size()) << where;
            for (qsizetype i = 0; i < cases.size(); ++i) {
                const Case& c = cases[i];
                if (!reads(c))
                    continue;
                const QJsonObject event = verdict.event(QStringLiteral("%1@schedule").arg(i + 1));
                // The local time as stored; its offset is the zone's at that
                // time (the local mean time before the zone's first rule).
                auto expectTime = [&](const char* name, const QString& expected) {
                    const QString read = event.value(QLatin1String(name)).toString();
                    // The first 19 characters are the date and time, as in 2026-05-20T08:30:00.
                    // Whatever follows is the offset.
                    EXPECT_EQ(read.left(19), expected) << where << ' ' << name << ' ' << c.date.toStdString();
                    if (!offset.isEmpty()) {
                        // Just the sign and hours are compared, "+08" for Asia/Shanghai. Its local
                        // mean time is +08:05:43, so the rows for the years 1 and 1900 would fail
                        // against the whole "+08:00".
                        EXPECT_TRUE(read.mid(19).startsWith(offset.left(3)))
                            << where << ' ' << read.toStdString();
                    }
                };
                expectTime("start", c.expectedStart);
                if (c.expectedEnd.isEmpty()) {
                    // An event carries an end or a duration, not both.
                    EXPECT_TRUE(event.value(QStringLiteral("end")).isNull()) << where;
                    EXPECT_EQ(event.value(QStringLiteral("duration")).toDouble(), c.duration) << where;
                } else {
                    expectTime("end", c.expectedEnd);
                }
            }
        }
    }
}
