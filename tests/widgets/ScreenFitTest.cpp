#include "widgets/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <gtest/gtest.h>

TEST(ScreenFit, SizesAreCutToTheAreaAndFramesMovedInside) {
    // 1400 x 900 at 200 % leaves 700 x 450 to lay out.
    const QSize area(700, 450);
    struct SizeCase {
        QSize wanted, fitted;
    };
    for (const SizeCase& c : {SizeCase{{800, 600}, {700, 450}}, SizeCase{{420, 300}, {420, 300}},
                              SizeCase{{620, 480}, {620, 450}}, SizeCase{{900, 300}, {700, 300}},
                              SizeCase{{700, 450}, {700, 450}}})
        EXPECT_EQ(ScreenFit::fittedSize(c.wanted, area), c.fitted)
            << c.wanted.width() << "x" << c.wanted.height();

    const QRect screen(0, 0, 700, 450);
    struct PlaceCase {
        const char* what;
        QRect frame, placed;
    };
    for (const PlaceCase& c : {
             PlaceCase{"inside stays", {50, 50, 400, 300}, {50, 50, 400, 300}},
             PlaceCase{"off the right and bottom", {500, 300, 400, 300}, {300, 150, 400, 300}},
             PlaceCase{"off the left and top", {-40, -10, 400, 300}, {0, 0, 400, 300}},
             PlaceCase{"larger keeps its corner in", {50, 50, 800, 600}, {0, 0, 800, 600}},
         })
        EXPECT_EQ(ScreenFit::placedInside(c.frame, screen), c.placed) << c.what;
    // A screen that does not start at 0, 0 (a second one, a panel on the left).
    EXPECT_EQ(ScreenFit::placedInside({0, 0, 200, 100}, {1400, 40, 1400, 860}), QRect(1400, 40, 200, 100));
}

TEST(ScreenFit, AWindowTooLargeForItsScreenOpensInsideIt) {
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    QDialog window;
    // Placed by coordinates, larger than the screen and with a minimum size that is too.
    window.setGeometry(area.x() + 50, area.y() + 50, area.width() + 300, area.height() + 200);
    window.setMinimumSize(area.width() + 100, area.height() + 100);
    ScreenFit::keep(&window);
    window.show();
    EXPECT_EQ(window.size(), area.size());
    EXPECT_EQ(window.minimumSize(), area.size());
    EXPECT_TRUE(area.contains(window.geometry().topLeft()));

    // A dialog that fits and was never placed is centred over its parent.
    QDialog parent;
    parent.setGeometry(area.x() + 100, area.y() + 80, 400, 300);
    parent.show();
    QDialog child(&parent);
    child.resize(200, 100);
    ScreenFit::keep(&child);
    child.show();
    EXPECT_EQ(child.size(), QSize(200, 100));
    EXPECT_LE(std::abs(child.frameGeometry().center().x() - parent.frameGeometry().center().x()), 4);
    EXPECT_LE(std::abs(child.frameGeometry().center().y() - parent.frameGeometry().center().y()), 4);
}
