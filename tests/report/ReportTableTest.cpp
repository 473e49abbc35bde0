#include "report/ReportTable.h"

#include <gtest/gtest.h>

namespace {

ReportTable templateTable() {
    ReportTable table;
    EXPECT_TRUE(table.loadTemplate(ReportTable::emptyTemplate()));
    return table;
}

} // namespace

TEST(ReportTable, TemplateIsThreeRowsTwoColumnsInSongTi) {
    const ReportTable table = templateTable();
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.columnCount(), 2);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c) {
            EXPECT_EQ(table.style(r, c).fontName, QStringLiteral("宋体"));
            EXPECT_TRUE(table.getText(r, c).isEmpty());
        }
    EXPECT_EQ(table.headingRows(), 0);
}

TEST(ReportTable, LoadReplacesContentButKeepsPrintSettings) {
    ReportTable table = templateTable();
    table.appendRows(5);
    table.setText(4, 1, QStringLiteral("旧"));
    table.merge({1, 1, 1, 2});
    ReportPrintSettings settings;
    settings.topMargin = 333;
    settings.rowsPerPage = 11;
    table.setPrintSettings(settings);
    ASSERT_TRUE(table.loadTemplate(ReportTable::emptyTemplate()));
    EXPECT_EQ(table.rowCount(), 3);
    // Row 4 no longer exists after the load, and reading outside the table gives an empty text.
    EXPECT_TRUE(table.getText(4, 1).isEmpty());
    EXPECT_TRUE(table.merges().isEmpty());
    EXPECT_EQ(table.getPrintSettings(), settings);
}

TEST(ReportTable, SaveAndLoadRoundTripKeepsEverything) {
    ReportTable table = templateTable();
    // Three more columns and four more rows make the table 7 by 5, so cell (7, 5) below is the
    // last one.
    table.insertColumns(2, 3);
    table.appendRows(4);
    table.setText(1, 1, QStringLiteral("标题"));
    table.setText(7, 5, QStringLiteral("末格"));
    table.merge({1, 1, 1, 5});
    // Sets two columns from column 2 on, so column 3 must read 333 as well.
    table.setColumnWidth(2, 2, 333);
    table.setRowHeight(3, 1, 77);
    table.setBackground({4, 1, 2, 5}, 0x00CCBBAA);
    table.setBorders({3, 1, 5, 5}, 0x3F);
    table.setFontName({1, 1, 1, 1}, QStringLiteral("黑体"));
    table.setHeadingRows(3);
    ReportTable copy;
    ASSERT_TRUE(copy.loadTemplate(table.saveTemplate()));
    // Saving the copy must give the same bytes, which also covers properties not checked one by
    // one below.
    EXPECT_EQ(copy.saveTemplate(), table.saveTemplate());
    EXPECT_EQ(copy.getText(7, 5), QStringLiteral("末格"));
    EXPECT_EQ(copy.getColumnWidth(3), 333);
    EXPECT_EQ(copy.getRowHeight(3), 77);
    EXPECT_EQ(copy.style(5, 5).background, 0x00CCBBAA);
    EXPECT_EQ(copy.style(1, 1).fontName, QStringLiteral("黑体"));
    // Asking for a cell inside the merge returns the whole merged range, not only when its first
    // cell is asked for.
    EXPECT_EQ(copy.mergeAt(1, 4), (ReportRange{1, 1, 1, 5}));
    EXPECT_EQ(copy.headingRows(), 3);
}

