#include "report/GridPrinter.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>

#include <utility>

GridPrinter::GridPrinter(const QTableView& grid, Render render)
    : screenDpi_(grid.logicalDpiX() > 0 ? grid.logicalDpiX() : 96), render_(std::move(render)) {
    const QAbstractItemModel* model = grid.model();
    const int rows = model ? model->rowCount() : 0;
    const int columns = model ? model->columnCount() : 0;
    int width = 0;
    for (int column = 0; column < columns; ++column)
        width += grid.columnWidth(column);
    rowHeights_.reserve(rows);
    int height = 0;
    for (int row = 0; row < rows; ++row) {
        rowHeights_.append(grid.rowHeight(row));
        height += rowHeights_.back();
    }
    contentSize_ = QSize(width, height);
}

bool GridPrinter::printTo(QPrinter& printer) const {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize size = contentSize_;
    const int rowCount = int(rowHeights_.size());
    // Screen pixels to printer pixels, shrunk further when the grid is wider than the page.
    qreal scale = printer.resolution() / qreal(screenDpi_);
    if (size.width() * scale > page.width())
        scale = page.width() / qreal(size.width());
    const int pageHeight = int(page.height() / scale);

    // Pages break between rows; a row taller than a page is cut.
    int pageTop = 0;
    int row = 0;
    while (true) {
        int pageBottom = pageTop;
        while (row < rowCount &&
               (pageBottom + rowHeights_[row] <= pageTop + pageHeight || pageBottom == pageTop))
            pageBottom += rowHeights_[row++];
        painter.save();
        painter.scale(scale, scale);
        painter.setClipRect(QRect(0, 0, size.width(), pageBottom - pageTop));
        painter.translate(0, -pageTop);
        render_(painter);
        painter.restore();
        if (row >= rowCount)
            break;
        printer.newPage();
        pageTop = pageBottom;
    }
    return painter.end();
}

bool GridPrinter::saveAsPdf(const QString& path) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return printTo(printer);
}

int GridPrinter::preview(QWidget* parent, const QString& title) const {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title.isEmpty() ? QStringLiteral("打印预览") : title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter* target) { printTo(*target); });
    return preview.exec();
}
