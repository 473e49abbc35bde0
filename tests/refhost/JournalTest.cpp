// The journal of host calls, scripted answers, headless answers and trace.
#include "HostCore.h"
#include "HostFunctions.h"
#include "HostJournal.h"
#include "ScopedEnv.h"
#include "ScriptedAnswerFile.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using refhost::toGbk;

namespace {

// The database name is part of the file name, so tests working on different databases do not write
// into each other's journal.
QString journalPath(const TestDatabase& db) {
    return QStringLiteral("%1/journal-%2.jsonl").arg(QDir::tempPath(), db.name());
}

} // namespace

TEST(Journal, EveryCallIsOneJsonLineInUtf8) {
    TestDatabase db(true);
    ASSERT_TRUE(db.ok());
    const QString path = journalPath(db);
    // The four calls below add up in one file, so lines left from an earlier run would spoil the
    // exact count.
    QFile::remove(path);
    {
        // The block limits how long the variable is set. It has to close before the fifth call,
        // which shows that journalling stops with it.
        ScopedEnv journal("REFHOST_JOURNAL", path.toLocal8Bit());
        外部接口_单项查询(db.handle(),
                          toGbk(QStringLiteral("select `姓名` from personnel_file where `员工编号`='1001' ")),
                          toGbk(QStringLiteral("姓名")));
        // The table does not exist, so this call fails on purpose: a failed call must be
        // journalled too, with its answer 0.
        外部接口_执行语句(db.handle(), "delete from no_such_table");
        外部接口_是否有某权限("01,03", "03");
        外部接口_错误报告("008_2001_001", nullptr, "2.0.00.06.1228");
    }
    外部接口_是否有某权限("01", "01"); // journal off again: not written
    const QList<QJsonObject> lines = HostJournal::readLines(path);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0]["fn"].toString(), QStringLiteral("外部接口_单项查询"));
    // The handle is written as a JSON number, hence toInteger with 64 bits rather than a text
    // comparison.
    EXPECT_EQ(lines[0]["args"].toArray()[0].toInteger(), static_cast<qint64>(db.handle()));
    EXPECT_EQ(lines[0]["args"].toArray()[2].toString(), QStringLiteral("姓名"));
    EXPECT_EQ(lines[0]["result"].toString(), QStringLiteral("张伟"));
    EXPECT_EQ(lines[1]["fn"].toString(), QStringLiteral("外部接口_执行语句"));
    EXPECT_EQ(lines[1]["result"].toInt(), 0);
    EXPECT_EQ(lines[2]["args"].toArray(), (QJsonArray{QStringLiteral("01,03"), QStringLiteral("03")}));
    EXPECT_EQ(lines[2]["result"].toInt(), 1);
    // The null context is expected as an empty JSON string, not as JSON null, so the argument
    // keeps its place between the other two.
    EXPECT_EQ(lines[3]["args"].toArray(),
              (QJsonArray{QStringLiteral("008_2001_001"), QString(), QStringLiteral("2.0.00.06.1228")}));
    QFile::remove(path);
}

TEST(MessageBox, ScriptedAnswersInOrderThenTheCatalogueDefault) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    // Each line is a function name, a tab and an answer, and a line starting with # is skipped.
    // The entry for the other function lies between the two message box answers and must not be
    // taken by it: the calls get 7, then 6.
    ScriptedAnswerFile answers(
        "# the delete question twice\n外部接口_信息框\t7\n外部接口_通知\t3\n外部接口_信息框\t6\n");
    ScopedEnv headless("REFHOST_HEADLESS", "1");
    EXPECT_EQ(外部接口_信息框(db.handle(), "001_1000_00026", ""), 7);
    EXPECT_EQ(外部接口_信息框(db.handle(), "001_1000_00026", ""), 6);
    // Nothing scripted is left: headless answers the catalogue's default,
    // which for the delete question keeps the record.
    EXPECT_EQ(外部接口_信息框(db.handle(), "001_1000_00026", ""), 6);
    // The default belongs to the message id: 1 here, where the delete question above had 6.
    EXPECT_EQ(外部接口_信息框(db.handle(), "001_1000_00020", "x"), 1);
    // The capture starts right before the call with the unknown id, so the text checked can only
    // come from that call.
    testing::internal::CaptureStderr();
    EXPECT_EQ(外部接口_信息框(db.handle(), "no_such_id", "extra"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unknown message id no_such_id"),
              std::string::npos);
    // Without handle, id and text there is nothing to look up, and the call must still return 1
    // rather than crash.
    EXPECT_EQ(外部接口_信息框(0, nullptr, nullptr), 1);
}

TEST(Trace, GoesToStderrOnlyWithScheduleTrace) {
    // GoogleTest allows one stderr capture at a time, so each one is ended by GetCapturedStderr
    // before the next begins.
    testing::internal::CaptureStderr();
    外部接口_错误报告("008_1001_001", "1001", "2.0.00.06.1228");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Set only after a first call in the same process, so the function must not hold on to the
    // setting it met earlier.
    ScopedEnv trace("SCHEDULE_TRACE", "1");
    testing::internal::CaptureStderr();
    外部接口_错误报告("008_1001_001", "1001", "2.0.00.06.1228");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("008_1001_001 [1001] 2.0.00.06.1228"), std::string::npos) << err;
}
