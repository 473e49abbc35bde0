/*
 * Tests a list widget that can be filled through its own methods or as a plain QTreeWidget, and
 * expects rows made either way to answer alike. Each test builds its own list and sets the columns
 * up first, then adds rows both ways where that matters. What went in through one interface is
 * read back through the other.
 */
#include "widgets/ReportListView.h"

#include <QTreeWidgetItem>
#include <gtest/gtest.h>

TEST(ReportListView, ItemValuesFromOwnAndFromStraightQTreeWidgetFilling) {
    ReportListView list;
    list.setColumns({QStringLiteral("日程名称"), QStringLiteral("级别")}, {80, 70});
    EXPECT_EQ(list.viewType(), ReportListView::ReportView);
    EXPECT_EQ(list.viewType(), 3); // the code the report building checks for
    EXPECT_EQ(list.columnTitle(1), QStringLiteral("级别"));
    EXPECT_EQ(list.columnWidth(0), 80);
    EXPECT_EQ(list.selectedIndex(), -1);

    EXPECT_EQ(list.addItem({QStringLiteral("例会"), QStringLiteral("重要")}, 41), 0);
    // The host fills the list as a plain QTreeWidget.
    QTreeWidget& plain = list;
    // Passing the tree to the constructor appends the item as row 1 and gives the tree ownership,
    // so nothing here deletes it.
    auto* straight = new QTreeWidgetItem(&plain, {QStringLiteral("出差"), QStringLiteral("一般")});
    // Column 0 under Qt::UserRole is where itemValue looks, so a value written there directly
    // counts as the item's own.
    straight->setData(0, Qt::UserRole, 77);

    EXPECT_EQ(list.itemCount(), 2);
    EXPECT_EQ(list.itemValue(0), 41);
    EXPECT_EQ(list.itemValue(1), 77);
    EXPECT_EQ(list.itemValue(2), 0); // out of range
    EXPECT_EQ(list.itemText(1, 0), QStringLiteral("出差"));
    list.setItemValue(1, 78);
    EXPECT_EQ(straight->data(0, Qt::UserRole).toInt(), 78);

    list.setSelectedIndex(1);
    EXPECT_EQ(list.selectedIndex(), 1);
    list.setSelectedIndex(-1);
    EXPECT_EQ(list.selectedIndex(), -1);
    list.clearItems();
    EXPECT_EQ(list.itemCount(), 0);
}

TEST(ReportListView, ColumnAlignmentCodesAndFontSizeReadBack) {
    ReportListView list;
    struct Case {
        int code;
        int expected;
        Qt::Alignment horizontal;
    };
    // Code 7 is not a known alignment: it falls back to left and reads back as 0, not 7.
    const Case cases[] = {
        {0, 0, Qt::AlignLeft}, {1, 1, Qt::AlignRight}, {2, 2, Qt::AlignHCenter}, {7, 0, Qt::AlignLeft}};
    for (const Case& c : cases)
        list.addColumn(QStringLiteral("列%1").arg(c.code), 60, c.code);
    auto* later = new QTreeWidgetItem(static_cast<QTreeWidget*>(&list), QStringList{"a", "b", "c", "d"});
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(list.columnAlignment(column), cases[column].expected) << column;
        // The mask drops the vertical bits, so only the horizontal part is compared.
        EXPECT_EQ(later->textAlignment(column) & Qt::AlignHorizontal_Mask, int(cases[column].horizontal))
            << column;
    }
    EXPECT_EQ(list.columnAlignment(9), -1);

    list.setFontPointSize(14);
    EXPECT_EQ(list.fontPointSize(), 14);
    list.setFontPointSize(0); // ignored
    EXPECT_EQ(list.fontPointSize(), 14);
    // QFont::pointSize gives -1 for a font sized in pixels, so the list cannot simply pass that
    // on.
    QFont pixels = list.font();
    pixels.setPixelSize(16);
    list.setFont(pixels);
    EXPECT_GT(list.fontPointSize(), 0); // a pixel font still answers points
}

TEST(ReportListView, CheckBoxesReachItemsAddedLater) {
    ReportListView list;
    list.setColumns({QStringLiteral("日程标题")});
    list.addItem({QStringLiteral("早")}, 1);
    list.setCheckBoxes(true);
    new QTreeWidgetItem(static_cast<QTreeWidget*>(&list), QStringList{QStringLiteral("晚")});
    for (int index = 0; index < 2; ++index) {
        EXPECT_TRUE(list.topLevelItem(index)->flags() & Qt::ItemIsUserCheckable) << index;
        EXPECT_FALSE(list.isItemChecked(index)) << index;
    }
    list.setItemChecked(1, true);
    EXPECT_TRUE(list.isItemChecked(1));
    list.setCheckBoxes(false);
    EXPECT_FALSE(list.isItemChecked(1));
    // An invalid variant means the check state is gone, not merely unticked, so no box is drawn.
    EXPECT_FALSE(list.topLevelItem(1)->data(0, Qt::CheckStateRole).isValid());
}
