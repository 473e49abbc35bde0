// The reminder check as the host runs it: the launcher's "remind" on a fixed
// server time, the notification answered from a script, real rows, the real
// operation log.
#include "HostJournal.h"
#include "HostProgram.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Runs the reminder check as a process of its own against rows of zg_rc and judges it by the calls
// in the journal, the flag left in the row, the exit code and the error output. The defaults of
// Row describe an entry due at 08:45 on 2006-12-08, so a test changes just the field it is about.
// insert() stores a Row and gives its id, remind() scripts the answer, runs the launcher and
// returns the notification calls, and flagOf() tells whether the reminder is still on. Each
// remind() clears the journal first, so checks on it must come before the next run.
struct Row {
    QString staff = QStringLiteral("1001");
    QString date = QStringLiteral("2006年12月8日");
    QString start = QStringLiteral("08:30");
    QString end = QStringLiteral("09:00");
    QString remind = QStringLiteral("真");
    QString title = QStringLiteral("合同");
    QString content = QStringLiteral("确认交货期");
};

class ReminderCheckTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.ok()); }

    int insert(const Row& row) {
        // Only the staff number has its quotes doubled; the other fields must not contain any. One
        // arg() call fills all seven places in a single pass, so a percent sign in a value is not
        // taken for a place marker.
        EXPECT_TRUE(db.exec(
            QStringLiteral("insert into zg_rc (`职工编号`,`日志日期`,`开始时间`,`结束时间`,`事务类型`,"
                           "`日志标题`,`日志内容`,`是否提醒`,`是否关注`,`查看密码`) values "
                           "('%1','%2','%3','%4','0','%5','%6','%7','假','')")
                .arg(QString(row.staff).replace(QLatin1Char('\''), QStringLiteral("''")), row.date, row.start,
                     row.end, row.title, row.content, row.remind)));
        // The highest id is the new row's as long as ids grow and nothing else inserts between the
        // two statements.
        return db.scalar(QStringLiteral("select max(`id`) from zg_rc")).toInt();
    }

    // One reminder check; the notification, if any, answered with answer.
    QList<HostCall> remind(const QString& time, int answer, const QString& staff = QStringLiteral("1001"),
                           const QString& timeZone = QString()) {
        journal.clear();
        journal.setAnswers({QStringLiteral("外部接口_通知\t%1").arg(answer)});
        QMap<QString, QString> environment{{QStringLiteral("REFHOST_SERVER_TIME"), time}};
        // TZ is left out when no zone is named, because an empty TZ is a setting of its own and
        // not the same as none.
        if (!timeZone.isEmpty())
            environment.insert(QStringLiteral("TZ"), timeZone);
        const ProcessRun run =
            HostProgram::run({QStringLiteral("--database"), db.name(), QStringLiteral("--staff"), staff,
                              QStringLiteral("--menu"), QStringLiteral("008"), QStringLiteral("remind")},
                             environment);
        // ASSERT_EQ can't be used here: it returns without a value, and this method returns a
        // list.
        EXPECT_EQ(run.exitCode, expectedExit) << run.err.toStdString();
        lastErr = run.err;
        return journal.calls(QStringLiteral("外部接口_通知"));
    }

    QString flagOf(int id) {
        return db.scalar(QStringLiteral("select `是否提醒` from zg_rc where `id`=%1").arg(id));
    }

    TestDatabase db;
    HostJournal journal;
    // The value stays in force for later runs too, until a test sets it back.
    int expectedExit = 0; // of the next remind()
    QString lastErr;
};

// The bounds are compared in whole minutes, seconds dropped: 08:30:59 is still 08:30 and not after
// the start, 08:31:00 is. At the other end 08:59:59 counts as 08:59 and is due, while 09:00:00 is
// not before the end.
TEST_F(ReminderCheckTest, DueWindowIsStrictAtBothEnds) {
    const int due = insert(Row{});
    Row same;
    // No time lies strictly between two equal bounds, so this row is not offered even at 09:30:00.
    same.start = same.end = QStringLiteral("09:30");
    insert(same);
    Row backwards;
    // The end lies before the start. The cases at 09:30 and 09:40 fall between the two and would
    // be offered if the bounds were put in order first.
    backwards.start = QStringLiteral("10:00");
    backwards.end = QStringLiteral("09:15");
    insert(backwards);
    struct Case {
        const char* time;
        bool offered;
    } cases[] = {
        {"2006-12-08 08:29:00", false}, {"2006-12-08 08:30:59", false}, {"2006-12-08 08:31:00", true},
        {"2006-12-08 08:59:59", true},  {"2006-12-08 09:00:00", false}, {"2006-12-08 09:30:00", false},
        {"2006-12-08 09:40:00", false}, {"2006-12-09 08:45:00", false},
    };
    // All cases share the same rows, which works because answer 1 leaves the reminder on.
    for (const Case& c : cases) {
        const QList<HostCall> offered = remind(QString::fromLatin1(c.time), 1);
        // Has to be an ASSERT, since first() below needs a list that is not empty.
        ASSERT_EQ(offered.size(), c.offered ? 1 : 0) << c.time;
        if (c.offered) {
            EXPECT_EQ(offered.first().args.at(7).toInt(), due) << c.time;
        }
    }
    EXPECT_EQ(flagOf(due), QStringLiteral("真")) << "answer 1 changes nothing";
}

