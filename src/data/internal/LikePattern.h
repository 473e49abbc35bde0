// The search text of the fuzzy search as a LIKE pattern.
#pragma once

#include <QString>

// Doubles every "\" so that LIKE, whose escape character it is, matches it as a
// plain backslash; "%" and "_" keep their pattern meaning. The result still goes
// through escapeSqlText for the string literal. Only the fuzzy search uses it:
// the exact search and every other statement carry their texts as they are.
QString likePatternOf(const QString& searchText);
