// The version check against the host's table of components.
#include "HostCore.h"
#include "HostFunctions.h"
#include "ScopedEnv.h"
#include "ScriptedAnswerFile.h"
#include "TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Builds ten lines of the form "skinkit.dll,2.0.00.06.1127,至少", joined by CR LF with none after
// the last, and converts the whole to GBK. Callers that append text must therefore bring their own
// line break.
QByteArray requirementList(const QString& minimum = QStringLiteral("2.0.00.06.1127")) {
    const QStringList files{"skinkit.dll",    "hostbase.dll",  "filterkit.dll", "multitool.dll",
                            "hostshared.dll", "msgnotify.dll", "docmanage.dll", "docinvoke.dll",
                            "filexfer.dll",   "helpview.dll"};
    QStringList lines;
    for (const QString& f : files)
        lines.append(f + QLatin1Char(',') + minimum + QStringLiteral(",至少"));
    return refhost::toGbk(lines.join(QStringLiteral("\r\n")));
}

} // namespace

TEST(VersionCheck, TheModulesListIsAccepted) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    ScopedEnv headless("REFHOST_HEADLESS", "1");
    EXPECT_EQ(外部接口_版本需求检查(db.handle(), requirementList()), 1);
    // Equal versions are enough; numbers compare as numbers, not as text.
    ASSERT_TRUE(db.exec(QStringLiteral("update host_component set `版本`='2.0.00.06.1127'")));
    EXPECT_EQ(外部接口_版本需求检查(db.handle(), requirementList()), 1);
    // The first part decides: 10 is greater than 9. Compared as text, "10" would sort before "9"
    // and the check would refuse.
    ASSERT_TRUE(db.exec(QStringLiteral("update host_component set `版本`='10.0.0.0.0'")));
    EXPECT_EQ(外部接口_版本需求检查(db.handle(), requirementList(QStringLiteral("9.9.99.99.9999"))), 1);
}

TEST(VersionCheck, RefusedChecksNameTheRequirementThatFailed) {
    ScopedEnv headless("REFHOST_HEADLESS", "1");
    struct Case {
        const char* what;
        QString change; // applied to a fresh database first
        QByteArray list;
        const char* named;            // expected in the stderr line
        const char* absent = nullptr; // never in it
    };
    const Case cases[] = {
        {"older component",
         QStringLiteral("update host_component set `版本`='2.0.00.06.1126' where `文件名`='msgnotify.dll'"),
         requirementList(), "msgnotify.dll"},
        {"missing component", QStringLiteral("delete from host_component where `文件名`='filexfer.dll'"),
         requirementList(), "filexfer.dll"},
        // A query the server refuses is no missing component: its answer is named instead.
        {"missing table", QStringLiteral("drop table host_component"), requirementList(), "1146", "缺少组件"},
        {"no relation", QString(), refhost::toGbk(QStringLiteral("skinkit.dll,2.0.00.06.1127")), "第 1 行"},
        {"bad version", QString(), refhost::toGbk(QStringLiteral("skinkit.dll,2.0.x,至少")), "第 1 行"},
        {"empty list", QString(), QByteArray(), "为空"},
        {"blank line inside", QString(), requirementList() + "\r\n\r\nhelpview.dll,1,至少", "第 11 行"},
    };
    for (const Case& c : cases) {
        TestDatabase db;
        ASSERT_TRUE(db.ok());
        if (!c.change.isEmpty()) {
            ASSERT_TRUE(db.exec(c.change));
        }
        // The capture spans the call alone, so the setup above adds nothing to the text searched.
        // Keep assertions that return early out of this stretch, or the capture would stay
        // switched on.
        testing::internal::CaptureStderr();
        const int answer = 外部接口_版本需求检查(db.handle(), c.list);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, 0) << c.what;
        EXPECT_NE(err.find("version check refused"), std::string::npos) << c.what << ": " << err;
        EXPECT_NE(err.find(c.named), std::string::npos) << c.what << ": " << err;
        if (c.absent) {
            EXPECT_EQ(err.find(c.absent), std::string::npos) << c.what << ": " << err;
        }
    }
    // Handle 0 stands for no connection; it is refused with a full list as well as with a null
    // one.
    EXPECT_EQ(外部接口_版本需求检查(0, requirementList()), 0);
    EXPECT_EQ(外部接口_版本需求检查(0, nullptr), 0);
}

TEST(VersionCheck, ScriptedAnswerWins) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    ScriptedAnswerFile answers("外部接口_版本需求检查\t0\n");
    // The same list passes against a fresh database in the first test, so this 0 can only come
    // from the script.
    EXPECT_EQ(外部接口_版本需求检查(db.handle(), requirementList()), 0);
    ScopedEnv headless("REFHOST_HEADLESS", "1");
    // The file holds a single answer and the call above used it up. This call reaches the real
    // check, which accepts the list; headless mode is on by then so that no window can block the
    // test.
    EXPECT_EQ(外部接口_版本需求检查(db.handle(), requirementList()), 1);
}
