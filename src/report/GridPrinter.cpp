/*
 * Measures a table view once, cuts its rows into pages and paints a requested page through the
 * render callback. The constructor stores row tops in screen pixels, the scale to millimetres and
 * the first row of each page; paintPage turns a page number into a row range and a painter
 * transform from these. Rows resized after construction therefore keep their old breaks. preview
 * gives the window a copy of the printer and waits in a local event loop until that window is
 * destroyed.
 */
#include "report/GridPrinter.h"

#include "report/ReportPreviewWindow.h"

#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QTableView>
#include <algorithm>

QPageLayout GridPrinter::defaultLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

GridPrinter::GridPrinter(const QTableView& grid, Render render, const QString& title,
                         const QPageLayout& layout)
    : title_(title), layout_(layout), render_(std::move(render)) {
    const int screenDpi = grid.logicalDpiX() > 0 ? grid.logicalDpiX() : 96;
    const QAbstractItemModel* model = grid.model();
    const int rows = model ? model->rowCount() : 0;
    const int columns = model ? model->columnCount() : 0;
    int width = 0;
    for (int column = 0; column < columns; ++column)
        width += grid.columnWidth(column);
    rowTops_.reserve(size_t(rows) + 1);
    rowTops_.push_back(0);
    for (int row = 0; row < rows; ++row)
        rowTops_.push_back(rowTops_.back() + grid.rowHeight(row));
    contentSize_ = QSize(width, rowTops_.back());

    // Screen pixels to millimetres, shrunk further when the grid is wider than the page.
    const QRectF paper = layout_.paintRect(QPageLayout::Millimeter);
    // At 96 dpi a pixel is 25.4 / 96 = 0.265 mm, so the 190 mm between the default margins hold
    // 718 pixels. A grid 1000 pixels wide exceeds that and gets 190 / 1000 = 0.19 mm per pixel,
    // which also lets more rows fit on a page.
    pixelsToMm_ = 25.4 / screenDpi;
    if (width * pixelsToMm_ > paper.width())
        pixelsToMm_ = paper.width() / width;
    const double pageHeight = paper.height() / pixelsToMm_;

    // Pages break between rows; a row taller than a page is cut. No rows: one empty page.
    int row = 0;
    do {
        pageRows_.push_back(row);
        const int pageTop = rowTops_[size_t(row)];
        int end = row;
        // With row tops 0, 40, 80, 130 and a page height of 100, the first page takes rows 0 and 1
        // and the next starts at row 2. The end == row case accepts an oversized first row;
        // without it the outer loop would not advance.
        while (end < rows && (rowTops_[size_t(end) + 1] - pageTop <= pageHeight || end == row))
            ++end;
        row = end;
    } while (row < rows);
}

int GridPrinter::endRow(int page) const {
    // The last page has no successor to end it, so it ends at the row count; rowTops_ holds one
    // entry more than there are rows.
    return page + 1 < pageCount() ? pageRows_[size_t(page) + 1] : int(rowTops_.size()) - 1;
}

void GridPrinter::paintPage(QPainter& painter, int page, const QRectF& target) const {
    if (page < 0 || page >= pageCount())
        return;
    const QRectF paper = layout_.fullRect(QPageLayout::Millimeter);
    const QRectF room = layout_.paintRect(QPageLayout::Millimeter);
    const int first = firstRow(page);
    const int end = endRow(page);
    painter.save();
    // The order matters: target units become millimetres of the whole sheet, the origin moves past
    // the margins, and then millimetres become screen pixels, the unit render draws in.
    painter.translate(target.topLeft());
    painter.scale(target.width() / paper.width(), target.height() / paper.height());
    painter.translate(room.topLeft());
    painter.scale(pixelsToMm_, pixelsToMm_);
    painter.setClipRect(QRectF(0, 0, contentSize_.width(), rowTops_[size_t(end)] - rowTops_[size_t(first)]),
                        Qt::IntersectClip);
    render_(painter, first, end);
    painter.restore();
}

void GridPrinter::preview(QWidget* parent, const QString& title) const {
    // Owned by the parent's window and by its own close, never by this frame: the
    // loop below returns when it has gone, or with the window that owns it.
    auto* window = new ReportPreviewWindow(std::make_shared<const GridPrinter>(*this),
                                           parent ? parent->window() : nullptr);
    window->setWindowTitle(title.isEmpty() ? QStringLiteral("打印预览") : title);
    window->setWindowModality(Qt::ApplicationModal);
    QPointer<ReportPreviewWindow> alive(window);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    // If the window is already gone, its destroyed signal has passed and nothing would end the
    // loop.
    if (alive)
        loop.exec();
}
