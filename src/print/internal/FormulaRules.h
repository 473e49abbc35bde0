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