TEST(ReportTable, BrokenBlocksAreRefusedAndLeaveTheTable) {
    ReportTable table = templateTable();
    table.appendRows(2);
    const QByteArray good = ReportTable::emptyTemplate();
    QByteArray flipped = good;
    // One flipped bit, with the length unchanged and the checksum left as it was, must be enough
    // for a refusal.
    flipped[20] = char(flipped[20] ^ 0x40);
    QByteArray otherVersion = good;
    otherVersion[4] = 9;
    // A body that claims a huge table, with a checksum that matches it.
    ReportTable big;
    big.appendRows(2);
    big.insertColumns(1, 1);
    QByteArray huge = big.saveTemplate();
    // Bytes 10 to 13 are the start of the body. FF FF FF 7F, low byte first, reads as 2147483647.
    huge[10] = char(0xFF);
    huge[11] = char(0xFF);
    huge[12] = char(0xFF);
    huge[13] = char(0x7F);
    // The body lies between the ten bytes in front and the two checksum bytes at the end, hence
    // the size less 12.
    const QByteArray body = huge.mid(10, huge.size() - 12);
    // With the checksum recomputed, it no longer gives the block away. The load has to refuse the
    // impossible count itself.
    const quint16 crc = qChecksum(body, Qt::ChecksumIso3309);
    huge[huge.size() - 2] = char(crc & 0xFF);
    huge[huge.size() - 1] = char(crc >> 8);
    const QByteArray blocks[] = {QByteArray(),
                                 good.left(good.size() - 1),
                                 good.left(12),
                                 good + "x",
                                 flipped,
                                 otherVersion,
                                 QByteArray("RTBL\x01\x00\xff\xff\xff\xff", 10),
                                 huge,
                                 QByteArray(20 * 1024 * 1024, 'R')};
    for (const QByteArray& block : blocks) {
        EXPECT_FALSE(table.loadTemplate(block)) << block.size();
        // Three template rows and the two appended ones must remain after each refusal.
        EXPECT_EQ(table.rowCount(), 5);
    }
}

// The built-in template with one little-endian field changed and its checksum
// made to match again, so that only the field is wrong.
QByteArray withField(QByteArray block, qsizetype offset, quint32 value, int width = 4) {
    for (int i = 0; i < width; ++i)
        block[offset + i] = char((value >> (8 * i)) & 0xFF);
    const QByteArray body = block.mid(10, block.size() - 12);
    const quint16 crc = qChecksum(body, Qt::ChecksumIso3309);
    block[block.size() - 2] = char(crc & 0xFF);
    block[block.size() - 1] = char(crc >> 8);
    return block;
}

TEST(ReportTable, ABrokenTemplateTellsWhereAndWhy) {
    const QByteArray good = ReportTable::emptyTemplate();
    ReportTable shape;
    ASSERT_TRUE(shape.loadTemplate(good));
    const qsizetype rows = shape.rowCount();
    const qsizetype columns = shape.columnCount();
    const qsizetype widths = 22;
    const qsizetype heights = widths + 4 * columns;
    const qsizetype styles = heights + 4 * rows;
    const qsizetype alignment = styles + 4 + 2 + shape.style(1, 1).fontName.toUtf8().size() + 13;
    const qsizetype cellStyles = alignment + 2;
    const qsizetype textCount = cellStyles + 4 * rows * columns;
    QByteArray longer = good;
    longer.insert(good.size() - 2, 'x');
    longer = withField(longer, 6, quint32(good.size() - 11));
    QByteArray flipped = good;
    flipped[20] = char(flipped[20] ^ 0x40);
    struct Case {
        const char* what;
        QByteArray block;
        qsizetype offset;
        QString part;
        QString says;
    };
    const Case cases[] = {
        {"empty", QByteArray(), 0, QStringLiteral("长度"), QStringLiteral("实为0")},
        {"magic", QByteArray("XTBL") + good.mid(4), 0, QStringLiteral("文件头"), QStringLiteral("应为 RTBL")},
        {"version", withField(good, 4, 9, 2), 4, QStringLiteral("版本"), QStringLiteral("应为 1，实为9")},
        {"cut short", good.left(good.size() - 1), 6, QStringLiteral("正文长度"), QStringLiteral("实为")},
        {"checksum", flipped, good.size() - 2, QStringLiteral("校验和"), QStringLiteral("应为")},
        {"headings", withField(good, 18, 4), 10, QStringLiteral("标题行数"), QStringLiteral("实为4")},
        {"width", withField(good, widths, 2000000), widths, QStringLiteral("列宽"),
         QStringLiteral("实为2000000")},
        {"height", withField(good, heights + 4, quint32(-5)), heights + 4, QStringLiteral("行高"),
         QStringLiteral("0 到 1000000，实为-5")},
        {"no style", withField(good, styles, 0), styles, QStringLiteral("样式数"), QStringLiteral("实为0")},
        {"alignment", withField(good, alignment, 12, 1), styles + 4, QStringLiteral("样式 1"),
         QStringLiteral("对齐方式 1 到 9，实为12")},
        {"cell style", withField(good, cellStyles + 4, 7), cellStyles + 4, QStringLiteral("单元格样式"),
         QStringLiteral("实为7")},
        {"text count", withField(good, textCount, 1000), textCount, QStringLiteral("文字数"),
         QStringLiteral("只余 4 字节")},
        {"trailing byte", longer, textCount + 8, QStringLiteral("结尾"), QStringLiteral("多出 1 字节")},
    };
    for (const Case& c : cases) {
        ReportTable table = templateTable();
        table.appendRows(2);
        const TemplateLoad load = table.loadTemplate(c.block);
        EXPECT_FALSE(load) << c.what;
        EXPECT_EQ(load.offset(), c.offset) << c.what;
        EXPECT_EQ(load.part(), c.part) << c.what;
        EXPECT_TRUE(
            load.reasonText().startsWith(QStringLiteral("第 %1 字节（%2）：").arg(c.offset).arg(c.part)))
            << c.what << ": " << load.reasonText().toStdString();
        EXPECT_TRUE(load.reasonText().contains(c.says)) << c.what << ": " << load.reasonText().toStdString();
        EXPECT_EQ(table.rowCount(), 5) << c.what;
    }
    EXPECT_TRUE(ReportTable().loadTemplate(good).reasonText().isEmpty());
}

