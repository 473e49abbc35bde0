// The skinned group box: its frame, its title's gap and the colours its controls keep.
#include "widgets/FramedGroupBox.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(FramedGroupBox, FrameRunsRoundTheBackgroundAndBreaksForTheTitle) {
    QWidget parent;
    QPalette outside = parent.palette();
    outside.setColor(QPalette::Window, QColor(10, 20, 30));
    parent.setPalette(outside);
    parent.setAutoFillBackground(true);
    parent.resize(220, 120);
    const QColor background(238, 243, 249), border(159, 179, 204);
    auto* box = new FramedGroupBox(QStringLiteral("搜索"), &parent);
    box->setGeometry(0, 0, 200, 100);
    box->setColours(background, border);
    auto* inside = new QLineEdit(box);
    inside->setGeometry(20, 40, 100, 20);
    parent.show();

    const QImage shot = parent.grab().toImage();
    const int top = FramedGroupBox::frameTop;
    const int titleEnd = 8 + box->fontMetrics().horizontalAdvance(box->title()) + 8;
    struct Probe {
        const char* what;
        QPoint at;
        QColor expected;
    };
    const Probe probes[] = {
        {"above the frame: the parent shows", {150, top - 2}, QColor(10, 20, 30)},
        {"top edge after the title", {titleEnd + 5, top}, border},
        {"top edge before the title", {3, top}, border},
        {"left edge", {0, 50}, border},
        {"right edge", {199, 50}, border},
        {"bottom edge", {100, 99}, border},
        {"inside", {150, 80}, background},
        {"beside the box", {210, 50}, QColor(10, 20, 30)},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(shot.pixelColor(p.at), p.expected) << p.what;
    // In the title's gap the line is broken: no pixel of the edge there is the border's.
    for (int x = 9; x < titleEnd - 1; ++x)
        EXPECT_NE(shot.pixelColor(x, top), border) << x;

    // Only the box is skinned; what sits in it keeps the application's colours.
    EXPECT_EQ(inside->palette().color(QPalette::Window),
              QApplication::palette(inside).color(QPalette::Window));
    EXPECT_NE(inside->palette().color(QPalette::Window), QColor(10, 20, 30));
}
