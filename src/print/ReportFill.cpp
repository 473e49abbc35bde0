/*
 * Builds a report's table from a list view and its options, directly in the progress window's
 * table. run() drives one fixed sequence: the grid is sized, headings and cells go in, formula
 * columns are computed from cells already written, and totals are read back from the finished
 * cells. Header, lines, colours, sizes, footers, title and remark follow, since they need the
 * final column count. Row arithmetic holds only until footer rows are inserted: data starts at row
 * 4 and a totals row directly follows the last record. A footer that depends on automatic paging
 * goes back to the caller instead of into the table.
 */
#include "print/internal/ReportFill.h"

#include "print/ExpressionEvaluator.h"
#include "print/FormulaColumnList.h"
#include "print/ReportFormulaColumns.h"
#include "print/ReportLists.h"
#include "print/ReportProgressWindow.h"
#include "print/ReportTexts.h"
#include "print/internal/PrintMessages.h"
#include "print/internal/ReportFooters.h"
#include "report/ReportTable.h"
#include "widgets/ReportListView.h"

namespace {

constexpr int serialColumnWidth = 100;
constexpr double dataRowHeight = 1.5;
constexpr double headingRowHeight = 1.7;
constexpr double titleRowHeight = 3;
constexpr int smallFontSize = 30; // header, footers, remark
constexpr int lastRemarkRowHeight = 150;
constexpr int titleRow = 1;
constexpr int headerRow = 2;
// ReportFormulaColumns has its own headingRow and ReportFooters its own firstDataRow, with the
// same values as here. A change of the layout has to be made in all three places.
constexpr int headingRow = 3;
constexpr int firstDataRow = 4;
constexpr int headingRows = 3; // title, header and headings repeat on every page
constexpr int progressStep = 64;
// Alignment codes of the facility's 3 x 3 grid.
constexpr int topLeft = 1;
constexpr int centred = 5;
constexpr int bottomLeft = 7;

} // namespace

// options.source is dereferenced here, so the list must still exist when the build starts. A null
// formulaColumns falls back to noFormulas_ and an empty totals list to noTotals(), so the later
// steps need no check for either.
ReportFill::ReportFill(ReportProgressWindow& progress, const ReportOptions& options,
                       const QStringList& checkedTexts, int dataRows)
    : progress_(progress), table_(progress.dataSource()), options_(options), source_(*options.source),
      checkedTexts_(checkedTexts), formulas_(options.formulaColumns ? *options.formulaColumns : noFormulas_),
      dataRows_(dataRows), printedColumns_(int(options.columns.size())),
      formulaCount_(FormulaColumnList::count(formulas_)), serialOffset_(options.serialColumn ? 1 : 0),
      totalsMode_(options.totals.value(0, ReportLists::noTotals())),
      hasTotalsRow_(totalsMode_ == ReportLists::countTotals() || totalsMode_ == ReportLists::sumTotals()) {}

std::optional<ReportFill::PendingFooter> ReportFill::run() {
    // One step per record for the data rows and one more per record for each formula: 100 records
    // with 2 formulas make 300 steps.
    progress_.startProgress(dataRows_ * (1 + formulaCount_));
    addColumnsAndRows();
    setWidthsAndAlignment();
    writeHeadings();
    writeDataRows();
    // Sets columnCount_, which the steps below and tableWidth() rely on, so none of them may move
    // above this call.
    writeFormulaColumns();
    writeTotals();
    writeHeader();
    // Frames everything down to the table's current last row, so it must run before footers and
    // remark add rows.
    drawLines();
    paintColours();
    setFontsAndSizes();
    // Inserted footer rows shift the records below them, after which dataRow(), totalsRow() and
    // lastBodyRow() no longer give the real rows. The steps that use them therefore come earlier.
    std::optional<PendingFooter> pending = placeFooters();
    writeTitle();
    writeRemark();
    table_.setDocumentTitle(options_.title);
    progress_.setProgress(dataRows_ * (1 + formulaCount_));
    return pending;
}

// Records count from 1: record 1 is row 4, record 10 is row 13.
int ReportFill::dataRow(int record) const {
    return firstDataRow + record - 1;
}

// With 10 records this is row 14. It is a real body row only when hasTotalsRow_ is set.
int ReportFill::totalsRow() const {
    return dataRow(dataRows_ + 1);
}

int ReportFill::lastBodyRow() const {
    return hasTotalsRow_ ? totalsRow() : dataRow(dataRows_);
}