TEST(ReportTable, RangesAreCutAtTheEdgeAndCellsCountFromOne) {
    ReportTable table = templateTable();
    // Rows 0 and 4 lie just outside the three rows. The writes are ignored and do not make the
    // table grow.
    table.setText(0, 1, QStringLiteral("x"));
    table.setText(4, 1, QStringLiteral("x"));
    EXPECT_TRUE(table.getText(0, 1).isEmpty());
    // Cut to rows 2 and 3 of column 2, so column 1 keeps its plain background.
    table.setBackground({2, 2, 100, 100}, 0x112233);
    EXPECT_EQ(table.style(3, 2).background, 0x112233);
    EXPECT_EQ(table.style(2, 1).background, ReportCellStyle::noBackground);
    // Seven rows from -5 on are -5 to 1, and the same holds for the columns. The count runs from
    // the given start and is not moved to begin at 1.
    table.setBold({-5, -5, 7, 7}, true); // reaches rows 1 and columns 1 only
    EXPECT_TRUE(table.style(1, 1).bold);
    EXPECT_FALSE(table.style(2, 1).bold);
    table.setRowHeight(3, 10, 90);
    EXPECT_EQ(table.getRowHeight(3), 90);
    // Reading the height of a row that does not exist gives 0.
    EXPECT_EQ(table.getRowHeight(4), 0);
    table.merge({2, 1, 5, 5});
    // The merge is stored already cut to the table, as two rows by two columns, and not as the 5
    // by 5 that was asked for.
    EXPECT_EQ(table.mergeAt(3, 2), (ReportRange{2, 1, 2, 2}));
}

TEST(ReportTable, InsertAndDeleteMoveTextsFormatsAndMerges) {
    ReportTable table = templateTable();
    table.setText(1, 1, QStringLiteral("a"));
    table.setText(1, 2, QStringLiteral("spare"));
    table.insertColumns(2, 3); // before the spare column
    EXPECT_EQ(table.columnCount(), 5);
    EXPECT_EQ(table.getText(1, 5), QStringLiteral("spare"));
    table.merge({1, 1, 1, 5});
    table.appendRows(3);
    table.setText(5, 1, QStringLiteral("row5"));
    table.setBackground({5, 1, 1, 5}, 0x0000FF);
    table.merge({5, 1, 2, 2});
    // The old row 5 becomes row 6 with its text, its colour and its merge, which moves from {5, 1,
    // 2, 2} to {6, 1, 2, 2}.
    table.insertRow(5);
    EXPECT_EQ(table.getText(6, 1), QStringLiteral("row5"));
    EXPECT_EQ(table.style(6, 3).background, 0x0000FF);
    EXPECT_EQ(table.style(5, 3).background, ReportCellStyle::noBackground); // a new row is plain
    EXPECT_EQ(table.mergeAt(7, 2), (ReportRange{6, 1, 2, 2}));
    table.insertRow(7); // inside the merge: it grows
    EXPECT_EQ(table.mergeAt(6, 1), (ReportRange{6, 1, 3, 2}));
    // Deletes the last column, which the merge in row 1 covers, so that merge shrinks from five
    // columns to four.
    table.deleteColumns(table.columnCount(), 1);
    EXPECT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.mergeAt(1, 4), (ReportRange{1, 1, 1, 4}));
    table.deleteColumns(2, 10); // cut at the edge; the 2-wide merge becomes a single cell
    EXPECT_EQ(table.columnCount(), 1);
    // The merge is now one column wide but still three rows high, so it remains a merge.
    EXPECT_EQ(table.mergeAt(6, 1), (ReportRange{6, 1, 3, 1}));
}

