#include "print/ReportFooters.h"
#include "print/ReportFormulaColumns.h"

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
    ReportFooters::placeFooters(table, 30, QStringLiteral("页脚"), 10);
    EXPECT_EQ(body(table), numbers(1, 10) << "F" << numbers(11, 20) << "F" << numbers(21, 25) << "F");
    // A footer row: merged across, left-top, small font, only its top line kept.
    const int footer = 14;
    EXPECT_EQ(table.mergeAt(footer, 3), (ReportRange{footer, 1, 1, table.columnCount()}));
    EXPECT_EQ(table.style(footer, 1).alignment, 1);
    EXPECT_EQ(table.getFontSize(footer, 1), 30);
    EXPECT_EQ(table.style(footer, 1).borders, ReportTable::BorderTop);
    EXPECT_EQ(table.style(13, 1).borders & ReportTable::BorderBottom, ReportTable::BorderBottom);
}

TEST(ReportFooters, GivenRowsPerPageWithTotalsAndExactPages) {
    ReportTable table = reportTable(20, true);
    ReportFooters::placeFooters(table, 30, QStringLiteral("页脚"), 10);
    EXPECT_EQ(body(table), numbers(1, 10) << "F" << numbers(11, 20) << "F" << QStringLiteral("统计") << "F");
}

TEST(ReportFooters, AutomaticModeFollowsEveryPMinusOneRowsAndEndsOnSmallPages) {
    ReportTable table = reportTable(40, false);
    ReportPrintSettings settings;
    settings.topMargin = 180;
    settings.bottomMargin = 180;
    settings.paper = 8; // 97 x 151 mm
    table.setPrintSettings(settings);
    // avail = 1510 - 360 - 3 * 35 - 60 - 51 = 934; 934 / 45 = 20, less 4: p = 16.
    EXPECT_EQ(ReportFooters::automaticRowsPerFooter(table, 30), 16);
    ReportFooters::placeFooters(table, 30, QStringLiteral("页脚"), 0);
    EXPECT_EQ(body(table), numbers(1, 15) << "F" << numbers(16, 30) << "F" << numbers(31, 40) << "F");

    // A page too small for one row: p is 1, the build ends, no data row is lost.
    ReportTable tiny = reportTable(5, false, 5000);
    tiny.setPrintSettings(settings);
    EXPECT_EQ(ReportFooters::automaticRowsPerFooter(tiny, 30), 1);
    ReportFooters::placeFooters(tiny, 30, QStringLiteral("页脚"), 0);
    QStringList rows = body(tiny);
    EXPECT_EQ(rows.count("F"), 8 + 1); // one per table row before, and the last
    rows.removeAll("F");
    EXPECT_EQ(rows, numbers(1, 5));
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
              QStringLiteral("12.5*12.5+1"));
    // Column 3 is a formula column: not substituted, so the evaluation will fail.
    EXPECT_EQ(ReportFormulaColumns::substituteColumns(table, QStringLiteral("[金额]*2"), 2, 4),
              QStringLiteral("[金额]*2"));
    EXPECT_EQ(ReportFormulaColumns::substituteColumns(table, QStringLiteral("[未知]+["), 3, 4),
              QStringLiteral("[未知]+["));
}
