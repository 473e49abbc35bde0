/*
 * Feeds row heights, column widths, margins and scale into the page layout and checks which rows
 * and columns land on which page. Lengths are in tenths of a millimetre, so A4 is 2100 by 2970. A
 * page is given as first row, last row, first column and last column, counted from one and
 * inclusive. Heading rows are left out of these ranges but take up height on each page. The last
 * test covers the box and the alignment of the page number.
 */
#include "report/ReportPaging.h"

#include <gtest/gtest.h>

namespace {

// The three headings add up to 231 and body rows start at row 4. The margins leave 2100 - 180 -
// 200 = 1720 of width, and the columns need 1600, so the default table fits across one page.
ReportPagingInput a4(int bodyRows, int rowHeight = 45) {
    ReportPagingInput input;
    input.rowHeights = {120, 60, 51};
    input.rowHeights.insert(input.rowHeights.end(), bodyRows, rowHeight);
    input.columnWidths = {100, 500, 500, 500};
    input.headingRows = 3;
    input.leftMargin = 180;
    input.rightMargin = 200;
    input.topMargin = 180;
    input.bottomMargin = 180;
    return input;
}

} // namespace

TEST(ReportPaging, ByHeightFillsEachPageAndRepeatsHeadings) {
    // 2970 - 360 = 2610 high; headings 231; 2379 / 45 = 52 rows a page.
    const ReportPaging paging = ReportPaging::layOut(a4(120));
    // Body rows 4 to 123 split into 52, 52 and the remaining 16.
    ASSERT_EQ(paging.pageCount(), 3);
    EXPECT_EQ(paging.pages()[0], (ReportPage{4, 55, 1, 4}));
    EXPECT_EQ(paging.pages()[1], (ReportPage{56, 107, 1, 4}));
    EXPECT_EQ(paging.pages()[2], (ReportPage{108, 123, 1, 4}));
    EXPECT_DOUBLE_EQ(paging.scaleFactor(), 1.0);
}

TEST(ReportPaging, RowsPerPageCountsRowsAfterTheHeadings) {
    // 28 body rows end at row 31. With 11 to a page they split into 11, 11 and 6.
    ReportPagingInput input = a4(25 + 3);
    input.rowsPerPage = 11;
    const ReportPaging paging = ReportPaging::layOut(input);
    ASSERT_EQ(paging.pageCount(), 3);
    EXPECT_EQ(paging.pages()[0], (ReportPage{4, 14, 1, 4}));
    EXPECT_EQ(paging.pages()[1], (ReportPage{15, 25, 1, 4}));
    EXPECT_EQ(paging.pages()[2], (ReportPage{26, 31, 1, 4}));
    // More rows per page than fit: the page still ends where the paper does.
    input.rowsPerPage = 500;
    // All 28 rows fit within the 52 the paper can take, so one page ends at row 31. With 200 rows
    // below, the paper sets the end at row 55.
    EXPECT_EQ(ReportPaging::layOut(input).pages()[0].lastRow, 31);
    input = a4(200);
    input.rowsPerPage = 500;
    EXPECT_EQ(ReportPaging::layOut(input).pages()[0].lastRow, 55);
}

TEST(ReportPaging, ShrinkToWidthScalesRowsToo) {
    ReportPagingInput input = a4(200);
    input.columnWidths = {100, 1000, 1000, 1340}; // 3440 on 1720 printable: half
    // -1 asks for a scale that fits the width: 1720 / 3440 = 0.5. The larger room in table units
    // applies to the height as well.
    input.scale = -1;
    const ReportPaging paging = ReportPaging::layOut(input);
    EXPECT_DOUBLE_EQ(paging.scaleFactor(), 0.5);
    // 5220 table units high at half scale, less headings 231: 110 rows.
    EXPECT_EQ(paging.pages()[0], (ReportPage{4, 113, 1, 4}));
    input.columnWidths = {100, 200};
    EXPECT_DOUBLE_EQ(ReportPaging::layOut(input).scaleFactor(), 1.0); // never enlarged
}

TEST(ReportPaging, TooWideAtFullScaleGoesAcrossInColumnBands) {
    ReportPagingInput input = a4(60);
    // Two columns take 1800, which is 80 beyond the printable 1720 but within the 200 of the right
    // margin. A third would need 2700, so it starts a second band. The 60 rows need two pages, 52
    // and 8, which makes four in all. The pages go down through the rows first and then on to the
    // next band.
    input.columnWidths = {900, 900, 900};
    const ReportPaging paging = ReportPaging::layOut(input);
    // The right margin may take the table's last millimetres, not a column more.
    ASSERT_EQ(paging.pageCount(), 4);
    EXPECT_EQ(paging.pages()[0], (ReportPage{4, 55, 1, 2}));
    EXPECT_EQ(paging.pages()[1], (ReportPage{56, 63, 1, 2}));
    EXPECT_EQ(paging.pages()[2], (ReportPage{4, 55, 3, 3}));
}

TEST(ReportPaging, DegenerateInputsStillEnd) {
    ReportPagingInput input = a4(5, 5000); // each row taller than the page
    // A row that fits nowhere still gets a page of its own, otherwise the layout could not move
    // on.
    EXPECT_EQ(ReportPaging::layOut(input).pageCount(), 5);
    input = a4(0); // headings only
    ASSERT_EQ(ReportPaging::layOut(input).pageCount(), 1);
    // A last row before the first row marks a page with no body rows. The headings are still
    // printed, so the page count is one and not zero.
    EXPECT_LT(ReportPaging::layOut(input).pages()[0].lastRow,
              ReportPaging::layOut(input).pages()[0].firstRow);
    input = a4(10);
    input.pageHeight = 0; // no room at all: one row a page
    EXPECT_EQ(ReportPaging::layOut(input).pageCount(), 10);
    // The heading count is still 3 here although no rows are left, and the result must still be
    // one page.
    input.rowHeights.clear();
    input.columnWidths.clear();
    EXPECT_EQ(ReportPaging::layOut(input).pageCount(), 1);
}

TEST(ReportPaging, PageNumbersSitInTheMarginAtSixPositions) {
    const ReportPagingInput input = a4(1);
    EXPECT_TRUE(ReportPaging::pageNumberBox(0, input, 48).isEmpty());
    EXPECT_TRUE(ReportPaging::pageNumberBox(7, input, 48).isEmpty());
    for (int position = 1; position <= 6; ++position) {
        const QRectF box = ReportPaging::pageNumberBox(position, input, 48);
        EXPECT_EQ(box.left(), 180);
        EXPECT_EQ(box.width(), 2100 - 380);
        // Positions 1 to 3 lie in the top margin and 4 to 6 in the bottom one, so the number does
        // not run into the table.
        if (position <= 3)
            EXPECT_LE(box.bottom(), 180) << position;
        else
            EXPECT_GE(box.top(), 2970 - 180) << position;
        // The mask removes the vertical flag, so only left, centre or right is compared. Position
        // 5 gives (5 - 1) % 3 = 1, the centre.
        const int horizontal = ReportPaging::pageNumberAlignment(position) & Qt::AlignHorizontal_Mask;
        const int expected[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        EXPECT_EQ(horizontal, expected[(position - 1) % 3]) << position;
    }
}
