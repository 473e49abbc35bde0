#include "print/ReportFormulaColumns.h"

#include "print/ReportTexts.h"
#include "report/ReportTable.h"

#include <QLocale>

namespace {
constexpr int headingRow = 3;
}

QString ReportFormulaColumns::substituteColumns(const ReportTable& table, QString formula, int lastColumn,
                                                int row) {
    for (int column = 1; column <= lastColumn; ++column) {
        const QString reference = QLatin1Char('[') + table.getText(headingRow, column) + QLatin1Char(']');
        if (!formula.contains(reference, Qt::CaseInsensitive))
            continue;
        // A number in brackets is that number wherever it stands: -[数量] of -5
        // is -(-5). Any other text goes in as it is, and the evaluator refuses it.
        const QString cell = table.getText(row, column);
        const std::optional<double> number = ReportTexts::numberIn(cell);
        const QString value = number ? QLatin1Char('(') +
                                           QString::number(*number, 'f', QLocale::FloatingPointShortest) +
                                           QLatin1Char(')')
                                     : cell;
        formula.replace(reference, value, Qt::CaseInsensitive);
    }
    return formula;
}
