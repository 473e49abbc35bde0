/*
 * Text checks for formula columns, working on the caller's strings without changing them.
 */
#include "print/internal/FormulaRules.h"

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
        // Each pass replaces at least the "[" it found, so the loop ends: "[A]+[a]" becomes " 5+
        // 5" in one pass.
        text.replace(reference, QStringLiteral(" 5"), Qt::CaseInsensitive);
    }
}

bool columnNameExists(const QString& name, const QStringList& printColumnTitles,
                      const QStringList& formulaNames) {
    return printColumnTitles.contains(name) || formulaNames.contains(name);
}
