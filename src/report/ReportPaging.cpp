/*
 * Splits a table into pages by cutting its rows and its columns separately, then pairing each
 * column band with each row span. The scale comes first, because paper lengths are divided by it
 * so that fitting is decided in table units. A span takes its first row or column without asking
 * for room, so an oversized one still gets a place. The page-number functions stand apart from
 * this and work in page units.
 */
#include "report/ReportPaging.h"

#include <Qt>
#include <algorithm>
#include <numeric>

namespace {

// Columns in bands that fit the width; a column wider than the width is a band alone.
std::vector<std::pair<int, int>> columnBands(const std::vector<int>& widths, double available) {
    std::vector<std::pair<int, int>> bands;
    const int count = static_cast<int>(widths.size());
    int first = 1;
    double used = 0;
    for (int c = 1; c <= count; ++c) {
        const double width = widths[c - 1];
        // The tolerance keeps rounding from pushing out a column that fits exactly. Widths 800,
        // 800, 800 with 1900 available give the bands 1 to 2 and 3 to 3.
        if (c > first && used + width > available + 1e-6) {
            bands.emplace_back(first, c - 1);
            first = c;
            used = 0;
        }
        used += width;
    }
    // Without columns this adds the empty band 1 to 0, so there is still a page.
    bands.emplace_back(first, count);
    return bands;
}

} // namespace

double ReportPaging::scaleOf(const ReportPagingInput& input) {
    const double printableWidth = std::max(1, input.pageWidth - input.leftMargin - input.rightMargin);
    const double tableWidth = std::accumulate(input.columnWidths.begin(), input.columnWidths.end(), 0.0);
    // Shrinks but never enlarges: a table 3800 wide on 1900 printable gives 0.5, one of 1000 stays
    // at 1.0.
    if (input.scale == -1)
        return tableWidth > printableWidth ? printableWidth / tableWidth : 1.0;
    return std::clamp(input.scale, 1, 1000) / 100.0;
}

double ReportPaging::bodyHeightOf(const ReportPagingInput& input) {
    const double printableHeight = std::max(1, input.pageHeight - input.topMargin - input.bottomMargin);
    const int headings = std::clamp(input.headingRows, 0, static_cast<int>(input.rowHeights.size()));
    const double headingHeight =
        std::accumulate(input.rowHeights.begin(), input.rowHeights.begin() + headings, 0.0);
    // Negative when the headings alone are taller than the page; layOut then puts one row on each
    // page.
    return printableHeight / scaleOf(input) - headingHeight;
}

ReportPaging ReportPaging::layOut(const ReportPagingInput& input) {
    ReportPaging paging;
    paging.scale_ = scaleOf(input);
    const int rowCount = static_cast<int>(input.rowHeights.size());
    const int headings = std::clamp(input.headingRows, 0, rowCount);
    const double bodyHeight = bodyHeightOf(input);

    std::vector<std::pair<int, int>> rowPages;
    int first = headings + 1;
    while (first <= rowCount) {
        int last = first;
        double used = input.rowHeights[first - 1];
        while (last < rowCount && (input.rowsPerPage <= 0 || last - first + 1 < input.rowsPerPage) &&
               used + input.rowHeights[last] <= bodyHeight + 1e-6) {
            used += input.rowHeights[last];
            ++last;
        }
        rowPages.emplace_back(first, last);
        first = last + 1;
    }
    // A table with no body rows would otherwise yield no page at all.
    if (rowPages.empty())
        rowPages.emplace_back(headings + 1, headings);

    // Columns may run into the right margin; only what passes the paper's edge
    // goes to a page of its own.
    const double bandWidth = std::max(1, input.pageWidth - input.leftMargin) / paging.scale_;
    // Bands are the outer loop: all rows of the first band come before the second band starts.
    for (const auto& [firstColumn, lastColumn] : columnBands(input.columnWidths, bandWidth))
        for (const auto& [firstRow, lastRow] : rowPages)
            paging.pages_.push_back({firstRow, lastRow, firstColumn, lastColumn});
    return paging;
}

QRectF ReportPaging::pageNumberBox(int position, const ReportPagingInput& input, int height) {
    if (position < 1 || position > 6)
        return {};
    const double left = input.leftMargin;
    const double width = std::max(0, input.pageWidth - input.leftMargin - input.rightMargin);
    // Centred in its margin, or against the page edge when the margin is too small.
    if (position <= 3) {
        const double top = std::max(0.0, (input.topMargin - height) / 2.0);
        return {left, top, width, double(height)};
    }
    const double bottomTop = input.pageHeight - input.bottomMargin;
    // With height 48 on a 2970 page, a margin of 200 gives 2770 + 76 = 2846; a margin of 30 gives
    // 2940, held back to 2922.
    const double top = std::min(bottomTop + std::max(0.0, (input.bottomMargin - height) / 2.0),
                                double(input.pageHeight - height));
    return {left, top, width, double(height)};
}

int ReportPaging::pageNumberAlignment(int position) {
    static const int horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    if (position < 1 || position > 6)
        return Qt::AlignLeft | Qt::AlignVCenter;
    return horizontal[(position - 1) % 3] | Qt::AlignVCenter;
}
