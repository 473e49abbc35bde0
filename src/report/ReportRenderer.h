// Paints the pages of a report table onto any QPainter (preview, printer, PDF
// writer). The table is paged once when the renderer is made; each page is then
// painted on its own, so a preview paints only the pages it shows.
//
// Borders are drawn as long lines per page, not a rectangle per cell, and each
// cell's text is laid out once and reused by every later paint.
#pragma once

#include "report/ReportPaging.h"
#include "report/ReportTable.h"

#include <QHash>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;

class ReportRenderer {
public:
    explicit ReportRenderer(std::shared_ptr<const ReportTable> table);
    ~ReportRenderer();

    int pageCount() const { return paging_.pageCount(); }
    const ReportPaging& paging() const { return paging_; }
    // Page size in tenths of a millimetre.
    int pageWidth() const { return input_.pageWidth; }
    int pageHeight() const { return input_.pageHeight; }
    QPageLayout pageLayout() const;

    // Paints page (0-based) into target, which is the whole page in the
    // painter's current coordinates. White paper is the caller's.
    void paintPage(QPainter& painter, int page, const QRectF& target) const;
    // Every page on a paged device (printer, PDF writer); false when painting
    // could not start.
    bool paintAll(QPagedPaintDevice& device) const;
    bool writePdf(const QString& path) const;

    // The page-number text of page (0-based).
    QString pageNumberText(int page) const;

private:
    struct FontEntry;
    struct Layout;
    const FontEntry& fontOf(const ReportCellStyle& style) const;
    const Layout& layoutOf(int row, int column, double width) const;
    void paintCells(QPainter& painter, const ReportPage& page) const;

    std::shared_ptr<const ReportTable> table_;
    ReportPagingInput input_;
    ReportPaging paging_;
    std::vector<double> columnX_; // left edge of each column from the table's left, 1-based
    std::vector<double> rowY_;    // top of each row from the table's top, 1-based
    mutable QHash<QString, std::shared_ptr<FontEntry>> fonts_;
    mutable std::vector<std::unique_ptr<Layout>> layouts_; // by cell, row by row
};