int ReportFill::tableWidth() const {
    int width = 0;
    for (int column = 1; column <= columnCount_; ++column)
        width += table_.getColumnWidth(column);
    return width;
}

// One spare column stays at the right in both cases. With 3 printed columns and a serial column, 2
// + 3 gives serial, three printed, spare; without the serial column, 2 + 2 gives three printed and
// the spare.
void ReportFill::addColumnsAndRows() {
    // The template has two columns: the second is spare until the formula columns.
    table_.insertColumns(2, options_.serialColumn ? printedColumns_ : printedColumns_ - 1);
    // The appended rows must begin at firstDataRow, so this counts on the template ending with the
    // heading row.
    table_.appendRows(hasTotalsRow_ ? dataRows_ + 1 : dataRows_);
}

void ReportFill::setWidthsAndAlignment() {
    // The alignment ranges overlap to the right, so each data column ends with
    // the alignment of its own list column.
    if (options_.serialColumn)
        table_.setColumnWidth(1, 1, serialColumnWidth);
    for (int printed = 1; printed <= printedColumns_; ++printed) {
        const int listColumn = options_.columns[printed - 1];
        const int column = printed + serialOffset_;
        table_.setColumnWidth(column, 1, ReportLists::pixelsToTenthMm(source_.columnWidth(listColumn)));
        // Ranges are given as first row, first column, number of rows, number of columns.
        table_.setAlignment({firstDataRow, column, dataRows_, printedColumns_},
                            ReportLists::cellAlignment(source_.columnAlignment(listColumn)));
    }
}

void ReportFill::writeHeadings() {
    if (options_.serialColumn)
        table_.setText(headingRow, 1, QStringLiteral("序号"));
    for (int printed = 1; printed <= printedColumns_; ++printed)
        table_.setText(headingRow, printed + serialOffset_,
                       source_.columnTitle(options_.columns[printed - 1]));
}

void ReportFill::writeDataRows() {
    for (int record = 1; record <= dataRows_; ++record) {
        const int row = dataRow(record);
        if (options_.serialColumn)
            table_.setText(row, 1, QString::number(record));
        // checkedTexts_ is one flat list, record after record, holding the printed columns only:
        // with 3 of them, record 2 starts at index 3. It must hold dataRows_ * printedColumns_
        // texts. The list view is instead asked by its own column number.
        for (int printed = 1; printed <= printedColumns_; ++printed)
            table_.setText(row, printed + serialOffset_,
                           source_.hasCheckBoxes()
                               ? checkedTexts_[(record - 1) * printedColumns_ + (printed - 1)]
                               : source_.itemText(record - 1, options_.columns[printed - 1]));
        if (record % progressStep == 0)
            progress_.setProgress(record);
    }
}

// The formula columns are inserted where the spare column stands, pushing it to the end, where it
// is deleted. With a serial column, 3 printed columns and 2 formulas, lastListColumn is 4, the
// formulas take 5 and 6, the spare becomes 7, and columnCount_ ends as 6.
void ReportFill::writeFormulaColumns() {
    // After the printed columns; the spare template column goes.
    const int lastListColumn = table_.columnCount() - 1;
    if (formulaCount_ > 0) {
        table_.insertColumns(lastListColumn + 1, formulaCount_);
        for (int formula = 1; formula <= formulaCount_; ++formula)
            table_.setText(headingRow, lastListColumn + formula, FormulaColumnList::name(formulas_, formula));
    }
    table_.deleteColumns(table_.columnCount(), 1);
    columnCount_ = table_.columnCount();
    if (options_.serialColumn)
        table_.setAlignment({firstDataRow, 1, dataRows_, 1}, centred);
    if (formulaCount_ == 0)
        return;
    ExpressionEvaluator& evaluator = progress_.scriptComponent();
    for (int formula = 1; formula <= formulaCount_; ++formula) {
        const QString text = FormulaColumnList::formula(formulas_, formula);
        const int column = lastListColumn + formula;
        for (int record = 1; record <= dataRows_; ++record) {
            // Only columns up to lastListColumn are searched, so a formula can use the serial
            // number and the printed columns but not another formula's result. The headings and
            // data cells must already be written.
            const QString expression =
                ReportFormulaColumns::substituteColumns(table_, text, lastListColumn, dataRow(record));
            // A formula the evaluator refuses (the empty text) reads as 0, as every
            // other text that is not a number does in a report.
            const QString value = evaluator.evaluateExpression(expression);
            // The cell keeps the rounded text, not the full value, so a total over this column
            // adds the rounded numbers.
            table_.setText(dataRow(record), column,
                           ReportTexts::formatNumber(ReportTexts::readNumber(value), options_.formulaDecimals,
                                                     options_.formulaThousands));
            // Formula 1 continues where the data rows stopped: with 100 records, record 64 of
            // formula 2 reports 264.
            if (record % progressStep == 0)
                progress_.setProgress(formula * dataRows_ + record);
        }
    }
    table_.setAlignment({firstDataRow, lastListColumn + 1, dataRows_, formulaCount_}, centred);
}

