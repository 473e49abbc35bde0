/*
 * Checks the images and colours the host's skin functions hand out. Paths arrive as GBK bytes and
 * are decoded by skinPath; ImageGroup then cuts a group image into numbered cells, and coverage
 * tells a drawn cell from an empty one. The tests look at size, content and distinctness of the
 * picture numbers in use, and at the byte order of the colours.
 */
#include "HostCore.h"
#include "WindowFunctions.h"

#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A grid of equally large pictures in one file, numbered from 0 along each row and then downwards.
struct ImageGroup {
    QImage image;
    QSize cell;
    int columns = 0;

    explicit ImageGroup(const QString& path) {
        image.load(path);
        // The cell size is a text entry stored in the image, such as "24x24". If it is missing,
        // the split gives one empty part, columns stays 0 and so does count(); the tests compare a
        // number with count() before they call picture(), which would otherwise divide by zero.
        const QStringList size = image.text(QStringLiteral("ImageGroupCell")).split(QLatin1Char('x'));
        if (size.size() == 2)
            cell = QSize(size[0].toInt(), size[1].toInt());
        if (cell.width() > 0)
            columns = image.width() / cell.width();
    }
    // With ten columns of 24x24 cells, for example, number 85 is column 5 of row 8, at pixel (120,
    // 192).
    QImage picture(int number) const {
        return image.copy(
            QRect(QPoint((number % columns) * cell.width(), (number / columns) * cell.height()), cell));
    }
    // Counts the cells of the grid, drawn or not, so a number below it may still be blank.
    int count() const { return columns * (cell.height() > 0 ? image.height() / cell.height() : 0); }
};

// Share of pixels that are not fully transparent.
double coverage(const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            opaque += qAlpha(argb.pixel(x, y)) > 0 ? 1 : 0;
    return double(opaque) / (argb.width() * argb.height());
}

QString skinPath(const char* gbk) {
    return refhost::fromGbk(gbk);
}

} // namespace

TEST(Skin, PathsNameExistingAbsoluteFiles) {
    for (const char* path : {外部接口_界面色_取子窗口图片(), 外部接口_界面色_取工具条图片组(),
                             外部接口_界面色_取超级按钮图片组()}) {
        const QFileInfo file(skinPath(path));
        EXPECT_TRUE(file.isAbsolute() && file.isFile()) << path;
    }
    const QImage banner(skinPath(外部接口_界面色_取子窗口图片()));
    EXPECT_EQ(banner.size(), QSize(800, 60));
    EXPECT_GT(coverage(banner), 0.99);
}

TEST(Skin, ToolBarGroupHoldsAPictureForEveryNumberTheMainWindowUses) {
    const ImageGroup group(skinPath(外部接口_界面色_取工具条图片组()));
    ASSERT_FALSE(group.image.isNull());
    ASSERT_TRUE(group.cell == QSize(24, 24) || group.cell == QSize(32, 32)) << group.cell.width();
    // A remainder would mean that the stated cell size does not match the image.
    EXPECT_EQ(group.image.width() % group.cell.width(), 0);
    const QList<int> used{0, 3, 4, 9, 85, 86, 87, 88, 89, 90};
    QList<QImage> seen;
    for (int number : used) {
        ASSERT_LT(number, group.count());
        const QImage picture = group.picture(number);
        EXPECT_GT(coverage(picture), 0.15) << "picture " << number;
        // QImage compares by content, so the same drawing under two numbers is caught.
        EXPECT_FALSE(seen.contains(picture)) << "picture " << number << " repeats another";
        seen << picture;
    }
}

TEST(Skin, ButtonGroupHoldsThreeDistinctStatesForEveryButtonUsed) {
    const ImageGroup group(skinPath(外部接口_界面色_取超级按钮图片组()));
    ASSERT_FALSE(group.image.isNull());
    // The pixel (40, 10) read further down is the middle only for this cell size.
    EXPECT_EQ(group.cell, QSize(80, 20));
    // Each number is the first of three neighbours: 18 is normal, 19 hover and 20 pressed.
    for (int first : {18, 36, 39, 87, 96, 138}) {
        ASSERT_LT(first + 2, group.count());
        const QImage normal = group.picture(first), hover = group.picture(first + 1),
                     pressed = group.picture(first + 2);
        for (const QImage& state : {normal, hover, pressed})
            EXPECT_GT(coverage(state), 0.9) << "button " << first;
        EXPECT_NE(normal, hover) << first;
        EXPECT_NE(hover, pressed) << first;
        EXPECT_NE(normal, pressed) << first;
        // A dark caption is drawn on top: the middle of every state stays light.
        for (const QImage& state : {normal, hover, pressed})
            EXPECT_GT(qGray(state.pixel(40, 10)), 170) << "button " << first;
    }
}

TEST(Skin, ColoursAreLaidOutBlueGreenRed) {
    const int background = 外部接口_界面色_取背景颜色();
    const int border = 外部接口_界面色_取边框颜色();
    // The colour takes up the low three bytes; the top byte must stay empty.
    for (int colour : {background, border})
        EXPECT_EQ(colour & 0xFF000000, 0);
    // The theme is light blue-grey: blue, the high byte, is the strongest channel.
    const auto blue = [](int c) { return (c >> 16) & 0xFF; };
    // In 0x00E6D2C8, for example, blue is 0xE6 (230) and red is 0xC8 (200).
    const auto red = [](int c) { return c & 0xFF; };
    EXPECT_GT(blue(background), red(background));
    EXPECT_GT(blue(border), red(border));
    EXPECT_NE(background, border);
}
