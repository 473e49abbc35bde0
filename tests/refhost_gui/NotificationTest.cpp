/*
 * Closes a notification in three ways and checks the number each one answers, with the labels
 * copied by the ModalAnswerer's callback while the blocking call still has its window up.
 */
#include "HostDialogs.h"
#include "ModalAnswerer.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

TEST(Notification, ShowsTitleAndTextAndAnswersThreeOrOne) {
    const QString title = QStringLiteral("部门例会");
    const QString text = QStringLiteral("2024年5月6日 09:00——10:00\r\n三楼会议室");
    // Only 知道了 answers 3; Escape counts the same as asking to be reminded later.
    const QList<QPair<const char*, int>> cases{{"知道了", 3}, {"稍后提醒", 1}, {"Escape", 1}};
    for (const auto& [click, expected] : cases) {
        SCOPED_TRACE(click);
        QStringList labels;
        ModalAnswerer answerer([&](QWidget* window) {
            for (const QLabel* label : window->findChildren<QLabel*>())
                labels << label->text();
            if (QString::fromUtf8(click) == QLatin1String("Escape"))
                QTest::keyClick(window, Qt::Key_Escape);
            else
                EXPECT_TRUE(ModalAnswerer::clickButton(window, QString::fromUtf8(click)));
        });
        EXPECT_EQ(refhost::dialogs::notification(title, text), expected);
        ASSERT_TRUE(answerer.answered());
        EXPECT_TRUE(labels.contains(title));
        EXPECT_TRUE(labels.contains(text));
    }
}