TEST_F(ReminderCheckTest, OnlyTheUsersOwnEntriesOfTodayThatWantAReminder) {
    Row other;
    other.staff = QStringLiteral("1002");
    insert(other);
    Row blankedStaff;
    // A collation that pads with blanks finds '1001 ' equal to '1001', so the comparison in SQL
    // alone may let this row through.
    blankedStaff.staff = QStringLiteral("1001 ");
    insert(blankedStaff);
    Row laterDay;
    // Ends in the same 8日 as today's date, but the pattern wants the 8 directly after 12月, where
    // this date has a 1.
    laterDay.date = QStringLiteral("2006年12月18日");
    insert(laterDay);
    // Only exactly 真 asks for a reminder. The last value has a trailing blank, which SQL may
    // ignore just as in the staff number.
    for (const char* flag : {"假", "1", "", "真 "}) {
        Row row;
        row.remind = QString::fromUtf8(flag);
        insert(row);
    }
    EXPECT_TRUE(remind(QStringLiteral("2006-12-08 08:45:00"), 3).isEmpty());

    // The query is logged as run, whatever it found.
    const QString query = QStringLiteral("select * from `zg_rc` where `日志日期` like '%2006年12月8日%' and "
                                         "`是否提醒`='真' and `职工编号`='1001'");
    const QList<HostCall> logs = journal.calls(QStringLiteral("外部接口_日志报告"));
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs.first().args.at(1).toString(), QStringLiteral("1001"));
    EXPECT_EQ(logs.first().args.at(2).toString(), QStringLiteral("008"));
    EXPECT_EQ(logs.first().args.at(3).toString(), QStringLiteral("00007"));
    EXPECT_EQ(logs.first().args.at(4).toString(), QStringLiteral("zg_rc|") + query);
    // The journal shows that the report was called with this text; the table shows that the record
    // also reached the database.
    EXPECT_EQ(db.scalar(QStringLiteral("select `日志内容` from host_operation_log where `操作代码`='00007'")),
              QStringLiteral("zg_rc|") + query);
}

TEST_F(ReminderCheckTest, TwoDueEntriesGiveOneNotification) {
    const int first = insert(Row{});
    Row second;
    second.title = QStringLiteral("第二");
    // 08:00 to 10:00 also holds 08:45 and starts before the first row, so choosing by start time
    // would offer the wrong entry.
    second.start = QStringLiteral("08:00");
    second.end = QStringLiteral("10:00");
    insert(second);
    const QList<HostCall> offered = remind(QStringLiteral("2006-12-08 08:45:00"), 1);
    ASSERT_EQ(offered.size(), 1);
    const QJsonArray args = offered.first().args;
    // The staff number is passed twice, at 1 and 2, and the menu number twice, at 5 and 6.
    EXPECT_EQ(args.at(1).toString(), QStringLiteral("1001"));
    EXPECT_EQ(args.at(2).toString(), QStringLiteral("1001"));
    EXPECT_EQ(args.at(3).toString(), QStringLiteral("合同"));
    EXPECT_EQ(args.at(4).toString(), QStringLiteral("2006年12月8日 08:30——09:00\r\n确认交货期"));
    EXPECT_EQ(args.at(5).toString(), QStringLiteral("008"));
    EXPECT_EQ(args.at(6).toString(), QStringLiteral("008"));
    EXPECT_EQ(args.at(7).toInt(), first) << "rows are walked in result order";
}

