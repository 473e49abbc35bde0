// The table facility's model: a grid of text cells counted from 1, with merges,
// fonts, colours (0x00BBGGRR), alignment codes, borders by mask, row heights and
// column widths in tenths of a millimetre, heading rows repeated on every page
// and a print-settings record. Ranges reaching past the edge are cut there.
//
// Formats are interned: a cell holds the index of a shared style, so a format
// applied over 10,000 rows costs one index per cell and a handful of styles.
#pragma once

#include "report/ReportCellStyle.h"
#include "report/ReportPaging.h"
#include "report/ReportPrintSettings.h"
#include "report/TemplateLoad.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

// (first row, first column, number of rows, number of columns), 1-based.
struct ReportRange {
    int row = 1;
    int column = 1;
    int rows = 1;
    int columns = 1;
    int lastRow() const { return row + rows - 1; }
    int lastColumn() const { return column + columns - 1; }
    bool contains(int r, int c) const {
        return r >= row && r <= lastRow() && c >= column && c <= lastColumn();
    }
    bool operator==(const ReportRange&) const = default;
};

class ReportTable {
public:
    // Border mask bits.
    enum Border : int {
        BorderLeft = 0x01,
        BorderTop = 0x02,
        BorderRight = 0x04,
        BorderBottom = 0x08,
        BorderInnerHorizontal = 0x10,
        BorderInnerVertical = 0x20,
    };

    // Defaults of new rows, columns and cells.
    static constexpr int defaultRowHeight = 60;
    static constexpr int defaultColumnWidth = 250;

    ReportTable();

    // The facility's own 3 x 2 template in "宋体", in the serialized form below.
    static QByteArray emptyTemplate();
    // Replaces cells, sizes, merges and heading rows by those of the block; the
    // print-settings record stays. When the block is truncated, oversized, of
    // another version or corrupt, the table is unchanged and the result says at
    // which byte, in which part, what was expected and what was found.
    TemplateLoad loadTemplate(const QByteArray& block);
    QByteArray saveTemplate() const;

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return columnCount_; }

    void insertColumns(int position, int count);
    void deleteColumns(int position, int count);
    void appendRows(int count);
    void insertRow(int before);

    QString getText(int row, int column) const;
    bool hasText(int row, int column) const;
    void setText(int row, int column, const QString& text);

    void setColumnWidth(int firstColumn, int count, int width);
    int getColumnWidth(int column) const;
    void setRowHeight(int firstRow, int count, int height);
    int getRowHeight(int row) const;

    void setAlignment(const ReportRange& range, int code);
    void setFontName(const ReportRange& range, const QString& name);
    void setFontSize(const ReportRange& range, int size);
    void setTextColour(const ReportRange& range, int colour);
    void setBold(const ReportRange& range, bool bold);
    void setBackground(const ReportRange& range, int colour);
    int getFontSize(int row, int column) const;

    void merge(const ReportRange& range);
    // The merge that covers the cell, or a 1 x 1 range of the cell itself.
    ReportRange mergeAt(int row, int column) const;
    const QList<ReportRange>& merges() const { return merges_; }

    void setBorders(const ReportRange& range, int mask);
    void clearBorders(const ReportRange& range, int mask);

    void setHeadingRows(int count);
    int headingRows() const { return headingRows_; }

    ReportPrintSettings getPrintSettings() const { return printSettings_; }
    void setPrintSettings(const ReportPrintSettings& settings) { printSettings_ = settings; }
    // Page size for the current paper and orientation, tenths of a millimetre.
    int pageWidth() const;
    int pageHeight() const;
    // The same for a paper and orientation (1 lying) not yet in the record.
    static int pageWidthOf(int paper, int orientation);
    static int pageHeightOf(int paper, int orientation);

    // Sizes, margins, rows per page and scale as the paging takes them.
    ReportPagingInput pagingInput() const;

    // The title a PDF of the table carries; not part of the template.
    QString documentTitle() const { return documentTitle_; }
    void setDocumentTitle(const QString& title) { documentTitle_ = title; }

    // The cell's format (a default style outside the table).
    const ReportCellStyle& style(int row, int column) const;

private:
    struct Row {
        int height = defaultRowHeight;
        std::vector<QString> texts;
        std::vector<std::uint32_t> styles;
    };

    bool cut(ReportRange& range) const;
    Row makeRow() const;
    std::uint32_t intern(const ReportCellStyle& style);
    template <typename Change> void restyle(const ReportRange& range, Change change);
    void changeBorders(const ReportRange& range, int mask, bool set);

    std::vector<Row> rows_;
    int columnCount_ = 0;
    std::vector<int> columnWidths_;
    std::vector<ReportCellStyle> styles_;
    QHash<ReportCellStyle, std::uint32_t> styleIds_;
    QList<ReportRange> merges_;
    int headingRows_ = 0;
    ReportPrintSettings printSettings_;
    QString documentTitle_;
};
