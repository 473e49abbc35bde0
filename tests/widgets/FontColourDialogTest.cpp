/*
 * Runs the combined font and colour dialog modally and checks its result and the values it hands
 * back. execAnswered queues the user's actions and then enters exec, whose event loop runs them
 * while the dialog is open. Choosing a colour opens a second modal dialog on top of the first,
 * answered by a timer of its own. The embedded font choice is itself a dialog, so Enter and Escape
 * pressed within it must end the outer one.
 */
#include "widgets/FontColourDialog.h"
#include "widgets/ColourPicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs answer on the dialog once it is the modal window on top, then execs it.
int execAnswered(FontColourDialog& dialog, const std::function<void(FontColourDialog&)>& answer) {
    // Queued before exec, which blocks until the dialog closes. With the dialog as context, the
    // call is dropped if the dialog is destroyed first.
    QTimer::singleShot(50, &dialog, [&] {
        if (QApplication::activeModalWidget() == &dialog)
            answer(dialog);
    });
    return dialog.exec();
}

void chooseColourThroughThePicker(FontColourDialog& dialog, const QColor& colour) {
    // Set before the click, because the click does not return while the colour dialog is open. By
    // then that dialog, not the font dialog, is the active modal window.
    QTimer::singleShot(50, [colour] {
        if (auto* colours = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            colours->setCurrentColor(colour);
            colours->accept();
        }
    });
    QTest::mouseClick(dialog.colourPicker(), Qt::LeftButton);
}

} // namespace

TEST(FontColourDialog, StartsAtTheGivenFontAndColourAndGivesTheChoiceOnEnter) {
    QFont start(QStringLiteral("Noto Sans CJK SC"));
    start.setPointSize(16);
    FontColourDialog dialog(start, QColor(0, 0, 0));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("选择字体对话框"));
    EXPECT_EQ(dialog.selectedFont().family(), start.family());
    EXPECT_EQ(dialog.selectedFont().pointSize(), 16);
    EXPECT_EQ(dialog.selectedColourReference(), 0);

    const int result = execAnswered(dialog, [](FontColourDialog& shown) {
        EXPECT_TRUE(shown.fontChoice()->isVisible());
        EXPECT_TRUE(shown.colourPicker()->isVisible());
        // Strikeout and underline are not given back, so they cannot be chosen.
        for (auto* effect : shown.fontChoice()->findChildren<QCheckBox*>())
            EXPECT_FALSE(effect->isEnabled()) << effect->text().toStdString();
        // Size and weight differ from the start font, so the values read after exec must come from
        // this choice.
        shown.fontChoice()->setCurrentFont(QFont(QStringLiteral("Noto Sans CJK SC"), 24, QFont::Bold));
        chooseColourThroughThePicker(shown, QColor(255, 0, 0));
        // The sample shows the text in red.
        QLineEdit* sample = nullptr;
        // The sample field is recognised by its text, as the font choice holds other line edits
        // too.
        for (auto* edit : shown.fontChoice()->findChildren<QLineEdit*>())
            if (edit->text() == QStringLiteral("AaBbYyZz"))
                sample = edit;
        ASSERT_TRUE(sample);
        const QImage picture = sample->grab().toImage();
        // Only pure red is counted, so pixels blended at the edges of the letters are left out.
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                red += picture.pixelColor(x, y) == QColor(255, 0, 0);
        EXPECT_GT(red, 20);
        // Enter in the font list answers as 确定 does.
        auto* families = shown.fontChoice()->findChild<QListView*>();
        ASSERT_TRUE(families);
        families->setFocus();
        QTest::keyClick(families, Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFont().pointSize(), 24);
    EXPECT_TRUE(dialog.selectedFont().bold());
    EXPECT_EQ(dialog.selectedColour(), QColor(255, 0, 0));
    EXPECT_EQ(dialog.selectedColourReference(), 0x0000FF);
}

TEST(FontColourDialog, CancelAndEscapeRejectTheWholeDialog) {
    struct Case {
        const char* how;
        std::function<void(FontColourDialog&)> leave;
    };
    const Case cases[] = {
        {"取消",
         [](FontColourDialog& shown) {
             // The button is found by its object name, which is what findChild compares, not by
             // its caption.
             QTest::mouseClick(shown.findChild<QPushButton*>(QStringLiteral("取消")), Qt::LeftButton);
         }},
        // Escape reaches the embedded font choice first, which alone would hide itself.
        {"Escape", [](FontColourDialog& shown) { QTest::keyClick(shown.focusWidget(), Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        FontColourDialog dialog(QFont(QStringLiteral("Noto Sans CJK SC"), 16), QColor(0, 0, 0));
        // Shows that the answer really ran: a Rejected result alone could also come from a dialog
        // closed before it.
        bool left = false;
        const int result = execAnswered(dialog, [&](FontColourDialog& shown) {
            // Escape is sent to the focus widget, which must lie in the font choice for the key to
            // start there.
            ASSERT_TRUE(shown.focusWidget());
            EXPECT_TRUE(shown.fontChoice()->isAncestorOf(shown.focusWidget()) ||
                        shown.focusWidget() == shown.fontChoice())
                << c.how;
            left = true;
            c.leave(shown);
        });
        EXPECT_TRUE(left) << c.how;
        EXPECT_EQ(result, QDialog::Rejected) << c.how;
        EXPECT_FALSE(dialog.isVisible()) << c.how;
        // Shown again, the font choice is there.
        dialog.show();
        // A child that had hidden itself on Escape would stay hidden when the outer dialog is
        // shown again.
        EXPECT_TRUE(dialog.fontChoice()->isVisible()) << c.how;
        dialog.hide();
    }
}

TEST(FontColourDialog, EnterInTheListsAndTheBoxesAcceptsTheWholeDialog) {
    // The first list is the families, the first line edit their box (the toolkit's order).
    const std::pair<const char*, std::function<QWidget*(QFontDialog*)>> places[] = {
        {"family list", [](QFontDialog* fonts) { return fonts->findChild<QListView*>(); }},
        {"family box", [](QFontDialog* fonts) { return fonts->findChild<QLineEdit*>(); }},
    };
    for (const auto& [where, find] : places) {
        FontColourDialog dialog(QFont(QStringLiteral("Noto Sans CJK SC"), 16), QColor(0, 0, 0));
        const int result = execAnswered(dialog, [&](FontColourDialog& shown) {
            // The place is looked up in the open dialog and given the focus first, so that the key
            // arrives as a user's would.
            QWidget* place = find(shown.fontChoice());
            ASSERT_TRUE(place) << where;
            place->setFocus();
            QTest::keyClick(place, Qt::Key_Return);
            if (shown.isVisible())
                shown.reject(); // not answered: the check below fails, the test goes on
        });
        EXPECT_EQ(result, QDialog::Accepted) << where;
    }
}
