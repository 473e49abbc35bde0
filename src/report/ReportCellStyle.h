// The format of one report cell. Alignment codes lay out a 3 x 3 grid: 1 to 3
// top, 4 to 6 middle, 7 to 9 bottom, each left, centre, right.
#pragma once

#include <QHashFunctions>
#include <QString>
#include <Qt>

struct ReportCellStyle {
    static constexpr int noBackground = -1;

    QString fontName = QStringLiteral("宋体");
    int fontSize = 35;  // tenths of a millimetre
    int textColour = 0; // 0x00BBGGRR
    bool bold = false;
    int background = noBackground; // 0x00BBGGRR
    int alignment = 4;
    int borders = 0; // the cell's own edges: 0x01 left, 0x02 top, 0x04 right, 0x08 bottom

    bool operator==(const ReportCellStyle&) const = default;

    static Qt::Alignment alignmentOfCode(int code);
};

size_t qHash(const ReportCellStyle& style, size_t seed = 0);
