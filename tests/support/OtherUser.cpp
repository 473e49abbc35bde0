#include "OtherUser.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

std::optional<passwd> account() {
    passwd entry{};
    passwd* found = nullptr;
    static char buffer[4096];
    if (::getpwnam_r(OtherUser::accountName, &entry, buffer, sizeof buffer, &found) != 0 || !found)
        return std::nullopt;
    return entry;
}

} // namespace

std::optional<OtherUser> OtherUser::asRoot(QString* reason) {
    if (::geteuid() != 0) {
        *reason = QStringLiteral("not run as root: no account to switch to");
        return std::nullopt;
    }
    // Tests running side by side may make it at the same time: useradd then
    // answers "exists" or finds the password file locked; ask again.
    for (int attempt = 0; attempt < 20 && !account(); ++attempt) {
        const ProcessRun made = ProcessRunner::run(
            QStringLiteral("useradd"),
            {QStringLiteral("--system"), QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
             QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(accountName)});
        if (made.exitCode == 0 || account())
            break;
        *reason = QString::fromLocal8Bit(made.err);
        QThread::msleep(100);
    }
    const std::optional<passwd> entry = account();
    if (!entry) {
        *reason =
            QStringLiteral("cannot make the account %1: %2").arg(QString::fromLatin1(accountName), *reason);
        return std::nullopt;
    }
    return OtherUser(entry->pw_uid, entry->pw_gid);
}

QString OtherUser::innerValue(const char* variable) {
    return qEnvironmentVariable(variable);
}

bool OtherUser::give(const QString& path) const {
    return ::chown(QFile::encodeName(path).constData(), uid_, gid_) == 0;
}

ProcessRun OtherUser::runCurrentTest(const char* variable, const QString& value, const QString& home) const {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter =
        QStringLiteral("--gtest_filter=%1.%2")
            .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    return ProcessRunner::run(QStringLiteral("setpriv"),
                              {QStringLiteral("--reuid=%1").arg(uid_), QStringLiteral("--regid=%1").arg(gid_),
                               QStringLiteral("--clear-groups"), QStringLiteral("--"),
                               QCoreApplication::applicationFilePath(), filter},
                              {{QString::fromLatin1(variable), value}, {QStringLiteral("HOME"), home}});
}
