// The fixed lists behind the print settings and the report options: papers,
// page-number positions, colour schemes, totals modes and the unit conversions.
#pragma once

#include "print/ReportOptions.h"

#include <QStringList>

class ReportLists {
public:
    // Items of the paper box, index = the paper the table facility receives.
    static QStringList paperItems();
    // Items of the page-number box: "无页号", then top and bottom, left, centre, right.
    static QStringList pageNumberPositionItems();

    // Scheme from the four colour options, first match wins: 默认色 0, 自配色 1
    // (its two built-in colours), 自定义行 2 (row pickers), 自定义列 3 (column
    // pickers); none checked 0.
    struct ColourChoice {
        bool noColours = false;      // 默认色
        bool builtInColours = false; // 自配色
        bool customRows = false;     // 自定义行
        bool customColumns = false;  // 自定义列
        int rowHeading = 0xFFFFFF, oddRow = 0xFFFFFF, evenRow = 0xFFFFFF;
        int columnHeading = 0xFFFFFF, oddColumn = 0xFFFFFF, evenColumn = 0xFFFFFF;
    };
    static ReportColours colourScheme(const ColourChoice& choice);
    static constexpr int builtInHeadingColour = 0xCEDFDE; // RGB(222, 223, 206)
    static constexpr int builtInRowColour = 0xDEEFEF;     // RGB(239, 239, 222)
    static constexpr int white = 0x00FFFFFF;
    // 0x00BBGGRR from red, green and blue.
    static constexpr int rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

    // Totals modes: the first element of the totals list.
    static QString noTotals() { return QStringLiteral("零"); }    // 不打合计
    static QString countTotals() { return QStringLiteral("一"); } // 打合计
    static QString sumTotals() { return QStringLiteral("二"); }   // 打统计, then the column names

    // The table's alignment code (a 3 x 3 grid: 4 left, 5 centre, 6 right in the
    // middle row) for a list column's alignment (0 left, 1 right, 2 centre).
    static int cellAlignment(int listAlignment);

    // Units: tenths of a millimetre, truncated toward zero.
    static int pointsToTenthMm(double points);
    static int pixelsToTenthMm(double pixels);
};
