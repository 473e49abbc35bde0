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

namespace {

bool containsIgnoringCase(const QStringList& names, const QString& name) {
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

std::optional<QString> refusedReference(const QString& formula, const QStringList& listColumnTitles,
                                        const QStringList& formulaNames,
                                        const QStringList& nonNumericTitles) {
    qsizetype at = 0;
    while ((at = formula.indexOf(QLatin1Char('['), at)) >= 0) {
        const qsizetype close = formula.indexOf(QLatin1Char(']'), at + 1);
        if (close < 0)
            return std::nullopt; // the test expression refuses it
        const QString name = formula.mid(at + 1, close - at - 1);
        at = close + 1;
        if (containsIgnoringCase(formulaNames, name) && !containsIgnoringCase(listColumnTitles, name))
            return QStringLiteral("“%1”是公式列，公式中不能引用公式列。").arg(name);
        if (name.compare(QStringLiteral("序号"), Qt::CaseInsensitive) == 0)
            continue;
        if (!containsIgnoringCase(listColumnTitles, name))
            return QStringLiteral("列表中没有“%1”这一列。").arg(name);
        if (containsIgnoringCase(nonNumericTitles, name))
            return QStringLiteral("“%1”列的内容不是数字。").arg(name);
    }
    return std::nullopt;
}
