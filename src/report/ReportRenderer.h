// Paints the pages of a report table onto any QPainter (preview, printer, PDF
// writer). The table is paged once when the renderer is made; each page is then
// painted on its own, so a preview paints only the pages it shows.
//
// Borders are drawn as long lines per page, not a rectangle per cell, and each
// cell's text is laid out once and reused by every later paint.
#pragma once

#include "report/PagedDocument.h"
#include "report/ReportPaging.h"
#include "report/ReportTable.h"

#include <QHash>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;

class ReportRenderer : public PagedDocument {
public:
    explicit ReportRenderer(std::shared_ptr<const ReportTable> table);
    ~ReportRenderer() override;

    int pageCount() const override { return paging_.pageCount(); }
    const ReportPaging& paging() const { return paging_; }
    // Page size in tenths of a millimetre.
    int pageWidth() const { return input_.pageWidth; }
    int pageHeight() const { return input_.pageHeight; }
    QPageLayout pageLayout() const override;

    void paintPage(QPainter& painter, int page, const QRectF& target) const override;
    // The table's document title.
    QString title() const override;

    // The page-number text of page (0-based).
    QString pageNumberText(int page) const;

private:
    struct FontEntry;
    struct Layout;
    const FontEntry& fontOf(const ReportCellStyle& style) const;
    const Layout& layoutOf(int row, int column, double width) const;
    struct PageGrid;
    // A page's cells in three passes: backgrounds, lines, texts.
    void paintCells(QPainter& painter, const ReportPage& page) const;
    void paintBackgrounds(QPainter& painter, const PageGrid& grid) const;
    void paintLines(QPainter& painter, const PageGrid& grid) const;
    void paintTexts(QPainter& painter, const PageGrid& grid) const;
    // Where a laid-out text starts in its cell: its left end on the baseline.
    static QPointF textOrigin(const QRectF& rect, const Layout& layout, Qt::Alignment alignment);

    std::shared_ptr<const ReportTable> table_;
    ReportPagingInput input_;
    ReportPaging paging_;
    std::vector<double> columnX_; // left edge of each column from the table's left, 1-based
    std::vector<double> rowY_;    // top of each row from the table's top, 1-based
    mutable QHash<QString, std::shared_ptr<FontEntry>> fonts_;
    mutable std::vector<std::unique_ptr<Layout>> layouts_; // by cell, row by row
};
