#include "print/internal/ReportFooters.h"
#include "print/ExpressionEvaluator.h"
#include "print/ReportFormulaColumns.h"

#include "report/ReportPaging.h"
#include "report/ReportTable.h"

#include <gtest/gtest.h>

namespace {

// The table as the build has it before the footers: title, header and heading
// rows, then data rows "1" ... "N" in column 1 and maybe a totals row.
ReportTable reportTable(int dataRows, bool totals, int rowHeight = 45) {
    ReportTable table;
    EXPECT_TRUE(table.loadTemplate(ReportTable::emptyTemplate()));
    table.insertColumns(2, 2);
    table.appendRows(dataRows + (totals ? 1 : 0));
    for (int r = 1; r <= dataRows; ++r)
        table.setText(r + 3, 1, QString::number(r));
    if (totals)
        table.setText(dataRows + 4, 1, QStringLiteral("统计"));
    table.setRowHeight(4, dataRows, rowHeight);
    table.setBorders({3, 1, table.rowCount() - 2, 3}, 0x3F);
    return table;
}

// Texts of column 1 from row 4 on, footers shown as "F".
QStringList body(const ReportTable& table) {
    QStringList texts;
    for (int r = 4; r <= table.rowCount(); ++r)
        texts << (table.getText(r, 1) == QStringLiteral("页脚") ? QStringLiteral("F") : table.getText(r, 1));
    return texts;
}

QStringList numbers(int from, int to) {
    QStringList texts;
    for (int i = from; i <= to; ++i)
        texts << QString::number(i);
    return texts;
}

} // namespace

TEST(ReportFooters, GivenRowsPerPageAFooterFollowsEveryPDataRowsAndTheEnd) {
    ReportTable table = reportTable(25, false);
    ReportFooters::placeFooters(table, QStringLiteral("页脚"), 10, 25);
    EXPECT_EQ(body(table), numbers(1, 10) << "F" << numbers(11, 20) << "F" << numbers(21, 25) << "F");
    // A footer row: merged across, left-top, small font, only its top line kept.
    const int footer = 14;
    EXPECT_EQ(table.mergeAt(footer, 3), (ReportRange{footer, 1, 1, table.columnCount()}));
    EXPECT_EQ(table.style(footer, 1).alignment, 1);
    EXPECT_EQ(table.getFontSize(footer, 1), 30);
    EXPECT_EQ(table.style(footer, 1).borders, ReportTable::BorderTop);
    EXPECT_EQ(table.style(13, 1).borders & ReportTable::BorderBottom, ReportTable::BorderBottom);
}

// When the data rows fill their last page exactly, that page's footer is the
// closing one: no page of a footer alone.
TEST(ReportFooters, GivenRowsPerPageNoFooterFollowsAnotherOne) {
    struct Case {
        int rows, perPage;
        bool totals;
        int footers;
    };
    for (const Case& c : {Case{20, 10, false, 2}, Case{20, 10, true, 2}, Case{25, 5, false, 5},
                          Case{3, 10, false, 1}, Case{10, 1, true, 10}, Case{0, 10, false, 1}}) {
        ReportTable table = reportTable(c.rows, c.totals);
        ReportFooters::placeFooters(table, QStringLiteral("页脚"), c.perPage, c.rows);
        const QStringList rows = body(table);
        EXPECT_EQ(rows.count("F"), c.footers) << c.rows << "/" << c.perPage;
        EXPECT_EQ(rows.last(), "F");
        for (int i = 1; i < rows.size(); ++i)
            EXPECT_FALSE(rows[i] == "F" && rows[i - 1] == "F") << c.rows << "/" << c.perPage << " at " << i;
        EXPECT_EQ(rows.count(QStringLiteral("统计")), c.totals ? 1 : 0);
        if (c.totals) {
            EXPECT_EQ(rows[rows.size() - 2], QStringLiteral("统计"));
        }
    }
}

namespace {

// The whole report as the build has it before the automatic footers: title
// rows that repeat, the page set up on paper.
ReportTable pagedReport(int dataRows, int paper, int orientation) {
    ReportTable table = reportTable(dataRows, false);
    table.setRowHeight(1, 1, 160);
    table.setRowHeight(3, 1, 51);
    table.setHeadingRows(3);
    table.setColumnWidth(1, table.columnCount(), 150); // one band of columns on the small paper
    ReportPrintSettings settings;
    settings.paper = paper;
    settings.orientation = orientation;
    settings.topMargin = 180;
    settings.bottomMargin = 180;
    settings.leftMargin = 180;
    table.setPrintSettings(settings);
    return table;
}

} // namespace

