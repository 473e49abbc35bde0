// The complete choices the print settings dialog hands to the report build,
// fields in the order the dialog gathers them. Lengths and font sizes are in
// tenths of a millimetre, colours 0x00BBGGRR.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class ReportListView;

struct ReportTitleFont {
    QString name = QStringLiteral("宋体");
    int colour = 0;
    bool bold = false;
    double size = 0; // the font dialog's point size x 3.3
};

// Colour scheme and its three colours (see ReportLists::colourScheme).
struct ReportColours {
    int scheme = 0;
    int c1 = 0;
    int c2 = 0;
    int c3 = 0;
    bool operator==(const ReportColours&) const = default;
};

struct ReportOptions {
    QPointer<ReportListView> source; // printSource; gone when its window closed
    QString title;
    ReportTitleFont titleFont;
    QStringList headerParts;
    QStringList footerParts;
    QList<int> columns; // 0-based columns of source, in list order
    bool serialColumn = false;
    int rowsPerPage = 0; // 0 = automatic
    int lineType = 0;    // 1 to 4; 0 none checked
    int paper = -1;      // paper list index; -1 none chosen
    int orientation = 0; // 0 portrait, 1 landscape
    int fontSize = 0;
    QStringList totals; // "零", "一", or "二" followed by the columns to sum
    int statisticsDecimals = 2;
    bool statisticsThousands = false;
    int formulaDecimals = 2;
    bool formulaThousands = false;
    int pageNumberPosition = -1; // position list index; -1 none chosen
    ReportColours colours;
    QString remark;
    // The module-wide list (name, formula, name, formula, ...): read, not copied.
    const QStringList* formulaColumns = nullptr;
    bool centre = false;
};
