// Which rows and columns of a report go on which page, and at which scale: the
// pure arithmetic of the table facility's paging, on sizes in tenths of a
// millimetre. Heading rows repeat on every page; rows per page 0 pages by
// height; a scale of -1 shrinks the table to the printable width. Columns
// that pass the paper's right edge go on pages of their own. A page never
// holds more rows than fit, and always at least one, so paging always ends.
#pragma once

#include <QRectF>
#include <vector>

struct ReportPagingInput {
    std::vector<int> rowHeights;   // every table row, heading rows first
    std::vector<int> columnWidths; // every column
    int headingRows = 0;
    int pageWidth = 2100;
    int pageHeight = 2970;
    int leftMargin = 0;
    int topMargin = 0;
    int rightMargin = 0;
    int bottomMargin = 0;
    int rowsPerPage = 0; // rows after the headings; 0 = as many as fit
    int scale = 100;     // percent; -1 = shrink to the printable width
};

// Body rows and columns of one page, 1-based and inclusive; lastRow < firstRow
// when the table has no rows after its headings.
struct ReportPage {
    int firstRow = 1;
    int lastRow = 0;
    int firstColumn = 1;
    int lastColumn = 0;
    bool operator==(const ReportPage&) const = default;
};

class ReportPaging {
public:
    static ReportPaging layOut(const ReportPagingInput& input);
    // Table units to page units for input (see scaleFactor), and the height a
    // page's rows after the headings may take, in table units.
    static double scaleOf(const ReportPagingInput& input);
    static double bodyHeightOf(const ReportPagingInput& input);

    // Table units to page units: 1.0 at 100 percent.
    double scaleFactor() const { return scale_; }
    const std::vector<ReportPage>& pages() const { return pages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    // Where a page number goes (position 1 to 6 of the print settings: top or
    // bottom, left, centre or right), in page units: a band of the given height
    // in the top or bottom margin, as wide as the printable area. Empty for 0 or
    // an unknown position.
    static QRectF pageNumberBox(int position, const ReportPagingInput& input, int height);
    static int pageNumberAlignment(int position); // Qt::Alignment flags

private:
    double scale_ = 1.0;
    std::vector<ReportPage> pages_;
};
