// The jump box over the page-number model: every page of a million listed and
// choosable, found by its text, and the box's own clear / addItem still working.
#include "paging/internal/PageNumberModel.h"

#include <QComboBox>
#include <gtest/gtest.h>

TEST(PageNumberModel, AMillionPagesAreListedAndFoundWithoutStoringThem) {
    QComboBox box;
    auto* pages = new PageNumberModel(&box);
    box.setModel(pages);
    pages->setPageCount(1000000);
    ASSERT_EQ(box.count(), 1000000);
    EXPECT_EQ(box.itemText(0), QStringLiteral("1"));
    EXPECT_EQ(box.itemText(999999), QStringLiteral("1000000"));
    struct Case {
        const char* text;
        int index;
    } cases[] = {{"1", 0},        {"734512", 734511}, {"1000000", 999999}, {"0", -1},
                 {"1000001", -1}, {"07", -1},         {" 7", -1},          {"x", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(box.findText(QString::fromLatin1(c.text), Qt::MatchExactly), c.index) << c.text;
    box.setCurrentIndex(box.findText(QStringLiteral("734512"), Qt::MatchExactly));
    EXPECT_EQ(box.currentText(), QStringLiteral("734512"));

    // An empty result: the box holds the one item "0", as any combo box would.
    box.clear();
    EXPECT_EQ(box.count(), 0);
    box.addItem(QStringLiteral("0"));
    box.setCurrentIndex(0);
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(box.currentText(), QStringLiteral("0"));
    EXPECT_EQ(box.findText(QStringLiteral("0"), Qt::MatchExactly), 0);

    pages->setPageCount(3);
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(2), QStringLiteral("3"));
}
