// Formula columns: the test expression that checks a formula before it is
// accepted, the name check, and the module-wide list of name/formula pairs.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Every bracketed reference replaced by " 5" (ignoring letter case); nothing when
// a "[" has no "]" after it.
std::optional<QString> makeTestExpression(const QString& formula);

// True when name equals, exactly, a print column's title or a formula column's name.
bool columnNameExists(const QString& name, const QStringList& printColumnTitles,
                      const QStringList& formulaNames);

// formulaColumns holds name, formula, name, formula, ... in creation order.
namespace FormulaColumnList {
QStringList names(const QStringList& formulaColumns);
void append(QStringList& formulaColumns, const QString& name, const QString& formula);
// Replaces the first pair named oldName; false when there is none.
bool replace(QStringList& formulaColumns, const QString& oldName, const QString& name,
             const QString& formula);
// Removes pair index (0-based); false when there is none.
bool removeAt(QStringList& formulaColumns, int index);
} // namespace FormulaColumnList
