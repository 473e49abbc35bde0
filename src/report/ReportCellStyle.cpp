/*
 * Turns a cell's alignment code into Qt flags and hashes a style over the same fields that its
 * equality compares.
 */
#include "report/ReportCellStyle.h"

Qt::Alignment ReportCellStyle::alignmentOfCode(int code) {
    if (code < 1 || code > 9)
        code = 4;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // Code 6 gives 5 % 3 = 2, right, and 5 / 3 = 1, middle.
    return horizontal[(code - 1) % 3] | vertical[(code - 1) / 3];
}

size_t qHash(const ReportCellStyle& style, size_t seed) {
    return qHashMulti(seed, style.fontName, style.fontSize, style.textColour, style.bold, style.background,
                      style.alignment, style.borders);
}
