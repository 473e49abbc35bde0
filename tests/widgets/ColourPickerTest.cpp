/*
 * Checks two widgets: a picker that changes its colour through the modal colour dialog, and a list
 * whose items are checked by index and removed by text. A click on the picker returns only after
 * the dialog is closed, so each answer to the dialog is queued on a timer before the click. The
 * picker's colour is compared both as a QColor and as an integer with red in the low byte.
 */
#include "widgets/ColourPicker.h"
#include "widgets/CheckedListBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ColourPicker, ShowsItsColourAndTakesTheColourDialogsChoice) {
    ColourPicker picker;
    picker.resize(64, 22);
    picker.show();
    EXPECT_EQ(picker.colourReference(), 0xFFFFFF);
    picker.setColourReference(0x0000FF); // red in 0x00BBGGRR
    EXPECT_EQ(picker.colour(), QColor(255, 0, 0));
    EXPECT_EQ(picker.grab().toImage().pixelColor(picker.width() / 2, picker.height() / 2), QColor(255, 0, 0));

    QSignalSpy changed(&picker, &ColourPicker::colourChanged);
    QTimer::singleShot(50, [] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(dialog->currentColor(), QColor(255, 0, 0));
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            dialog->accept();
        }
    });
    QTest::mouseClick(&picker, Qt::LeftButton);
    // Red 0x12 ends in the low byte and blue 0x56 in the third, giving 0x563412.
    EXPECT_EQ(picker.colourReference(), 0x563412);
    EXPECT_EQ(changed.count(), 1);

    // Cancelling keeps the colour.
    QTimer::singleShot(50, [] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QTest::mouseClick(&picker, Qt::LeftButton);
    EXPECT_EQ(picker.colourReference(), 0x563412);
}

TEST(CheckedListBox, ChecksAndRemovesByText) {
    CheckedListBox list;
    for (const char* text : {"a", "b", "a", "c"})
        list.addCheckItem(QString::fromUtf8(text));
    list.setItemChecked(1, true);
    list.setItemChecked(3, true);
    EXPECT_EQ(list.checkedIndexes(), (QList<int>{1, 3}));
    EXPECT_EQ(list.checkedTexts(), (QStringList{"b", "c"}));
    // Of two equal items only the first goes: a, b, a, c becomes b, a, c.
    EXPECT_TRUE(list.removeItemWithText(QStringLiteral("a")));
    EXPECT_EQ(list.itemTexts(), (QStringList{"b", "a", "c"}));
    EXPECT_FALSE(list.removeItemWithText(QStringLiteral("x")));
    list.setAllChecked(true);
    EXPECT_EQ(list.checkedIndexes().size(), 3);
    // Index 7 is past the three items left and answers unchecked, with an empty text.
    EXPECT_FALSE(list.isItemChecked(7));
    EXPECT_EQ(list.itemText(7), QString());
}
