// Footer rows of a report: the footer is an ordinary merged row that the build
// inserts at every page end, and once more at the end of the table. Inserted
// rows start plain; a footer row keeps only its top line, where the table
// above it has lines.
#pragma once

#include <QString>

class ReportTable;

class ReportFooters {
public:
    // rowsPerPage p > 0: a footer after every p data rows. 0: as many data rows
    // as the page holds (from the current print settings and the template's
    // sizes) less four, at least one. Data rows start at table row 4.
    static void placeFooters(ReportTable& table, int fontSize, const QString& footer, int rowsPerPage);

    // Rows per footer in automatic mode (the first step of placeFooters).
    static int automaticRowsPerFooter(const ReportTable& table, int fontSize);

private:
    static void formatFooterRow(ReportTable& table, int row, const QString& footer);
};
