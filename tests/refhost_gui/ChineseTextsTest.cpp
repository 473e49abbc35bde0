// The reference host makes Qt speak Chinese in every window it shows, its own
// and the module's: the locale, and Qt's texts on buttons and in menus.
#include "HostCore.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

TEST(ChineseTexts, TheHostsApplicationReadsQtsTextsInChinese) {
    ASSERT_TRUE(refhost::useChineseTexts());
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("是(&Y)"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text(), QStringLiteral("否(&N)"));

    QLineEdit box;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(entries.contains(QStringLiteral("全选"))) << entries.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(entries.contains(QStringLiteral("Select All")));
}