void ReportFill::writeTotals() {
    const int row = totalsRow();
    if (totalsMode_ == ReportLists::countTotals()) {
        table_.setText(row, 1,
                       QStringLiteral(" 合计共 ") + QString::number(dataRows_) + QStringLiteral(" 条记录"));
        table_.setBold({row, 1, 1, 2}, false);
        table_.setRowHeight(row, 1, table_.getRowHeight(headingRow));
        table_.merge({row, 1, 1, columnCount_});
        return;
    }
    if (totalsMode_ != ReportLists::sumTotals())
        return;
    table_.setText(row, 1, QStringLiteral("统计"));
    for (int column = 2; column <= columnCount_; ++column)
        table_.setText(row, column, QStringLiteral("-----"));
    // The first element is the mode; the rest are headings of columns to sum.
    const QStringList summed = options_.totals.mid(1);
    for (int column = 1; column <= columnCount_; ++column) {
        // Columns are matched by heading text, so two columns with the same listed heading both
        // get a sum, and formula columns can be summed by their names.
        if (!summed.contains(table_.getText(headingRow, column)))
            continue;
        double sum = 0;
        // Sums what the cells show, with text that is no number counting as 0: "1,200", "abc" and
        // "3.5" give 1203.5.
        for (int record = 1; record <= dataRows_; ++record)
            sum += ReportTexts::readNumber(table_.getText(dataRow(record), column));
        table_.setText(
            row, column,
            ReportTexts::formatNumber(sum, options_.statisticsDecimals, options_.statisticsThousands));
    }
}

void ReportFill::writeHeader() {
    if (options_.headerParts.isEmpty())
        return;
    table_.merge({headerRow, 1, 1, columnCount_});
    // The width covers all columns, formula columns included, so the parts spread over the whole
    // merged row.
    const ReportTexts::Fitted header = ReportTexts::fitText(options_.headerParts, tableWidth());
    if (header.cut)
        PrintMessages::inform(nullptr, QStringLiteral("页眉长度超过了列宽，页眉将会打印不完全！"));
    table_.setText(headerRow, 1, header.text);
    table_.setAlignment({headerRow, 1, 1, 1}, bottomLeft);
    table_.setBold({headerRow, 1, 1, 1}, false);
    table_.setFontSize({headerRow, 1, 1, 1}, smallFontSize);
}

void ReportFill::drawLines() {
    // From the headings to the last body row.
    const ReportRange framed{headingRow, 1, table_.rowCount() - 2, columnCount_};
    using Border = ReportTable::Border;
    const int all = 0x3F;
    switch (options_.lineType) {
    case 1: // every line
        table_.setBorders(framed, all);
        break;
    case 2: // the frame and the line under the headings
        table_.setBorders(framed, all);
        // Headings and body are cleared as separate ranges because the line between them is inside
        // neither, and so it stays.
        table_.clearBorders({headingRow, 1, 1, columnCount_}, Border::BorderInnerVertical);
        table_.clearBorders({firstDataRow, 1, table_.rowCount() - 3, columnCount_},
                            Border::BorderInnerHorizontal | Border::BorderInnerVertical);
        break;
    case 3: // the frame and the rows' lines
        table_.setBorders(framed, all);
        table_.clearBorders(framed, Border::BorderInnerVertical);
        break;
    case 4: // the frame and the columns' lines
        table_.setBorders(framed, all);
        table_.clearBorders(framed, Border::BorderInnerHorizontal);
        break;
    default:
        break;
    }
}

