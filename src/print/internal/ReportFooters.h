// Footer rows of a report: the footer is an ordinary merged row that the build
// inserts at every page end, and once more at the end of the table. Inserted
// rows start plain; a footer row keeps only its top line, where the table
// above it has lines.
#pragma once

#include <QString>

class ReportTable;

class ReportFooters {
public:
    // rowsPerPage p > 0: a footer after every p data rows but the last, and one
    // at the end of the table. Data rows start at table row 4.
    static void placeFooters(ReportTable& table, const QString& footer, int rowsPerPage, int dataRows);

    // Automatic paging (rows per page 0): the table complete and its page set up
    // (paper, margins, scale, heading rows), a footer ends each page as the
    // facility's paging lays the pages out, and one more follows row bodyEnd
    // (the last data or totals row) on the last page. Where no page holds a data
    // row and a footer, the one after bodyEnd only.
    static void placeFootersByPage(ReportTable& table, const QString& footer, int bodyEnd);

private:
    static void insertFooterRow(ReportTable& table, int before, const QString& footer);
};