// Automatic paging: every page the facility lays out ends with a footer and
// holds data; the same build gives the same footers whatever came before.
TEST(ReportFooters, AutomaticFootersEndEachPageAsItIsPaged) {
    struct Case {
        int rows, paper, orientation;
    };
    for (const Case& c : {Case{6, 8, 0}, Case{60, 2, 0}, Case{60, 2, 1}, Case{200, 8, 1}, Case{1, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, paper " << c.paper << "/" << c.orientation);
        ReportTable table = pagedReport(c.rows, c.paper, c.orientation);
        ReportFooters::placeFootersByPage(table, QStringLiteral("页脚"), 3 + c.rows);
        QStringList rows = body(table);
        const ReportPaging paging = ReportPaging::layOut(table.pagingInput());
        for (const ReportPage& page : paging.pages()) {
            EXPECT_EQ(table.getText(page.lastRow, 1), QStringLiteral("页脚")) << page.lastRow;
            EXPECT_NE(table.getText(page.firstRow, 1), QStringLiteral("页脚")) << page.firstRow;
        }
        EXPECT_EQ(rows.count("F"), paging.pageCount());
        rows.removeAll("F");
        EXPECT_EQ(rows, numbers(1, c.rows));
    }
}

TEST(ReportFooters, AutomaticFootersOnAPageTooSmallForARowAndAFooterEndTheTableOnly) {
    ReportTable table = pagedReport(5, 8, 0);
    table.setRowHeight(4, 5, 5000);
    ReportFooters::placeFootersByPage(table, QStringLiteral("页脚"), 8);
    EXPECT_EQ(body(table), numbers(1, 5) << "F");
}

TEST(ReportFormulaColumns, SubstituteColumnsIgnoresCaseAndOnlyColumnsBefore) {
    ReportTable table;
    ASSERT_TRUE(table.loadTemplate(ReportTable::emptyTemplate()));
    table.insertColumns(2, 2);
    table.appendRows(1);
    const QStringList headings = {QStringLiteral("序号"), QStringLiteral("Price"), QStringLiteral("金额")};
    const QStringList cells = {QStringLiteral("1"), QStringLiteral("12.5"), QStringLiteral("99")};
    for (int c = 1; c <= 3; ++c) {
        table.setText(3, c, headings[c - 1]);
        table.setText(4, c, cells[c - 1]);
    }
    EXPECT_EQ(ReportFormulaColumns::substituteColumns(table, QStringLiteral("[price]*[PRICE]+[序号]"), 3, 4),
              QStringLiteral("(12.5)*(12.5)+(1)"));
    // Column 3 is a formula column: not substituted, so the evaluation will fail.
    EXPECT_EQ(ReportFormulaColumns::substituteColumns(table, QStringLiteral("[金额]*2"), 2, 4),
              QStringLiteral("[金额]*2"));
    EXPECT_EQ(ReportFormulaColumns::substituteColumns(table, QStringLiteral("[未知]+["), 3, 4),
              QStringLiteral("[未知]+["));
}

// A formula over the cells of a row, substituted and evaluated as the build does:
// any number the list holds counts as that number; what is no number, or
// arithmetic beyond the bounds, gives nothing (an empty cell), never 0.
TEST(ReportFormulaColumns, FormulasOverNumbersAsTheListHoldsThem) {
    struct Case {
        const char* formula;
        const char* cell;
        const char* value; // "" when refused
    };
    const Case cases[] = {
        {"-[数量]", "-5", "5"},          {"[数量]*-[数量]", "-5", "-25"}, {"[数量]-[数量]", "-5", "0"},
        {"[数量]*2", "1,234.5", "2469"}, {"[数量]+1", " -7 ", "-6"},      {"[数量]/2", "+3", "1.5"},
        {"10-[数量]", "-0.5", "10.5"},   {"[数量]*2", "3行", ""},         {"[数量]*2", "", ""},
        {"[数量]/[数量]", "0", ""},
    };
    ReportTable table;
    ASSERT_TRUE(table.loadTemplate(ReportTable::emptyTemplate()));
    table.appendRows(1);
    table.setText(3, 1, QStringLiteral("数量"));
    ExpressionEvaluator evaluator;
    for (const Case& c : cases) {
        table.setText(4, 1, QString::fromUtf8(c.cell));
        const QString expression =
            ReportFormulaColumns::substituteColumns(table, QString::fromUtf8(c.formula), 1, 4);
        EXPECT_EQ(evaluator.evaluateExpression(expression), QString::fromUtf8(c.value))
            << c.formula << " over " << c.cell << ": " << expression.toStdString();
    }
    // The bound stays: nesting that deep is refused, visibly, as an empty cell.
    table.setText(4, 1, QStringLiteral("1"));
    const QString deep = QString(10000, '(') + QStringLiteral("[数量]") + QString(10000, ')');
    EXPECT_EQ(evaluator.evaluateExpression(ReportFormulaColumns::substituteColumns(table, deep, 1, 4)),
              QString());
}
