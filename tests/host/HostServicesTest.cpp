// Where the host's libraries are found; a missing library or function answers
// neutral values after one line on stderr, however often it is called.
#include "host/HostServices.h"
#include "HostJournal.h"
#include "HostProgram.h"
#include "ScopedEnv.h"
#include "TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The host libraries are looked for in this folder while the object lives.
class HostDirectory : public ScopedEnv {
public:
    explicit HostDirectory(const QString& folder) : ScopedEnv("SCHEDULE_HOST_DIR", folder.toLocal8Bit()) {}
};

// In a process of its own, as the host loads the module: from a folder without the
// host's libraries, with them only on the library path (found by plain name) and
// nowhere at all (neutral answers, said once).
TEST(HostServices, LibrariesOnlyTheLoaderFindsAreUsedAndMissingOnesSaidOnce) {
    TestDatabase db;
    ASSERT_TRUE(db.ok());
    QTemporaryDir moduleOnly;
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(SCHEDULE_LIBRARY), moduleOnly.filePath(QStringLiteral("libschedule.so"))));
    struct Case {
        const char* what;
        QString libraryPath;
        bool found;
    } cases[] = {{"on the library path", QStringLiteral(SCHEDULE_LIBRARY_DIR), true},
                 {"nowhere", QString(), false}};
    for (const Case& c : cases) {
        HostJournal journal;
        journal.setAnswers({QStringLiteral("外部接口_通知\t1")});
        const ProcessRun run = HostProgram::run(
            {QStringLiteral("--database"), db.name(), QStringLiteral("remind")},
            {{QStringLiteral("SCHEDULE_HOST_DIR"), moduleOnly.path()},
             {QStringLiteral("LD_LIBRARY_PATH"), c.libraryPath},
             {QStringLiteral("REFHOST_SERVER_TIME"), QStringLiteral("2006-12-08 08:45:00")}});
        const QString err = QString::fromUtf8(run.err);
        EXPECT_EQ(run.exitCode, 0) << c.what << err.toStdString();
        EXPECT_EQ(err.count(QStringLiteral("host library hostshared not found")), c.found ? 0 : 1)
            << c.what << err.toStdString();
        EXPECT_EQ(journal.calls(QStringLiteral("外部接口_取服务器时间")).size(), c.found ? 1 : 0) << c.what;
        EXPECT_EQ(journal.calls(QStringLiteral("外部接口_多项查询")).size(), c.found ? 1 : 0) << c.what;
    }
}

TEST(HostServices, MissingFunctionAnswersNeutralValuesAndSaysSoOnce) {
    // A library under the right name that lacks the functions asked for.
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::link(QStringLiteral(SCHEDULE_LIBRARY_DIR "/libskinkit.so"),
                            folder.filePath(QStringLiteral("libhostshared.so"))));
    HostDirectory dir(folder.path());
    const QString context;
    HostServices host(context);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(host.mainTitle(1), QString());
        EXPECT_EQ(static_cast<int>(host.messageBox(1, MessageId::entryNotRead, QString())), 0);
    }
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(err.count(QStringLiteral("host function")), 2) << err.toStdString();
    EXPECT_EQ(err.count(QLatin1Char('\n')), 2) << err.toStdString();
}

} // namespace
