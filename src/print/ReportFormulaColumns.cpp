#include "print/ReportFormulaColumns.h"

#include "report/ReportTable.h"

namespace {
constexpr int headingRow = 3;
}

QString ReportFormulaColumns::substituteColumns(const ReportTable& table, QString formula, int lastColumn,
                                                int row) {
    for (int column = 1; column <= lastColumn; ++column) {
        const QString reference = QLatin1Char('[') + table.getText(headingRow, column) + QLatin1Char(']');
        if (formula.contains(reference, Qt::CaseInsensitive))
            formula.replace(reference, table.getText(row, column), Qt::CaseInsensitive);
    }
    return formula;
}
