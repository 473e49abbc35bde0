/*
 * Formats a count for display, so 3 becomes 共计3条.
 */
#include "mainwindow/internal/ViewCountText.h"

QString ViewCountText::of(std::uint64_t count) {
    return QStringLiteral("共计") + QString::number(count) + QStringLiteral("条");
}
