#include "print/ReportFooters.h"

#include "report/ReportTable.h"

#include <algorithm>

namespace {
constexpr int footerFontSize = 30;
constexpr int rowsKeptFree = 4;
} // namespace

int ReportFooters::automaticRowsPerFooter(const ReportTable& table, int fontSize) {
    const ReportPrintSettings settings = table.getPrintSettings();
    const int titleSize = table.getFontSize(1, 1); // the template's: the title is formatted later
    const int avail = int(table.pageHeight() - settings.topMargin - settings.bottomMargin - 3.0 * titleSize -
                          table.getRowHeight(2) - 1.7 * fontSize);
    const int rowHeight = table.getRowHeight(4);
    // A page too small for one row still gets a footer every row: no division
    // by zero, no endless loop.
    if (rowHeight <= 0)
        return 1;
    return std::max(1, avail / rowHeight - rowsKeptFree);
}

void ReportFooters::placeFooters(ReportTable& table, int fontSize, const QString& footer, int rowsPerPage) {
    const int rows = table.rowCount();
    int inserted = 0;
    if (rowsPerPage <= 0) {
        const int perFooter = automaticRowsPerFooter(table, fontSize);
        const int pages = rows / perFooter;
        // Before row i + 3 without counting earlier insertions: a footer follows
        // every perFooter - 1 data rows, and the facility pages on its own.
        for (int i = perFooter; i <= rows && inserted != pages; i += perFooter) {
            if (i + 3 > table.rowCount() + 1)
                break;
            table.insertRow(i + 3);
            formatFooterRow(table, i + 3, footer);
            ++inserted;
        }
    } else {
        for (int i = rowsPerPage; i <= rows; i += rowsPerPage) {
            const int before = i + inserted + 4;
            if (i == rows || before > table.rowCount() + 1)
                continue;
            table.insertRow(before);
            formatFooterRow(table, before, footer);
            ++inserted;
        }
    }
    table.appendRows(1);
    formatFooterRow(table, table.rowCount(), footer);
}

void ReportFooters::formatFooterRow(ReportTable& table, int row, const QString& footer) {
    const int columns = table.columnCount();
    table.merge({row, 1, 1, columns});
    table.setText(row, 1, footer);
    table.setAlignment({row, 1, 1, 1}, 1);
    table.setFontSize({row, 1, 1, 1}, footerFontSize);
    table.clearBorders({row, 1, 1, columns},
                       ReportTable::BorderLeft | ReportTable::BorderRight | ReportTable::BorderBottom);
    // Its top line closes the table above it at the page end, also where the
    // line type draws no rules between rows.
    if (table.style(row - 1, 1).borders != 0)
        table.setBorders({row, 1, 1, columns}, ReportTable::BorderTop);
}
