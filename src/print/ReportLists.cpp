/*
 * Supplies the fixed choices of the print settings and converts list measures and alignments into
 * the table's codes. The functions keep no state, and the report build calls the conversions for
 * each printed column.
 */
#include "print/ReportLists.h"

// ReportOptions::paper holds an index into this list, so the order is part of its meaning.
QStringList ReportLists::paperItems() {
    return {QStringLiteral("默认纸"),
            QStringLiteral("A3纸(297x420毫米)"),
            QStringLiteral("A4纸(210x297毫米)"),
            QStringLiteral("A5纸(148x210毫米)"),
            QStringLiteral("B4纸(250x354毫米)"),
            QStringLiteral("B5纸(182x257毫米)"),
            QStringLiteral("四开(215x275毫米)"),
            QStringLiteral("十六开(146x215毫米)"),
            QStringLiteral("三十二开(97x151毫米)")};
}

QStringList ReportLists::pageNumberPositionItems() {
    return {QStringLiteral("无页号"), QStringLiteral("上左"), QStringLiteral("上中"), QStringLiteral("上右"),
            QStringLiteral("下左"),   QStringLiteral("下中"), QStringLiteral("下右")};
}

ReportColours ReportLists::colourScheme(const ColourChoice& choice) {
    if (choice.noColours)
        return {};
    // An empty result has scheme 0, for which the build paints nothing.
    if (choice.builtInColours)
        return {.scheme = 1, .c1 = builtInHeadingColour, .c2 = builtInRowColour, .c3 = 0};
    if (choice.customRows)
        return {.scheme = 2, .c1 = choice.rowHeading, .c2 = choice.oddRow, .c3 = choice.evenRow};
    if (choice.customColumns)
        return {.scheme = 3, .c1 = choice.columnHeading, .c2 = choice.oddColumn, .c3 = choice.evenColumn};
    return {};
}

// 12 points give 39, from 39.6.
int ReportLists::pointsToTenthMm(double points) {
    return static_cast<int>(points * 3.3);
}

// 75 pixels give 187, from 187.5.
int ReportLists::pixelsToTenthMm(double pixels) {
    return static_cast<int>(pixels * 2.5);
}

int ReportLists::cellAlignment(int listAlignment) {
    // The list's 0 left, 1 right, 2 centre: adding 4 would print the right-aligned
    // columns centred and the centred ones right, as the facility's 5 is the
    // centre and 6 the right of its middle row.
    switch (listAlignment) {
    case 1:
        return 6;
    case 2:
        return 5;
    // Left, and also any unknown code.
    default:
        return 4;
    }
}
