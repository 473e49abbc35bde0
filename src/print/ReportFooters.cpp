#include "print/internal/ReportFooters.h"

#include "report/ReportPaging.h"
#include "report/ReportTable.h"

#include <algorithm>

namespace {
constexpr int footerFontSize = 30;
constexpr int firstDataRow = 4;

} // namespace

void ReportFooters::placeFooters(ReportTable& table, const QString& footer, int rowsPerPage, int dataRows) {
    if (rowsPerPage > 0) {
        int inserted = 0;
        for (int i = rowsPerPage; i < dataRows; i += rowsPerPage)
            insertFooterRow(table, firstDataRow + i + inserted++, footer);
    }
    insertFooterRow(table, table.rowCount() + 1, footer);
}

void ReportFooters::placeFootersByPage(ReportTable& table, const QString& footer, int bodyEnd) {
    // The closing footer first: its height is the one every page keeps free.
    insertFooterRow(table, bodyEnd + 1, footer);
    const double room = ReportPaging::bodyHeightOf(table.pagingInput()) + 1e-6;
    const int footerHeight = table.getRowHeight(bodyEnd + 1);
    int row = std::max(firstDataRow, table.headingRows() + 1);
    int end = bodyEnd; // the last row before the closing footer
    // Pages as the facility fills them: rows while they fit, then the footer.
    while (row <= end) {
        double used = 0;
        int last = row - 1;
        while (last < end && used + table.getRowHeight(last + 1) + footerHeight <= room)
            used += table.getRowHeight(++last);
        if (last < row)
            return; // not even one row and a footer: the closing footer alone
        if (last == end)
            return; // the last page: the closing footer ends it
        insertFooterRow(table, last + 1, footer);
        ++end;
        row = last + 2;
    }
}

void ReportFooters::insertFooterRow(ReportTable& table, int before, const QString& footer) {
    if (before > table.rowCount())
        table.appendRows(1);
    else
        table.insertRow(before);
    const int row = before;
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
