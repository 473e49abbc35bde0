// The report's table as a flat OpenDocument spreadsheet: every row with its
// height, every column with its width, each cell's font, weight, alignment,
// background and edges, the merges, the heading rows repeated on each page, the
// paper, margins and the page number, so that a spreadsheet program pages and
// prints the same report the module prints.
#pragma once

#include <QString>

class ReportTable;

class FlatSpreadsheet {
public:
    // family: the font family the module's pages are drawn in.
    static bool write(const ReportTable& table, const QString& family, const QString& path);
};
