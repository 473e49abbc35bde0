// Prints a grid of cells as it is shown on screen: pages break between rows, the
// grid shrinks to the page's width when it is wider. The view gives the row and
// column sizes once; the control draws the rows of one page at a time (render),
// so a page costs its own rows only and the preview draws only what it shows.
#pragma once

#include "report/PagedDocument.h"

#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QTableView;
class QWidget;

class GridPrinter : public PagedDocument {
public:
    // Draws rows [firstRow, endRow) in screen pixels, the top of firstRow at the
    // painter's origin; cells merged from rows above show their part.
    using Render = std::function<void(QPainter& painter, int firstRow, int endRow)>;

    // A4 portrait with 10 mm margins.
    static QPageLayout defaultLayout();

    // The sizes are read once, here; render must stay callable while printing.
    GridPrinter(const QTableView& grid, Render render, const QString& title = QString(),
                const QPageLayout& layout = defaultLayout());

    int pageCount() const override { return int(pageRows_.size()); }
    QPageLayout pageLayout() const override { return layout_; }
    void paintPage(QPainter& painter, int page, const QRectF& target) const override;
    QString title() const override { return title_; }
    // The first row of page and the row after its last.
    int firstRow(int page) const { return pageRows_[size_t(page)]; }
    int endRow(int page) const;

    PdfSaveResult saveAsPdf(const QString& path) const { return writePdf(path); }
    // Opens the print preview (modal, "打印预览" unless titled otherwise) under
    // parent's window, from which the user prints or saves a PDF; returns when it
    // has closed. The grid must outlive it, as render must.
    void preview(QWidget* parent, const QString& title = QString()) const;

private:
    QSize contentSize_;
    std::vector<int> rowTops_;  // top of each row in screen pixels, and the bottom of the last
    std::vector<int> pageRows_; // the first row of each page
    double pixelsToMm_ = 0;     // one screen pixel on paper, shrink included
    QString title_;
    QPageLayout layout_;
    Render render_;
};
