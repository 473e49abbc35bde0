/*
 * Doubles each backslash, because LIKE treats it as an escape.
 */
#include "data/internal/LikePattern.h"

QString likePatternOf(const QString& searchText) {
    QString pattern = searchText;
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return pattern;
}