TEST_F(ReminderCheckTest, AnswerThreeSwitchesTheReminderOff) {
    const int due = insert(Row{});
    ASSERT_EQ(remind(QStringLiteral("2006-12-08 08:45:00"), 3).size(), 1);
    EXPECT_EQ(flagOf(due), QStringLiteral("假"));
    QStringList steps;
    // Keeps just the transaction calls, in their order. The rollback is among them so that an
    // unexpected one would spoil the comparison below.
    for (const HostCall& call : journal.calls())
        if (call.fn == QStringLiteral("外部接口_开始事务") ||
            call.fn == QStringLiteral("外部接口_执行语句") ||
            call.fn == QStringLiteral("外部接口_保存事务") || call.fn == QStringLiteral("外部接口_回滚事务"))
            steps << call.fn;
    EXPECT_EQ(steps, QStringList({QStringLiteral("外部接口_开始事务"), QStringLiteral("外部接口_执行语句"),
                                  QStringLiteral("外部接口_保存事务")}));
    EXPECT_EQ(journal.calls(QStringLiteral("外部接口_开始事务")).first().args.at(1).toString(),
              QStringLiteral("zg_rc"));
    // The update names the row by id alone, so no other entry can lose its reminder.
    EXPECT_EQ(journal.calls(QStringLiteral("外部接口_执行语句")).first().args.at(1).toString(),
              QStringLiteral("update zg_rc set `是否提醒`='假' where `id`=%1").arg(due));

    // 08:46 is still inside the window; the entry is missing only because the query asks for 真 and
    // the flag is now 假.
    EXPECT_TRUE(remind(QStringLiteral("2006-12-08 08:46:00"), 3).isEmpty()) << "not offered again";
}

TEST_F(ReminderCheckTest, FailedSwitchIsLoggedAndRolledBack) {
    const int due = insert(Row{});
    // Each update of zg_rc now fails with an SQL error, while inserts and queries go on working.
    ASSERT_TRUE(db.exec(QStringLiteral("create trigger refuse_update before update on zg_rc for each row "
                                       "signal sqlstate '45000' set message_text = 'refused'")));
    expectedExit = 4; // the entry dealt with is still on
    ASSERT_EQ(remind(QStringLiteral("2006-12-08 08:45:00"), 3).size(), 1);
    EXPECT_TRUE(lastErr.contains(QStringLiteral("could not be switched off"))) << lastErr.toStdString();
    expectedExit = 0;
    EXPECT_EQ(flagOf(due), QStringLiteral("真"));
    EXPECT_EQ(journal.calls(QStringLiteral("外部接口_回滚事务")).size(), 1);
    EXPECT_TRUE(journal.calls(QStringLiteral("外部接口_保存事务")).isEmpty());
    EXPECT_EQ(db.scalar(QStringLiteral("select `日志内容` from host_operation_log where `操作代码`='00004'")),
              QStringLiteral("zg_rc|update zg_rc set `是否提醒`='假' where `id`=%1").arg(due));

    // Answer 1 asks for no update, so the trigger, which is still there, doesn't matter and the
    // exit code is 0 again.
    EXPECT_EQ(remind(QStringLiteral("2006-12-08 08:46:00"), 1).size(), 1) << "offered again later";
}

// The host answers nothing on a commit: the check reads the entry back. A
// trigger keeps the reminder on at the first switch-off (as a commit that did
// not hold leaves it): the second round switches it off; an entry kept on at
// every round gets three rounds and no more, and no second notification.
TEST_F(ReminderCheckTest, AnEntryFoundStillOnIsSwitchedOffAgainBoundedly) {
    for (const int keptRounds : {1, 5}) {
        const int due = insert(Row{});
        ASSERT_TRUE(db.exec(QStringLiteral("create table kept_on (`n` int primary key)")));
        // kept_on counts the updates held back. While it has fewer rows than the limit, the
        // trigger adds one and puts the old flag back, so the update succeeds without effect. With
        // a limit of 1 the first update finds 0 rows and is held back, the second finds 1 and goes
        // through.
        ASSERT_TRUE(db.exec(QStringLiteral("create trigger keep_on before update on zg_rc for each row begin "
                                           "if (select count(*) from kept_on) < %1 then "
                                           "insert into kept_on values ((select count(*) from kept_on) + 1); "
                                           "set NEW.`是否提醒` = OLD.`是否提醒`; end if; end")
                                .arg(keptRounds)));
        ASSERT_EQ(remind(QStringLiteral("2006-12-08 08:45:00"), 3).size(), 1);
        const int rounds = static_cast<int>(journal.calls(QStringLiteral("外部接口_保存事务")).size());
        // With a limit of 5 the three updates find 0, 1 and 2 rows; all are held back, and the
        // check gives up with the flag still on.
        EXPECT_EQ(rounds, keptRounds == 1 ? 2 : 3) << "kept on " << keptRounds;
        EXPECT_EQ(journal.calls(QStringLiteral("外部接口_开始事务")).size(), rounds);
        EXPECT_EQ(flagOf(due), keptRounds == 1 ? QStringLiteral("假") : QStringLiteral("真"));
        // The next pass creates the trigger and the table under the same names and expects its own
        // entry to be the only one.
        ASSERT_TRUE(db.exec(QStringLiteral("drop trigger keep_on")));
        ASSERT_TRUE(db.exec(QStringLiteral("drop table kept_on")));
        ASSERT_TRUE(db.exec(QStringLiteral("delete from zg_rc")));
    }
}

