// Formula columns: the test expression that checks a formula before it is
// accepted, and the check that a new name is not taken.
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

// The first bracketed reference of formula that cannot stand for a number of a
// printed row, as a text for the user naming it: a name that is no column of
// the list (nor 序号), a formula column's name, or a column in nonNumericTitles.
// Letter case is ignored, as the report's substitution ignores it. Nothing when
// every reference names a numeric column.
std::optional<QString> refusedReference(const QString& formula, const QStringList& listColumnTitles,
                                        const QStringList& formulaNames, const QStringList& nonNumericTitles);
