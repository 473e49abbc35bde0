// The table facility's print-settings record and its paper list. Lengths are in
// tenths of a millimetre, the scale in percent (-1 shrinks the table to the page
// width), rows per page 0 pages by height.
#pragma once

#include <QSize>

struct ReportPrintSettings {
    // Page-number positions.
    enum PageNumberPosition {
        NoPageNumber = 0,
        TopLeft,
        TopCentre,
        TopRight,
        BottomLeft,
        BottomCentre,
        BottomRight
    };
    static constexpr int shrinkToWidth = -1;

    int paper = 0;       // index of the paper list; 0 (or none chosen) is the default paper
    int orientation = 0; // 0 portrait, 1 landscape
    int leftMargin = 200;
    int topMargin = 200;
    int rightMargin = 200;
    int bottomMargin = 200;
    int pageNumberPosition = NoPageNumber;
    int rowsPerPage = 0;
    int scale = 100;

    bool operator==(const ReportPrintSettings&) const = default;

    // Papers by index: 0 default (A4 here), A3, A4, A5, B4, B5, 四开, 十六开, 三十二开.
    static constexpr int paperCount = 9;
    // Portrait size in millimetres; an index outside the list gives the default paper.
    static QSize paperSizeMm(int paper);
};
