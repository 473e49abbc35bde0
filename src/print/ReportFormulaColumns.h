// Formula columns in the report: bracketed column headings in a formula stand
// for the cells of the row.
#pragma once

#include <QString>

class ReportTable;

class ReportFormulaColumns {
public:
    // Every "[" + heading + "]" of columns 1 ... lastColumn (headings in row 3),
    // letter case ignored, replaced by the text of the cell (row, column).
    static QString substituteColumns(const ReportTable& table, QString formula, int lastColumn, int row);
};
