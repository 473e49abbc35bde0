// The module-wide list of formula columns (formulaColumns): pairs of texts in
// creation order, the name of formula column k followed by its formula. The
// settings dialog adds, changes and removes pairs; the report build reads them.
#pragma once

#include <QString>
#include <QStringList>

namespace FormulaColumnList {

// Number of complete pairs; a dangling name without formula does not count.
int count(const QStringList& list);
// Name and formula of column k, counted from 1; the empty text outside the list.
QString name(const QStringList& list, int k);
QString formula(const QStringList& list, int k);
void append(QStringList& list, const QString& name, const QString& formula);
// The first pair named oldName takes the new name and formula; false when none is.
bool replace(QStringList& list, const QString& oldName, const QString& name, const QString& formula);
// Removes the pair shown in row s (from 0) of the dialog's list; false outside.
bool removeAt(QStringList& list, int s);

} // namespace FormulaColumnList
