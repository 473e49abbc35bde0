#include "widgets/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWindow>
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
    // The whole window, the frame the platform gives it included.
    const QMargins frame = window.windowHandle()->frameMargins();
    EXPECT_EQ(window.frameGeometry().size(), area.size());
    EXPECT_EQ(window.minimumSize(), area.size().shrunkBy(frame));
    EXPECT_TRUE(area.contains(window.frameGeometry()));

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

TEST(ScreenFit, TheFrameCountsWhenItIsKnown) {
    // 1024 x 600 with a 4-pixel border and a 22-pixel title.
    const QRect screen(0, 0, 1024, 600);
    const QMargins frame(4, 22, 4, 4);
    struct Case {
        const char* what;
        QRect window, fitted; // frames
    };
    for (const Case& c : {
             Case{"fits already", {10, 10, 800, 500}, {10, 10, 800, 500}},
             Case{"the client as tall as the screen", {0, -22, 900, 626}, {0, 0, 900, 600}},
             Case{"wider and taller, off the bottom right", {300, 200, 1200, 900}, {0, 0, 1024, 600}},
             Case{"off the top only", {100, -30, 500, 400}, {100, 0, 500, 400}},
             Case{"off the right edge", {1000, 50, 400, 300}, {624, 50, 400, 300}},
         }) {
        const QRect fitted = ScreenFit::fittedFrame(c.window, frame, screen);
        EXPECT_EQ(fitted, c.fitted) << c.what;
        EXPECT_TRUE(screen.contains(fitted)) << c.what;
    }
    // Without a frame it is the client's own fit.
    EXPECT_EQ(ScreenFit::fittedFrame({-5, 0, 700, 700}, {}, {0, 0, 700, 450}), QRect(0, 0, 700, 450));
}