void ReportFill::paintColours() {
    const ReportColours& colours = options_.colours;
    if (colours.scheme != 0)
        table_.setBackground({headingRow, 1, 1, columnCount_}, colours.c1);
    if (colours.scheme == 1) {
        table_.setBackground({firstDataRow, 1, dataRows_, columnCount_}, colours.c2);
    } else if (colours.scheme == 2) {
        table_.setBackground({firstDataRow, 1, dataRows_, columnCount_}, colours.c2);
        // Odd and even follow the record number, not the table row, so the first record, in row 4,
        // gets c2.
        for (int record = 1; record <= dataRows_; ++record)
            table_.setBackground({dataRow(record), 1, 1, columnCount_},
                                 record % 2 == 1 ? colours.c2 : colours.c3);
    } else if (colours.scheme == 3) {
        table_.setBackground({firstDataRow, 1, dataRows_, 1}, colours.c2);
        // Columns are counted from the table's left edge, so a serial column takes c2 and shifts
        // the printed ones by one.
        for (int column = 1; column <= columnCount_; ++column)
            table_.setBackground({firstDataRow, column, dataRows_, 1},
                                 column % 2 == 1 ? colours.c2 : colours.c3);
    }
    if (hasTotalsRow_ && colours.scheme != 0)
        table_.setBackground({totalsRow(), 1, 1, columnCount_}, colours.c1);
}

void ReportFill::setFontsAndSizes() {
    const int fontSize = options_.fontSize;
    // From row 3 to lastBodyRow() there are lastBodyRow() - 2 rows.
    table_.setFontSize({headingRow, 1, lastBodyRow() - 2, columnCount_}, fontSize);
    table_.setAlignment({headingRow, 1, 1, columnCount_}, centred);
    // Heights are cut to whole units: font size 35 gives 52 for a data row and 59 for the heading
    // row.
    table_.setRowHeight(firstDataRow, dataRows_, int(dataRowHeight * fontSize));
    table_.setBold({headingRow, 1, 1, columnCount_}, true);
    table_.setRowHeight(headingRow, 1, int(headingRowHeight * fontSize));
    table_.setHeadingRows(headingRows);
    if (hasTotalsRow_) {
        table_.setBold({totalsRow(), 1, 1, columnCount_}, false);
        // Copies the heading row's height, so it must come after that height is set above.
        table_.setRowHeight(totalsRow(), 1, table_.getRowHeight(headingRow));
        table_.setAlignment({totalsRow(), 1, 1, columnCount_}, centred);
    }
}

// An empty result means there is nothing left for the caller to do: either there is no footer or
// its rows are already in.
std::optional<ReportFill::PendingFooter> ReportFill::placeFooters() {
    if (options_.footerParts.isEmpty())
        return std::nullopt;
    const ReportTexts::Fitted footer = ReportTexts::fitText(options_.footerParts, tableWidth());
    if (footer.cut)
        PrintMessages::inform(nullptr, QStringLiteral("页脚长度超过了列宽，页脚将会打印不完全！"));
    // Automatic paging places them once the page is set up, as it pages.
    if (options_.rowsPerPage <= 0)
        return PendingFooter{.text = footer.text, .bodyEnd = lastBodyRow()};
    // With 25 records and 10 per page, footers go in at rows 14 and 25, the second one row lower
    // because of the first, and a closing one at the end.
    ReportFooters::placeFooters(table_, footer.text, options_.rowsPerPage, dataRows_);
    return std::nullopt;
}

void ReportFill::writeTitle() {
    table_.merge({titleRow, 1, 1, columnCount_});
    table_.setText(titleRow, 1, options_.title);
    table_.setFontName({titleRow, 1, 1, 1}, options_.titleFont.name);
    table_.setTextColour({titleRow, 1, 1, 1}, options_.titleFont.colour);
    table_.setFontSize({titleRow, 1, 1, 1}, int(options_.titleFont.size));
    table_.setAlignment({titleRow, 1, 1, 1}, centred);
    table_.setBold({titleRow, 1, 1, columnCount_}, options_.titleFont.bold);
    // The font size is read back from the cell, so it has to be set before the height.
    table_.setRowHeight(titleRow, 1, int(titleRowHeight * table_.getFontSize(titleRow, 1)));
}

void ReportFill::writeRemark() {
    // Three rows, the first left empty.
    if (options_.remark.isEmpty())
        return;
    // Appending after placeFooters() keeps the remark below a closing footer. For a pending
    // footer, bodyEnd still marks the last row above the remark.
    table_.appendRows(3);
    const int last = table_.rowCount();
    table_.setText(last - 1, 1, options_.remark);
    table_.setFontSize({last - 1, 1, 1, 1}, smallFontSize);
    table_.setAlignment({last - 1, 1, 1, 1}, topLeft);
    table_.merge({last - 1, 1, 3, columnCount_ - 1});
    table_.setRowHeight(last, 1, lastRemarkRowHeight);
}