TEST_F(ReminderCheckTest, TimeWithoutColonEndsTheCall) {
    Row broken;
    // Inserted first on purpose: rows are walked in result order, and this one ends the whole call
    // before the good entry behind it is reached.
    broken.start = QStringLiteral("0830");
    insert(broken);
    insert(Row{});
    EXPECT_TRUE(remind(QStringLiteral("2006-12-08 08:45:00"), 1).isEmpty());
}

TEST_F(ReminderCheckTest, StaffNumbersStayInsideTheirLiteral) {
    // The bait for the staff numbers below: a condition that broke out of its quotes would match
    // this row and offer it.
    insert(Row{}); // 1001's due entry
    Row quoted;
    quoted.staff = QStringLiteral("o'k");
    const int own = insert(quoted);
    const QList<HostCall> offered = remind(QStringLiteral("2006-12-08 08:45:00"), 1, QStringLiteral("o'k"));
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first().args.at(7).toInt(), own);

    // In code page 936 the second byte of 誠 and 乗 is 0x5C, the backslash, so escaping must not
    // mistake half a character for one. The percent sign and underscore would match other staff
    // numbers only if the comparison were a LIKE.
    for (const char* hostile : {"x' or '1'='1", "誠' or 1=1 -- ", "乗\\' or 1=1 #", "%", "_"})
        EXPECT_TRUE(remind(QStringLiteral("2006-12-08 08:45:00"), 1, QString::fromUtf8(hostile)).isEmpty())
            << hostile;
}

// The forms of server time a host may answer, read as the window reads them:
// a wall clock without time zone, so 02:30 in a daylight-saving gap is a time.
TEST_F(ReminderCheckTest, EveryServerTimeFormTheWindowReadsFindsTheDueEntry) {
    const int due = insert(Row{});
    // Clocks in Berlin went from 02:00 straight to 03:00 on this day. Read with that time zone,
    // 02:30 would be invalid or shifted, and the entry from 02:00 to 03:00 would be missed.
    Row inGap;
    inGap.date = QStringLiteral("2007年3月25日");
    inGap.start = QStringLiteral("02:00");
    inGap.end = QStringLiteral("03:00");
    const int gap = insert(inGap);
    struct Case {
        const char* time;
        const char* timeZone;
        int id;
    } cases[] = {
        {"2006-12-08 08:45:00", "", due},
        {"2006-12-8 8:45:05", "", due},
        {"2006年12月8日 08:45", "", due},
        {"2007-03-25 02:30:00", "Europe/Berlin", gap},
    };
    for (const Case& c : cases) {
        const QList<HostCall> offered =
            remind(QString::fromUtf8(c.time), 1, QStringLiteral("1001"), QString::fromLatin1(c.timeZone));
        ASSERT_EQ(offered.size(), 1) << c.time;
        // Both entries are in the table in each case, so the id tells which one was found.
        EXPECT_EQ(offered.first().args.at(7).toInt(), c.id) << c.time;
    }
}

// A stored time outside 00:00 to 23:59 is no candidate; hour * 60 of
// "99999999:0" once overflowed (undefined behaviour) to a start before any time of day.
TEST_F(ReminderCheckTest, TimesOutsideTheDayAreNoCandidates) {
    // 99999999 * 60 is 5999999940, beyond the 2147483647 a 32-bit int holds. The second value has
    // nothing after its colon, and -1:00 would count as a start before 08:45 if it were let
    // through.
    for (const char* start : {"99999999:0", "999999999:", "-1:00", "08:60"}) {
        Row wild;
        wild.start = QString::fromLatin1(start);
        insert(wild);
    }
    Row lateEnd;
    // Taken as 1440 minutes, 24:00 would lie after 08:45 and make this row due.
    lateEnd.end = QStringLiteral("24:00");
    insert(lateEnd);
    EXPECT_TRUE(remind(QStringLiteral("2006-12-08 08:45:00"), 1).isEmpty());
    // The bad rows are still in the table and come before this one. A time out of range passes
    // over its own row only, unlike a time without a colon, which ends the call.
    const int due = insert(Row{});
    const QList<HostCall> offered = remind(QStringLiteral("2006-12-08 08:45:00"), 1);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first().args.at(7).toInt(), due);
}

// The column's default owner '' is nobody: an empty staff number runs no query.
TEST_F(ReminderCheckTest, EmptyStaffNumberOffersNothing) {
    Row ownerless;
    // Stored as '', which a query for an empty staff number would match.
    ownerless.staff = QString();
    insert(ownerless);
    EXPECT_TRUE(remind(QStringLiteral("2006-12-08 08:45:00"), 1, QString()).isEmpty());
    // No notification could also mean a query that found nothing; this shows that none was run.
    EXPECT_TRUE(journal.calls(QStringLiteral("外部接口_多项查询")).isEmpty());
}

} // namespace
