#include "print/FormulaRules.h"

std::optional<QString> makeTestExpression(const QString& formula) {
    QString text = formula;
    for (;;) {
        const qsizetype open = text.indexOf(u'[');
        if (open < 0)
            return text;
        const qsizetype close = text.indexOf(u']', open);
        if (close < 0)
            return std::nullopt;
        const QString reference = text.mid(open, close - open + 1);
        text.replace(reference, QStringLiteral(" 5"), Qt::CaseInsensitive);
    }
}

bool columnNameExists(const QString& name, const QStringList& printColumnTitles,
                      const QStringList& formulaNames) {
    return printColumnTitles.contains(name) || formulaNames.contains(name);
}

namespace FormulaColumnList {

QStringList names(const QStringList& formulaColumns) {
    QStringList result;
    for (qsizetype at = 0; at + 1 < formulaColumns.size(); at += 2)
        result.append(formulaColumns[at]);
    return result;
}

void append(QStringList& formulaColumns, const QString& name, const QString& formula) {
    formulaColumns.append(name);
    formulaColumns.append(formula);
}

bool replace(QStringList& formulaColumns, const QString& oldName, const QString& name,
             const QString& formula) {
    for (qsizetype at = 0; at + 1 < formulaColumns.size(); at += 2) {
        if (formulaColumns[at] == oldName) {
            formulaColumns[at] = name;
            formulaColumns[at + 1] = formula;
            return true;
        }
    }
    return false;
}

bool removeAt(QStringList& formulaColumns, int index) {
    const qsizetype at = qsizetype(index) * 2;
    if (index < 0 || at + 1 >= formulaColumns.size())
        return false;
    formulaColumns.remove(at, 2);
    return true;
}

} // namespace FormulaColumnList
