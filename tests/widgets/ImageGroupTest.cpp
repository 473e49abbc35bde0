/*
 * Writes small PNG sheets into temporary folders and checks how ImageGroup cuts them into numbered
 * cells. Each sheet carries a colour per cell and, optionally, its cell size as a text entry in
 * the PNG, so a wrong offset or a wrong size shows up as a wrong colour or count. Loading goes
 * through one SkinPictureCache shared by the whole process, so the tests also cover what is kept
 * between groups, when a changed or removed file is noticed, and what survives a release.
 */
#include "widgets/ImageGroup.h"
#include "widgets/SkinPictureCache.h"

#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The hue steps by 47 degrees, which shares no factor with 360, so hues repeat only after 360
// cells; cell 8 gets 376 % 360 = 16. The result is opaque, so it compares directly with
// QImage::pixel().
QRgb cellColour(int number) {
    return QColor::fromHsv((number * 47) % 360, 200, 220).rgb();
}

// A sheet of columns x rows cells, each filled with its own colour.
QString writeSheet(const QTemporaryDir& dir, const QString& name, QSize cell, int columns, int rows,
                   const QString& cellKey) {
    QImage sheet(cell.width() * columns, cell.height() * rows, QImage::Format_ARGB32);
    for (int number = 0; number < columns * rows; ++number) {
        // The cell's column is the remainder and its row the quotient: with 4 columns of 12x9
        // cells, number 5 starts at pixel (12, 9).
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                sheet.setPixelColor((number % columns) * cell.width() + x,
                                    (number / columns) * cell.height() + y,
                                    QColor::fromRgb(cellColour(number)));
    }
    // A null key leaves the entry out altogether, which is how a test asks for the square-cell
    // rule.
    if (!cellKey.isNull())
        sheet.setText(QStringLiteral("ImageGroupCell"), cellKey);
    const QString path = dir.filePath(name);
    QImageWriter writer(path, "png");
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so works only in void
    // functions.
    EXPECT_TRUE(writer.write(sheet)) << writer.errorString().toStdString();
    return path;
}

} // namespace

TEST(ImageGroup, AnswersEachCellByNumberLeftToRightTopToBottom) {
    QTemporaryDir dir;
    const ImageGroup group(writeSheet(dir, "group.png", QSize(12, 9), 4, 3, "12x9"));
    ASSERT_FALSE(group.isNull());
    EXPECT_EQ(group.count(), 12);
    EXPECT_EQ(group.cellSize(), QSize(12, 9));
    for (int number = 0; number < 12; ++number) {
        const QImage cell = group.image(number);
        ASSERT_EQ(cell.size(), QSize(12, 9)) << number;
        // Corners of the cell: a wrong offset would pick up a neighbour's colour.
        EXPECT_EQ(cell.pixel(0, 0), cellColour(number)) << number;
        EXPECT_EQ(cell.pixel(11, 8), cellColour(number)) << number;
    }
}

TEST(ImageGroup, WithoutCellKeyCellsAreSquaresOfTheSheetHeight) {
    QTemporaryDir dir;
    const ImageGroup group(writeSheet(dir, "squares.png", QSize(16, 16), 5, 1, QString()));
    // The sheet is 80 x 16, so squares of 16 give 80 / 16 = 5 cells.
    EXPECT_EQ(group.count(), 5);
    EXPECT_EQ(group.image(4).pixel(15, 15), cellColour(4));
}

