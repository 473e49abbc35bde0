// A grid of text cells with per-cell colours and alignment, merged ranges, pixel
// row heights and column widths, leading fixed rows and columns that take no
// selection, and a drawing of itself as shown for printing.
//
// cellChosen is raised by every selectCell that is not refused (also when the
// selection does not move) and by the user's clicks and keyboard moves. Texts of
// cells covered by a merge stay readable and writable by code.
//
// From the keyboard: a grid reached by Tab without a chosen cell chooses its first
// cell with a text (else its first selectable cell); the arrows, Home/End and
// PageUp/PageDown move the choice within the cells that take one; Space chooses the
// current cell again and Enter on it is a double-click. The grid is framed while
// it has focus.
#pragma once

#include <QColor>
#include <QTableWidget>

class FocusFrame;
class QPainter;
class QTableView;

class AdvancedGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit AdvancedGrid(QWidget* parent = nullptr);
    AdvancedGrid(int rows, int columns, QWidget* parent = nullptr);

    // Row/column count: QTableWidget::setRowCount, rowCount, setColumnCount, columnCount.
    // Pixel sizes: QTableView::setRowHeight, rowHeight, setColumnWidth, columnWidth.

    // Leaves the grid as setRowCount(0) followed by setRowCount(rows) would: every
    // cell fresh (no text, the default alignment, no colour of its own), no merge,
    // no selection, rows of the default height, the scroll position kept where the
    // rows allow it. The rows that stay keep their items instead of having them
    // deleted and made again.
    void renewRows(int rows);

    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    // Empties the texts of the range (inclusive); colours and merges stay.
    void clearTexts(int topRow, int leftColumn, int bottomRow, int rightColumn);
    void clearAllTexts();

    // A cell without a colour of its own answers the grid's background colour
    // (fixed cells: the fixed colour).
    QColor cellBackground(int row, int column) const;
    void setCellBackground(int row, int column, const QColor& colour);
    void setRangeBackground(int topRow, int leftColumn, int bottomRow, int rightColumn, const QColor& colour);
    QColor gridBackground() const { return gridBackground_; }
    void setGridBackground(const QColor& colour);
    void setFixedBackground(const QColor& colour);

    Qt::Alignment cellAlignment(int row, int column) const;
    void setRangeAlignment(int topRow, int leftColumn, int bottomRow, int rightColumn,
                           Qt::Alignment alignment);

    // Merges the inclusive range into one shown cell; the top-left text is shown.
    void mergeCells(int topRow, int leftColumn, int bottomRow, int rightColumn);
    void unmergeCell(int row, int column);

    // The leading rows / columns are fixed: they take no selection.
    void setFixedRowCount(int count);
    void setFixedColumnCount(int count);
    bool isFixedCell(int row, int column) const;

    // Selects one cell and raises cellChosen, also when it was selected already.
    // Refused without a signal (selection unchanged) for a fixed cell or a cell
    // outside the grid; answers whether it was done.
    bool selectCell(int row, int column);
    void clearCellSelection();
    int selectedRow() const;    // -1 when none
    int selectedColumn() const; // -1 when none

    // The extra yes/no attribute over all cells: no cell can be edited by the user.
    // Off by default; then a key press edits, a double-click never does (it belongs
    // to the cellDoubleClicked signal).
    void setReadOnly(bool on);

    // Stops and resumes repainting (batch updates): span, row and size changes made
    // meanwhile reach the fixed rows and columns at once when painting resumes.
    void setPaintingSuspended(bool on);
    bool isPaintingSuspended() const { return paintingSuspended_; }

    // Draws the grid as shown (texts, colours, alignment, merges, grid lines) at
    // the painter's origin, scaled to fit the given width when it is wider.
    void renderGrid(QPainter& painter, int targetWidth = 0) const;
    // Draws rows [firstRow, endRow) only, the top of firstRow at the painter's
    // origin: a page of a print costs its own rows. A merge that starts above
    // or ends below shows the part that falls in these rows.
    void renderRows(QPainter& painter, int firstRow, int endRow) const;
    // Total pixel size of all rows and columns.
    QSize contentSize() const;
    // What sizes computed from the grid's size should fit into: the room inside
    // the frame, and for the columns less the vertical scroll bar when the rows
    // are taller than their room. Columns that fit it need no horizontal bar.
    int rowRoom() const;
    int columnRoom() const;

signals:
    void cellChosen(int row, int column);
    // cellDoubleClicked(int row, int column) comes from QTableWidget.

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void updateGeometries() override;
    // A text cut in its cell shows whole as a tooltip.
    bool viewportEvent(QEvent* event) override;

private:
    bool inGrid(int row, int column) const;
    bool isChoosable(int row, int column) const;
    QModelIndex firstChoosableCell() const;
    QModelIndex choosableNear(const QModelIndex& wanted) const;
    QModelIndex choosableFrom(int row, int column, int rowStep, int columnStep) const;
    bool clampRange(int& topRow, int& leftColumn, int& bottomRow, int& rightColumn) const;
    void completeCells();
    QTableWidgetItem* cellAt(int row, int column);
    void refreshCell(QTableWidgetItem* item, int row, int column) const;
    void refreshAllCells();

    // Fixed rows and columns stay in place while the rest scrolls: views of their own
    // over the same cells lie above the scrolled area and let the mouse through.
    enum FrozenPart { FrozenColumns, FrozenRows, FrozenCorner, FrozenPartCount };
    void followGridChanges();
    QTableView* frozenView(int part);
    void followModelChanges();
    void syncFrozenViews();
    void placeFrozenViews();
    QModelIndex shownIndexAt(const QPoint& viewportPos) const;
    QTableView* frozen_[FrozenPartCount] = {};
    FocusFrame* focusFrame_ = nullptr;

    QColor gridBackground_{Qt::white};
    QColor fixedBackground_{QColor(236, 233, 216)};
    int fixedRows_ = 0;
    int fixedColumns_ = 0;
    bool readOnly_ = false;
    bool paintingSuspended_ = false;
    bool frozenStale_ = false; // changes the fixed views have not seen yet
    bool userInput_ = false;
    bool keyboardMove_ = false; // a move the keyboard asked for, onto choosable cells only
};
