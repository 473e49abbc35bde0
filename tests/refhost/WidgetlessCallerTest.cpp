// A Qt program without widgets calling host functions that may show a window:
// each answers its default instead of the process aborting.
#include <QProcess>
#include <gtest/gtest.h>

TEST(WidgetlessCaller, WindowFunctionsAnswerTheirDefaultAndTheProcessLives) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("REFHOST_HEADLESS"));
    environment.remove(QStringLiteral("REFHOST_ANSWERS"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(REFHOST_WIDGETLESS_CALLER), {});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList expected{QStringLiteral("版本需求检查 0"), QStringLiteral("信息框 6"),
                               QStringLiteral("筛选 []")};
    EXPECT_EQ(lines, expected) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("version check refused"))) << err.toStdString();
}
