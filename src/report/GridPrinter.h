// Prints a grid of cells as it is shown on screen: pages break between rows, the
// grid shrinks to the page's width when it is wider. The view gives the row and
// column sizes; the control draws its cells itself (render).
#pragma once

#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

class QPainter;
class QPrinter;
class QTableView;
class QWidget;

class GridPrinter {
public:
    // Draws the whole grid at the painter's origin in screen pixels.
    using Render = std::function<void(QPainter&)>;

    // The sizes are read once, here; render must stay callable while printing.
    GridPrinter(const QTableView& grid, Render render);

    // Pages the grid onto the printer; false when painting could not start.
    bool printTo(QPrinter& printer) const;
    bool saveAsPdf(const QString& path) const;
    // Opens the print preview (modal, "打印预览" unless titled otherwise), from
    // which the user prints or saves a PDF. Answers the dialog's result.
    int preview(QWidget* parent, const QString& title = QString()) const;

private:
    QSize contentSize_;
    QVector<int> rowHeights_;
    int screenDpi_;
    Render render_;
};
