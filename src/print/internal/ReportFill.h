// Fills the report table of one build from the list and the options, step by
// step in the order the facility needs them: columns and rows, widths and
// alignment, headings, data rows, formula columns, totals, header, lines,
// colours, fonts and sizes, footers, title, remark. The scaling question and the
// page set-up are the build's; footers of automatic paging wait for them.
#pragma once

#include "print/ReportOptions.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class ExpressionEvaluator;
class ReportListView;
class ReportProgressWindow;
class ReportTable;

class ReportFill {
public:
    // The footer automatic paging places after the page set-up.
    struct PendingFooter {
        QString text;
        int bodyEnd = 0; // the last data or totals row
    };

    // checkedTexts: the chosen columns of the checked rows, row by row, when the
    // list has check boxes; dataRows: how many rows the report has.
    ReportFill(ReportProgressWindow& progress, const ReportOptions& options, const QStringList& checkedTexts,
               int dataRows);

    // Every step; answers the footer still to place, if any.
    std::optional<PendingFooter> run();

private:
    void addColumnsAndRows();
    void setWidthsAndAlignment();
    void writeHeadings();
    void writeDataRows();
    void writeFormulaColumns();
    void writeTotals();
    void writeHeader();
    void drawLines();
    void paintColours();
    void setFontsAndSizes();
    std::optional<PendingFooter> placeFooters();
    void writeTitle();
    void writeRemark();

    int dataRow(int record) const; // table row of data row record (from 1)
    int totalsRow() const;         // the row after the data
    int lastBodyRow() const;       // the totals row, or the last data row without one
    int tableWidth() const;

    ReportProgressWindow& progress_;
    ReportTable& table_;
    const ReportOptions& options_;
    ReportListView& source_;
    const QStringList& checkedTexts_;
    const QStringList noFormulas_;
    const QStringList& formulas_;
    const int dataRows_;
    const int printedColumns_; // list columns printed
    const int formulaCount_;
    const int serialOffset_; // 1 with the serial column before the list's, else 0
    const QString totalsMode_;
    const bool hasTotalsRow_;
    int columnCount_ = 0; // of the finished table
};
