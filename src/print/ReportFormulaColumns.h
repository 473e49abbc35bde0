// Formula columns in the report: bracketed column headings in a formula stand
// for the cells of the row.
#pragma once

#include <QString>

class ReportTable;

class ReportFormulaColumns {
public:
    // Every "[" + heading + "]" of columns 1 ... lastColumn (headings in row 3),
    // letter case ignored, replaced by the cell (row, column): a number (as the
    // totals read one) in brackets, any other text as it is.
    static QString substituteColumns(const ReportTable& table, QString formula, int lastColumn, int row);
};