// In a cell, bit 1 is the left edge, 2 the top, 4 the right and 8 the bottom. In the mask for a
// range the same bits mean its outer edges, while 0x10 and 0x20 add the inner horizontal and
// vertical lines. With 0x0F the corner cell (1, 1) gets left and top, 1 + 2 = 0x03.
TEST(ReportTable, BorderMaskSetsEdgesOfTheRangeAndItsInnerLines) {
    ReportTable table = templateTable();
    table.insertColumns(2, 1); // 3 x 3
    struct Case {
        int mask;
        int corner; // cell (1, 1)
        int middle; // cell (2, 2)
        int far;    // cell (3, 3)
    };
    const Case cases[] = {
        {0x3F, 0x0F, 0x0F, 0x0F}, // full grid
        {0x0F, 0x03, 0x00, 0x0C}, // frame only
        {0x10, 0x08, 0x0A, 0x02}, // inner horizontal lines
        {0x20, 0x04, 0x05, 0x01}, // inner vertical lines
    };
    for (const Case& c : cases) {
        // Clears the lines of the previous case, which would otherwise add to those of the next.
        table.clearBorders({1, 1, 3, 3}, 0x3F);
        table.setBorders({1, 1, 3, 3}, c.mask);
        EXPECT_EQ(table.style(1, 1).borders, c.corner) << c.mask;
        EXPECT_EQ(table.style(2, 2).borders, c.middle) << c.mask;
        EXPECT_EQ(table.style(3, 3).borders, c.far) << c.mask;
    }
    table.setBorders({1, 1, 3, 3}, 0x3F);
    // From a full 0x0F, the left cell loses left and bottom (0x06), the middle one only the bottom
    // (0x07), and the right one right and bottom (0x03). The inner vertical lines stay, as 0x20 is
    // not in the mask.
    table.clearBorders({2, 1, 1, 3}, 0x0D); // left, right and bottom of row 2
    EXPECT_EQ(table.style(2, 1).borders, 0x06);
    EXPECT_EQ(table.style(2, 2).borders, 0x07);
    EXPECT_EQ(table.style(2, 3).borders, 0x03);
}

TEST(ReportTable, TenThousandRowsShareAFewStyles) {
    ReportTable table = templateTable();
    table.insertColumns(2, 7);
    table.appendRows(10000);
    for (int r = 4; r <= table.rowCount(); ++r)
        table.setBackground({r, 1, 1, 9}, r % 2 ? 0x111111 : 0x222222);
    // Borders and font size are set after the colours and must not disturb them, as the background
    // check at the end shows.
    table.setBorders({3, 1, table.rowCount() - 2, 9}, 0x3F);
    table.setFontSize({3, 1, table.rowCount() - 2, 9}, 30);
    // Few distinct formats, whatever the size: the saved form stays small.
    // One index per cell and a height per row, little more.
    EXPECT_LT(table.saveTemplate().size(), 10003 * (9 + 1) * 4 + 4096);
    EXPECT_EQ(table.style(5, 1).background, 0x111111);
    // The last corner cell has all four edges, so the range did reach the end of the table.
    EXPECT_EQ(table.style(10003, 9).borders, 0x0F);
}

TEST(ReportTable, PageSizeFollowsPaperAndOrientation) {
    ReportTable table = templateTable();
    struct Case {
        int paper, orientation, width, height;
    };
    // Sizes are in tenths of a millimetre. Orientation 1 swaps the sides: paper 1 turns from 2970
    // by 4200 into 4200 by 2970. Paper -1 gives the same size as 0 and 9.
    const Case cases[] = {{-1, 0, 2100, 2970}, {0, 0, 2100, 2970}, {1, 0, 2970, 4200}, {1, 1, 4200, 2970},
                          {8, 0, 970, 1510},   {9, 0, 2100, 2970}, {6, 1, 2750, 2150}};
    for (const Case& c : cases) {
        ReportPrintSettings settings = table.getPrintSettings();
        settings.paper = c.paper;
        settings.orientation = c.orientation;
        table.setPrintSettings(settings);
        EXPECT_EQ(table.pageWidth(), c.width) << c.paper;
        EXPECT_EQ(table.pageHeight(), c.height) << c.paper;
    }
}
