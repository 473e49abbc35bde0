/*
 * Checks which picture a button paints in each state and how it looks without a full set. State
 * changes are brought about by events sent straight to the button, and the result is read back
 * from the pixels of the grabbed widget. The pictures are plain colours, so one pixel is enough to
 * name the picture drawn.
 */
#include "widgets/PictureButton.h"

#include "widgets/ImageGroup.h"

#include <QEnterEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QPixmap solid(const QColor& colour) {
    QPixmap picture(40, 20);
    picture.fill(colour);
    return picture;
}

// A point near the corner, clear of the caption and the focus frame.
QColor sample(QWidget& widget) {
    return widget.grab().toImage().pixelColor(1, 1);
}

// Hover is sent as an event so that it does not depend on where the real pointer is.
void sendEnter(QWidget& widget) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&widget, &enter);
}

void sendLeave(QWidget& widget) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &leave);
}

} // namespace

TEST(PictureButton, StatePicturesFollowHoverAndPress) {
    PictureButton button(QStringLiteral("查询"));
    button.resize(80, 20);
    button.setStatePictures(solid(Qt::red), solid(Qt::green), solid(Qt::blue));
    button.show();

    EXPECT_EQ(sample(button), QColor(Qt::red));
    sendEnter(button);
    EXPECT_EQ(button.visualState(), PictureButton::VisualState::Hover);
    EXPECT_EQ(sample(button), QColor(Qt::green));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(sample(button), QColor(Qt::blue));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    // The release happens inside the button, so hover comes back; it takes the leave event to
    // restore red.
    EXPECT_EQ(sample(button), QColor(Qt::green));
    sendLeave(button);
    EXPECT_EQ(sample(button), QColor(Qt::red));

    // Disabled: the normal picture, dimmed, never the hover or pressed one.
    button.setEnabled(false);
    const QColor dimmed = sample(button);
    EXPECT_NE(dimmed, QColor(Qt::red));
    // The exact shade of the dimmed picture is left open; it is enough that red still dominates.
    EXPECT_GT(dimmed.red(), dimmed.green());
}

TEST(PictureButton, CaptionIsDrawnOverThePicture) {
    PictureButton button(QStringLiteral("今 天"));
    button.resize(80, 24);
    button.setStatePictures(solid(Qt::white), solid(Qt::white), solid(Qt::white));
    const QImage shot = button.grab().toImage();
    // All three pictures are white, so the state does not matter and a pixel of another colour was
    // drawn on top.
    int inked = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            inked += shot.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(inked, 10);
}

TEST(PictureButton, IncompleteSetFromGroupLeavesAnOrdinaryButton) {
    QImage sheet(30, 10, QImage::Format_ARGB32);
    sheet.fill(Qt::red);
    sheet.setText(QStringLiteral("ImageGroupCell"), QStringLiteral("10x10"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("buttons.png"));
    ASSERT_TRUE(sheet.save(path));
    const ImageGroup group(path);

    PictureButton button(QStringLiteral("筛选"));
    button.resize(80, 20);
    EXPECT_TRUE(button.setStatePictures(group, 0, 1, 2));
    EXPECT_EQ(sample(button), QColor(Qt::red));
    // The failed call also drops the set installed by the call before, so the button keeps no old
    // picture and goes back to its ordinary look.
    EXPECT_FALSE(button.setStatePictures(group, 0, 1, 3)); // 3 is past the last cell
    EXPECT_FALSE(button.hasStatePictures());
    EXPECT_NE(sample(button), QColor(Qt::red));
}
