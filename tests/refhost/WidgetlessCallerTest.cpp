// A Qt program without widgets calling host functions that may show a window:
// each answers its default instead of the process aborting.
#include "ProcessRunner.h"

#include <gtest/gtest.h>

TEST(WidgetlessCaller, WindowFunctionsAnswerTheirDefaultAndTheProcessLives) {
    const ProcessRun run =
        ProcessRunner::run(QStringLiteral(REFHOST_WIDGETLESS_CALLER), {}, {},
                           {QStringLiteral("REFHOST_HEADLESS"), QStringLiteral("REFHOST_ANSWERS")}, 60000);
    const QString err = QString::fromUtf8(run.err);
    ASSERT_TRUE(run.normalExit) << err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << err.toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList expected{QStringLiteral("版本需求检查 0"), QStringLiteral("信息框 6"),
                               QStringLiteral("筛选 []")};
    EXPECT_EQ(lines, expected) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("version check refused"))) << err.toStdString();
}
