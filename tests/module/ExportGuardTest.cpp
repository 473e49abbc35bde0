// Nothing leaves an export towards the host: no exception, and no Qt message
// reaches the host's own handler.
#include "module/internal/ExportGuard.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QStringList hostMessages;
void hostHandler(QtMsgType, const QMessageLogContext&, const QString& message) {
    hostMessages << message;
}

TEST(ExportGuard, KeepsExceptionsAndQtMessagesFromTheHost) {
    hostMessages.clear();
    const QtMessageHandler before = qInstallMessageHandler(hostHandler);
    testing::internal::CaptureStderr();
    bool after = false;
    ExportGuard::run("first", [] {
        qWarning("inside the export");
        throw std::runtime_error("broken");
    });
    ExportGuard::run("second", [] { throw 42; });
    ExportGuard::run("third", [&] { after = true; });
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
    qWarning("after the export");
    qInstallMessageHandler(before);

    EXPECT_TRUE(after);
    EXPECT_TRUE(err.contains(QStringLiteral("schedule: Qt: inside the export"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("schedule: first stopped: broken"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("schedule: second stopped: unknown exception")))
        << err.toStdString();
    // The host's handler is back in place once the export returns.
    EXPECT_EQ(hostMessages, QStringList{QStringLiteral("after the export")});
}

} // namespace
