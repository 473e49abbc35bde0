// A missing host library or function answers neutral values after one line on
// stderr, however often it is called.
#include "host/HostServices.h"
#include "ScopedEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The host libraries are looked for in this folder while the object lives.
class HostDirectory : public ScopedEnv {
public:
    explicit HostDirectory(const QString& folder) : ScopedEnv("SCHEDULE_HOST_DIR", folder.toLocal8Bit()) {}
};

TEST(HostServices, MissingLibraryAnswersNeutralValuesAndSaysSoOnce) {
    QTemporaryDir empty;
    HostDirectory dir(empty.path());
    const QString context = QStringLiteral("1001");
    HostServices host(context);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(host.serverTime(1), QString());
        EXPECT_EQ(host.execute(1, QStringLiteral("delete from zg_rc")), 0);
        EXPECT_FALSE(host.query(1, QStringLiteral("select 1")).isValid());
        EXPECT_EQ(host.checkVersions(1, QStringLiteral("x")), 0);
    }
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(err.count(QStringLiteral("host library hostshared not found")), 1) << err.toStdString();
    EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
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
        EXPECT_EQ(host.messageBox(1, QStringLiteral("001_008_00001"), QString()), 0);
    }
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(err.count(QStringLiteral("host function")), 2) << err.toStdString();
    EXPECT_EQ(err.count(QLatin1Char('\n')), 2) << err.toStdString();
}

} // namespace
