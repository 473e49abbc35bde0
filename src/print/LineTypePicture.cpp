/*
 * Paints a miniature table that shows which lines a line type puts on a report. Shading goes down
 * first, then grey strokes, then the black lines, so that the frame stays visible on top.
 */
#include "print/internal/LineTypePicture.h"

#include <QPainter>

namespace {

constexpr int rows = 4;
constexpr int columns = 4;

} // namespace

QPixmap lineTypePicture(int lineType, const QSize& size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // A picture of 56 x 40 leaves a table of 49 x 33, so each of the four rows is 8.25 high; hence
    // the fractional coordinates.
    const QRect table(3, 3, size.width() - 7, size.height() - 7);
    const double rowHeight = table.height() / double(rows);
    const double columnWidth = table.width() / double(columns);

    // Heading row shaded, and a few strokes for text so the rows read as rows.
    painter.fillRect(QRectF(table.left(), table.top(), table.width(), rowHeight), QColor(222, 223, 206));
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const double y = table.top() + (row + 0.5) * rowHeight;
            const double x = table.left() + column * columnWidth;
            painter.drawLine(QPointF(x + 3, y), QPointF(x + columnWidth - 3, y));
        }
    }

    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(table);
    // Type 1 has both directions, 3 the horizontal and 4 the vertical lines. Type 2 gets the line
    // under the heading from the row == 1 test; another value leaves just the frame.
    const bool horizontal = lineType == 1 || lineType == 3;
    const bool vertical = lineType == 1 || lineType == 4;
    for (int row = 1; row < rows; ++row) {
        if (horizontal || (lineType == 2 && row == 1)) {
            const double y = table.top() + row * rowHeight;
            painter.drawLine(QPointF(table.left(), y), QPointF(table.right(), y));
        }
    }
    if (vertical) {
        for (int column = 1; column < columns; ++column) {
            const double x = table.left() + column * columnWidth;
            painter.drawLine(QPointF(x, table.top()), QPointF(x, table.bottom()));
        }
    }
    return picture;
}