TEST(ImageGroup, BadSourcesAndNumbersAnswerNullPictures) {
    QTemporaryDir dir;
    const QString good = writeSheet(dir, "good.png", QSize(10, 10), 3, 1, "10x10");
    QFile garbage(dir.filePath("garbage.png"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a picture at all");
    // Closed first so that the bytes are on disk when the group reads the file.
    garbage.close();

    struct Case {
        const char* what;
        QString path;
        int number;
    };
    // The good sheet has cells 0 to 2, so 3 is the first number past the end.
    const Case cases[] = {
        {"number below range", good, -1},
        {"number past the last cell", good, 3},
        {"missing file", dir.filePath("missing.png"), 0},
        {"unreadable file", garbage.fileName(), 0},
        {"cell wider than the sheet", writeSheet(dir, "wide.png", QSize(10, 10), 3, 1, "40x10"), 0},
        {"zero cell size", writeSheet(dir, "zero.png", QSize(10, 10), 3, 1, "0x10"), 0},
    };
    for (const Case& c : cases) {
        const ImageGroup group(c.path);
        EXPECT_TRUE(group.picture(c.number).isNull()) << c.what;
        EXPECT_TRUE(group.image(c.number).isNull()) << c.what;
    }
    EXPECT_TRUE(ImageGroup().picture(0).isNull());
}

TEST(ImageGroup, ACellLargerThanTheSheetIsRefused) {
    QTemporaryDir dir;
    struct Case {
        const char* key;
        bool loads;
    };
    // The sheet is 30 x 10, so 31 and 11 are each one pixel too many. 2147483647 is the largest
    // int: it still parses, but any sum with it would overflow.
    const Case cases[] = {
        {"10x10", true},          {"30x10", true}, // one cell as large as the sheet
        {"31x10", false},         {"10x11", false},          {"10x2147483647", false},
        {"2147483647x10", false}, {"99999999999x10", false}, // beyond int: no size at all
    };
    for (const Case& c : cases) {
        ImageGroup group;
        // Every round overwrites the same path with equal pixels and a different key, so the
        // result must follow the file's current key.
        const bool loaded = group.load(writeSheet(dir, "sheet.png", QSize(10, 10), 3, 1, c.key));
        EXPECT_EQ(loaded, c.loads) << c.key;
        EXPECT_EQ(group.isNull(), !c.loads) << c.key;
        if (!c.loads) {
            // A default QSize is -1 x -1, not 0 x 0.
            EXPECT_EQ(group.cellSize(), QSize()) << c.key;
        }
    }
}

TEST(ImageGroup, ASheetRewrittenUnderTheSamePathIsReadAnew) {
    QTemporaryDir dir;
    const QString path = writeSheet(dir, "skin.png", QSize(8, 8), 2, 1, "8x8");
    EXPECT_EQ(ImageGroup(path).image(1).pixel(0, 0), cellColour(1));
    // Same size, same cell key, other colours: only the pixels tell it apart.
    QImage other(16, 8, QImage::Format_ARGB32);
    // 16 x 8 again makes two 8x8 cells.
    other.fill(QColor(Qt::black));
    other.setText(QStringLiteral("ImageGroupCell"), QStringLiteral("8x8"));
    ASSERT_TRUE(QImageWriter(path, "png").write(other));
    EXPECT_EQ(ImageGroup(path).image(1).pixel(0, 0), QColor(Qt::black).rgb());
    ASSERT_TRUE(QFile::remove(path));
    // A sheet decoded earlier must not be answered for a file that is gone.
    EXPECT_TRUE(ImageGroup(path).isNull());
}

// Kept once decoded, forgotten at release (the module's unload), read anew after.
TEST(ImageGroup, SheetsAreKeptUntilTheCacheIsReleased) {
    QTemporaryDir dir;
    SkinPictureCache& cache = SkinPictureCache::shared();
    // Sheets kept by earlier tests in this process would otherwise count below.
    cache.release();
    const QString first = writeSheet(dir, "first.png", QSize(8, 8), 2, 1, "8x8");
    const QString second = writeSheet(dir, "second.png", QSize(8, 8), 3, 1, "8x8");
    EXPECT_EQ(ImageGroup(first).count(), 2);
    EXPECT_EQ(ImageGroup(first).count(), 2);
    EXPECT_EQ(cache.keptCount(), 1) << "one file, decoded once";
    EXPECT_EQ(ImageGroup(second).count(), 3);
    EXPECT_EQ(cache.keptCount(), 2);
    const ImageGroup shown(first); // a window still holding its sheet
    cache.release();
    EXPECT_EQ(cache.keptCount(), 0);
    // The group holds its own hold on the pixels, so a release does not blank it.
    EXPECT_EQ(shown.image(1).pixel(0, 0), cellColour(1));
    EXPECT_EQ(ImageGroup(second).image(2).pixel(0, 0), cellColour(2));
    // Only the second sheet was read again; using the group still held puts nothing back.
    EXPECT_EQ(cache.keptCount(), 1);
    EXPECT_TRUE(cache.decoded(dir.filePath(QStringLiteral("missing.png"))).isNull());
    cache.release();
}
