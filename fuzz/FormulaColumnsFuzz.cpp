// Any formula list and any cells: the list's pairs count and change as they
// should, and a formula substituted over the cells evaluates to nothing or to a
// finite number, never a crash.
#include "print/ExpressionEvaluator.h"
#include "print/FormulaColumnList.h"
#include "print/ReportFormulaColumns.h"
#include "report/ReportTable.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ExpressionEvaluator evaluator;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // Lines: headings|cells of the row, then the formula list, name and formula alternating.
    QStringList lines = input.split(u'\n');
    const QStringList columns = lines.takeFirst().split(u'|');
    QStringList list = lines;
    const int count = FormulaColumnList::count(list);
    if (count != int(list.size()) / 2)
        std::abort();
    // The module only ever adds pairs; a dangling name would pair with the next one.
    if (list.size() % 2 == 1)
        list.removeLast();
    FormulaColumnList::append(list, QStringLiteral("新列"), QStringLiteral("[a]"));
    if (FormulaColumnList::count(list) != count + 1 ||
        FormulaColumnList::formula(list, count + 1) != QStringLiteral("[a]"))
        std::abort();
    if (!FormulaColumnList::removeAt(list, 0) || FormulaColumnList::count(list) != count)
        std::abort();

    ReportTable table;
    if (!table.loadTemplate(ReportTable::emptyTemplate()))
        std::abort();
    const int width = std::max(1, int(columns.size() + 1) / 2);
    table.insertColumns(2, width);
    table.appendRows(1);
    for (int column = 1; column <= width; ++column) {
        table.setText(3, column, columns.value(2 * (column - 1)));
        table.setText(4, column, columns.value(2 * (column - 1) + 1));
    }
    for (int k = 1; k <= FormulaColumnList::count(list); ++k) {
        const QString expression =
            ReportFormulaColumns::substituteColumns(table, FormulaColumnList::formula(list, k), width, 4);
        const QString value = evaluator.evaluateExpression(expression);
        if (!value.isEmpty() && !std::isfinite(value.toDouble()))
            std::abort();
    }
    return 0;
}
