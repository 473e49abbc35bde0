#include "widgets/AdvancedGrid.h"

#include "widgets/internal/CutTextTip.h"
#include "widgets/internal/FocusFrame.h"
#include "widgets/internal/FramedSelectionDelegate.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVector>

namespace {

// Marks a background set by code, as opposed to the fixed colour the grid gives
// its fixed cells itself.
constexpr int OwnBackgroundRole = Qt::UserRole + 0x4147;

constexpr Qt::Alignment defaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Alignments are stored as plain ints: a QVariant of Qt::Alignment would need a
// registered meta type, which goes stale when a host unloads a library that
// registered it first.

Qt::Alignment withVerticalCentre(Qt::Alignment alignment) {
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    return alignment;
}

} // namespace

AdvancedGrid::AdvancedGrid(QWidget* parent) : AdvancedGrid(0, 0, parent) {}

AdvancedGrid::AdvancedGrid(int rows, int columns, QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setItemDelegate(new FramedSelectionDelegate(this));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // Tab leaves the grid for the window's next control; the arrows move between cells.
    setTabKeyNavigation(false);
    // Narrow number columns (22 pixels) show "10" cut at the edge rather than "…".
    setTextElideMode(Qt::ElideNone);
    setReadOnly(false);
    setGridBackground(gridBackground_);
    focusFrame_ = FocusFrame::follow(this);

    // Every cell owns an item, so flags, colours and covered texts never depend on
    // whether code has written the cell yet.
    connect(model(), &QAbstractItemModel::rowsInserted, this, &AdvancedGrid::completeCells);
    connect(model(), &QAbstractItemModel::columnsInserted, this, &AdvancedGrid::completeCells);
    followGridChanges();
    setRowCount(rows);
    setColumnCount(columns);
}

bool AdvancedGrid::inGrid(int row, int column) const {
    return row >= 0 && column >= 0 && row < rowCount() && column < columnCount();
}

bool AdvancedGrid::isChoosable(int row, int column) const {
    return inGrid(row, column) && !isFixedCell(row, column) && !isRowHidden(row) && !isColumnHidden(column);
}

// The first cell that shows a text, else the first that takes a choice at all.
QModelIndex AdvancedGrid::firstChoosableCell() const {
    for (int row = fixedRows_; row < rowCount(); ++row)
        for (int column = fixedColumns_; column < columnCount(); ++column)
            if (isChoosable(row, column) && !cellText(row, column).isEmpty())
                return model()->index(row, column);
    return choosableNear(model()->index(0, 0));
}

// The first cell that takes a choice from (row, column) on in the given steps.
QModelIndex AdvancedGrid::choosableFrom(int row, int column, int rowStep, int columnStep) const {
    for (; inGrid(row, column); row += rowStep, column += columnStep)
        if (isChoosable(row, column))
            return model()->index(row, column);
    return {};
}

// A cell the table's own keyboard move would reach, brought out of the fixed rows
// and columns (and past hidden ones) onto the nearest cell that takes a choice.
QModelIndex AdvancedGrid::choosableNear(const QModelIndex& wanted) const {
    if (!wanted.isValid())
        return {};
    int row = std::max(wanted.row(), fixedRows_);
    int column = std::max(wanted.column(), fixedColumns_);
    while (row < rowCount() && isRowHidden(row))
        ++row;
    while (column < columnCount() && isColumnHidden(column))
        ++column;
    return isChoosable(row, column) ? model()->index(row, column) : QModelIndex();
}

// Ranges may reach past the edge (callers paint "columns 0 to the column count"):
// they are cut at the grid's edge. False when nothing is left.
bool AdvancedGrid::clampRange(int& topRow, int& leftColumn, int& bottomRow, int& rightColumn) const {
    topRow = std::max(topRow, 0);
    leftColumn = std::max(leftColumn, 0);
    bottomRow = std::min(bottomRow, rowCount() - 1);
    rightColumn = std::min(rightColumn, columnCount() - 1);
    return topRow <= bottomRow && leftColumn <= rightColumn;
}

void AdvancedGrid::completeCells() {
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            cellAt(row, column);
}

// Items can also go away through QTableWidget itself (clearContents, takeItem):
// writing to such a cell brings a fresh one.
QTableWidgetItem* AdvancedGrid::cellAt(int row, int column) {
    if (QTableWidgetItem* cell = item(row, column))
        return cell;
    auto* cell = new QTableWidgetItem;
    cell->setData(Qt::TextAlignmentRole, int(defaultAlignment));
    setItem(row, column, cell);
    refreshCell(cell, row, column);
    return cell;
}

void AdvancedGrid::refreshCell(QTableWidgetItem* cell, int row, int column) const {
    const bool fixed = isFixedCell(row, column);
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (!fixed) {
        flags |= Qt::ItemIsSelectable;
        if (!readOnly_)
            flags |= Qt::ItemIsEditable;
    }
    cell->setFlags(flags);
    if (!cell->data(OwnBackgroundRole).toBool())
        cell->setData(Qt::BackgroundRole, fixed ? QVariant(QBrush(fixedBackground_)) : QVariant());
}

void AdvancedGrid::renewRows(int rows) {
    rows = std::max(rows, 0);
    // An open editor belongs to a cell that removal would take away: close it the
    // same way.
    if (state() == QAbstractItemView::EditingState) {
        setRowCount(0);
        setRowCount(rows);
        return;
    }
    clearCellSelection();
    clearSpans();
    if (rows < rowCount())
        setRowCount(rows);
    const int kept = rowCount();
    const int defaultHeight = verticalHeader()->defaultSectionSize();
    for (int row = 0; row < kept; ++row) {
        setRowHidden(row, false);
        setRowHeight(row, defaultHeight);
        for (int column = 0; column < columnCount(); ++column) {
            QTableWidgetItem* cell = cellAt(row, column);
            model()->clearItemData(indexFromItem(cell));
            cell->setData(Qt::TextAlignmentRole, int(defaultAlignment));
            refreshCell(cell, row, column);
        }
    }
    if (rows > kept)
        setRowCount(rows);
    syncFrozenViews();
}

void AdvancedGrid::refreshAllCells() {
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            refreshCell(cellAt(row, column), row, column);
}

QString AdvancedGrid::cellText(int row, int column) const {
    const QTableWidgetItem* cell = inGrid(row, column) ? item(row, column) : nullptr;
    return cell ? cell->text() : QString();
}

void AdvancedGrid::setCellText(int row, int column, const QString& text) {
    if (inGrid(row, column))
        cellAt(row, column)->setText(text);
}

void AdvancedGrid::clearTexts(int topRow, int leftColumn, int bottomRow, int rightColumn) {
    if (!clampRange(topRow, leftColumn, bottomRow, rightColumn))
        return;
    for (int row = topRow; row <= bottomRow; ++row)
        for (int column = leftColumn; column <= rightColumn; ++column)
            setCellText(row, column, QString());
}

void AdvancedGrid::clearAllTexts() {
    clearTexts(0, 0, rowCount() - 1, columnCount() - 1);
}

QColor AdvancedGrid::cellBackground(int row, int column) const {
    const QTableWidgetItem* cell = inGrid(row, column) ? item(row, column) : nullptr;
    if (cell && cell->data(OwnBackgroundRole).toBool())
        return cell->background().color();
    return isFixedCell(row, column) ? fixedBackground_ : gridBackground_;
}

void AdvancedGrid::setCellBackground(int row, int column, const QColor& colour) {
    setRangeBackground(row, column, row, column, colour);
}

void AdvancedGrid::setRangeBackground(int topRow, int leftColumn, int bottomRow, int rightColumn,
                                      const QColor& colour) {
    if (!clampRange(topRow, leftColumn, bottomRow, rightColumn))
        return;
    for (int row = topRow; row <= bottomRow; ++row) {
        for (int column = leftColumn; column <= rightColumn; ++column) {
            QTableWidgetItem* cell = cellAt(row, column);
            cell->setData(OwnBackgroundRole, true);
            cell->setBackground(colour);
        }
    }
}

void AdvancedGrid::setGridBackground(const QColor& colour) {
    gridBackground_ = colour;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    setPalette(colours);
    viewport()->update();
}

void AdvancedGrid::setFixedBackground(const QColor& colour) {
    fixedBackground_ = colour;
    refreshAllCells();
}

Qt::Alignment AdvancedGrid::cellAlignment(int row, int column) const {
    const QTableWidgetItem* cell = inGrid(row, column) ? item(row, column) : nullptr;
    return cell ? Qt::Alignment(cell->data(Qt::TextAlignmentRole).toInt()) : defaultAlignment;
}

void AdvancedGrid::setRangeAlignment(int topRow, int leftColumn, int bottomRow, int rightColumn,
                                     Qt::Alignment alignment) {
    if (!clampRange(topRow, leftColumn, bottomRow, rightColumn))
        return;
    const Qt::Alignment full = withVerticalCentre(alignment);
    for (int row = topRow; row <= bottomRow; ++row)
        for (int column = leftColumn; column <= rightColumn; ++column)
            cellAt(row, column)->setData(Qt::TextAlignmentRole, int(full));
}

void AdvancedGrid::mergeCells(int topRow, int leftColumn, int bottomRow, int rightColumn) {
    if (!clampRange(topRow, leftColumn, bottomRow, rightColumn))
        return;
    setSpan(topRow, leftColumn, bottomRow - topRow + 1, rightColumn - leftColumn + 1);
    syncFrozenViews();
}

void AdvancedGrid::unmergeCell(int row, int column) {
    if (inGrid(row, column) && (rowSpan(row, column) > 1 || columnSpan(row, column) > 1)) {
        setSpan(row, column, 1, 1);
        syncFrozenViews();
    }
}

void AdvancedGrid::setFixedRowCount(int count) {
    fixedRows_ = std::max(count, 0);
    refreshAllCells();
    syncFrozenViews();
}

void AdvancedGrid::setFixedColumnCount(int count) {
    fixedColumns_ = std::max(count, 0);
    refreshAllCells();
    syncFrozenViews();
}

bool AdvancedGrid::isFixedCell(int row, int column) const {
    return row < fixedRows_ || column < fixedColumns_;
}

bool AdvancedGrid::selectCell(int row, int column) {
    if (!inGrid(row, column) || isFixedCell(row, column))
        return false;
    const bool wasUserInput = userInput_;
    userInput_ = false;
    setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect);
    userInput_ = wasUserInput;
    emit cellChosen(row, column);
    return true;
}

void AdvancedGrid::clearCellSelection() {
    const bool wasUserInput = userInput_;
    userInput_ = false;
    clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    userInput_ = wasUserInput;
}

int AdvancedGrid::selectedRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

int AdvancedGrid::selectedColumn() const {
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? current.column() : -1;
}

void AdvancedGrid::setReadOnly(bool on) {
    readOnly_ = on;
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    refreshAllCells();
}

void AdvancedGrid::setPaintingSuspended(bool on) {
    paintingSuspended_ = on;
    setUpdatesEnabled(!on);
    if (on)
        return;
    // The merges, rows and sizes changed meanwhile reach the fixed views once.
    if (frozenStale_)
        syncFrozenViews();
    viewport()->update();
}

void AdvancedGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    // Moves made by the model (rows removed, a rebuild) raise nothing; code raises
    // its own through selectCell.
    if (userInput_ && current.isValid() && !isFixedCell(current.row(), current.column()))
        emit cellChosen(current.row(), current.column());
}

QModelIndex AdvancedGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    // The table's own moves (rows removed, say) keep refusing the fixed cells.
    if (!keyboardMove_) {
        const QModelIndex next = QTableWidget::moveCursor(cursorAction, modifiers);
        return next.isValid() && isFixedCell(next.row(), next.column()) ? current : next;
    }
    if ((cursorAction == MoveHome || cursorAction == MoveEnd) && current.isValid()) {
        // Home and End go to the row's first and last cell that takes a choice;
        // where the row has no other (one column of entries) or with Ctrl, to the
        // column's first and last, as in a list.
        const bool home = cursorAction == MoveHome;
        const QModelIndex inRow = home ? choosableFrom(current.row(), fixedColumns_, 0, 1)
                                       : choosableFrom(current.row(), columnCount() - 1, 0, -1);
        if (!(modifiers & Qt::ControlModifier) && inRow.isValid() && inRow != current)
            return inRow;
        const QModelIndex inColumn = home ? choosableFrom(fixedRows_, current.column(), 1, 0)
                                          : choosableFrom(rowCount() - 1, current.column(), -1, 0);
        return inColumn.isValid() ? inColumn : current;
    }
    const QModelIndex next = choosableNear(QTableWidget::moveCursor(cursorAction, modifiers));
    return next.isValid() ? next : current;
}

void AdvancedGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex target = shownIndexAt(event->position().toPoint());
    // Fixed cells and the empty area keep the selection where it is.
    if (!target.isValid() || isFixedCell(target.row(), target.column())) {
        event->accept();
        return;
    }
    // The table moves the current cell before it selects it: the choice is raised
    // once the press is done, so a handler reading the selection finds the new cell.
    const QModelIndex before = currentIndex();
    QTableWidget::mousePressEvent(event);
    const QModelIndex chosen = currentIndex();
    if (selectedRow() < 0 || isFixedCell(chosen.row(), chosen.column()))
        return;
    // A click on the cell already chosen is a choice too.
    if (chosen != before || (event->button() == Qt::LeftButton && chosen == target))
        emit cellChosen(chosen.row(), chosen.column());
}

// A fixed cell takes no press, so the table's own double-click (which wants the press
// on the same cell) never sees it: the grid reports it itself, for the cell shown.
void AdvancedGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex target = shownIndexAt(event->position().toPoint());
    if (target.isValid() && isFixedCell(target.row(), target.column())) {
        if (event->button() == Qt::LeftButton)
            emit cellDoubleClicked(target.row(), target.column());
        event->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}

// One cell is chosen by a click; dragging with the button held would move the
// current cell behind the grid's back (into fixed cells too), so it does nothing.
void AdvancedGrid::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void AdvancedGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const bool plainKey = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plainKey && state() != EditingState && current.isValid() &&
        isChoosable(current.row(), current.column())) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Opens the cell as a double-click does, on the cell the user sees chosen.
            if (selectedRow() < 0)
                selectCell(current.row(), current.column());
            emit cellDoubleClicked(current.row(), current.column());
            event->accept();
            return;
        case Qt::Key_Space:
            // A cell that can be edited takes the space as its first character.
            if (readOnly_) {
                selectCell(current.row(), current.column());
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
    }
    userInput_ = true;
    keyboardMove_ = true;
    QTableWidget::keyPressEvent(event);
    keyboardMove_ = false;
    userInput_ = false;
}

// Reached by the keyboard with nothing chosen, the grid chooses a cell, so the
// commands that work on the chosen cell work from the keyboard too.
void AdvancedGrid::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    const bool byKeyboard =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    keyboardMove_ = byKeyboard;
    QTableWidget::focusInEvent(event);
    keyboardMove_ = false;
    if (!byKeyboard || selectedRow() >= 0)
        return;
    const QModelIndex first = firstChoosableCell();
    if (first.isValid())
        selectCell(first.row(), first.column());
}

// The frozen views follow the grid's sizes and rows. A grid without fixed rows or
// columns never needs one, and every view of the model slows each of its changes:
// views are made when a part is first shown (frozenView).
void AdvancedGrid::followGridChanges() {
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        for (QTableView* view : frozen_)
            if (view)
                view->setColumnWidth(column, width);
        placeFrozenViews();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int height) {
        for (QTableView* view : frozen_)
            if (view)
                view->setRowHeight(row, height);
        placeFrozenViews();
    });
    followModelChanges();
}

// The sync must run after every frozen view has taken the change itself, or a view
// would add its new rows with its own default height after the sync: it is
// connected again after each view joins the model.
void AdvancedGrid::followModelChanges() {
    for (auto change : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                        &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved}) {
        disconnect(model(), change, this, &AdvancedGrid::syncFrozenViews);
        connect(model(), change, this, &AdvancedGrid::syncFrozenViews);
    }
}

QTableView* AdvancedGrid::frozenView(int part) {
    if (QTableView* view = frozen_[part])
        return view;
    auto* view = new QTableView(this);
    view->setModel(model());
    view->setFocusPolicy(Qt::NoFocus);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setFrameShape(QFrame::NoFrame);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setMinimumSectionSize(0);
    view->verticalHeader()->setMinimumSectionSize(0);
    view->hide();
    // The fixed columns scroll with the rows, the fixed rows with the columns.
    if (part == FrozenColumns)
        connect(verticalScrollBar(), &QScrollBar::valueChanged, view->verticalScrollBar(),
                &QScrollBar::setValue);
    if (part == FrozenRows)
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, view->horizontalScrollBar(),
                &QScrollBar::setValue);
    frozen_[part] = view;
    followModelChanges();
    return view;
}

// Each frozen view shows only its rows and columns, with the sizes and merges of
// the grid itself.
void AdvancedGrid::syncFrozenViews() {
    // Each sync walks every row: once per merge of a fill would make the fill
    // quadratic. While painting is suspended the changes are synced as one batch.
    if (paintingSuspended_) {
        frozenStale_ = true;
        return;
    }
    frozenStale_ = false;
    const bool shown[FrozenPartCount] = {fixedColumns_ > 0, fixedRows_ > 0,
                                         fixedColumns_ > 0 && fixedRows_ > 0};
    for (int part = 0; part < FrozenPartCount; ++part) {
        if (!shown[part]) {
            if (frozen_[part])
                frozen_[part]->hide();
            continue;
        }
        QTableView* view = frozenView(part);
        const bool allRows = part == FrozenColumns;
        const bool allColumns = part == FrozenRows;
        const int rows = allRows ? rowCount() : std::min(fixedRows_, rowCount());
        const int columns = allColumns ? columnCount() : std::min(fixedColumns_, columnCount());
        for (int row = 0; row < rowCount(); ++row) {
            view->setRowHidden(row, row >= rows);
            view->setRowHeight(row, rowHeight(row));
        }
        for (int column = 0; column < columnCount(); ++column) {
            view->setColumnHidden(column, column >= columns);
            view->setColumnWidth(column, columnWidth(column));
        }
        // Row-major order meets the top-left cell of a merge first; any merge that
        // reaches into the view's area starts inside it.
        view->clearSpans();
        QVector<bool> covered(qsizetype(rows) * columns, false);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (covered[row * columns + column])
                    continue;
                const int height = rowSpan(row, column);
                const int width = columnSpan(row, column);
                if (height == 1 && width == 1)
                    continue;
                view->setSpan(row, column, height, width);
                for (int r = row; r < std::min(row + height, rows); ++r)
                    for (int c = column; c < std::min(column + width, columns); ++c)
                        covered[r * columns + c] = true;
            }
        }
        view->show();
        view->raise();
    }
    if (focusFrame_)
        focusFrame_->raiseAboveView();
    placeFrozenViews();
}

void AdvancedGrid::placeFrozenViews() {
    if (!frozen_[FrozenColumns] && !frozen_[FrozenRows] && !frozen_[FrozenCorner])
        return;
    int width = 0;
    for (int column = 0; column < std::min(fixedColumns_, columnCount()); ++column)
        width += columnWidth(column);
    int height = 0;
    for (int row = 0; row < std::min(fixedRows_, rowCount()); ++row)
        height += rowHeight(row);
    const QRect area = viewport()->geometry();
    width = std::min(width, area.width());
    height = std::min(height, area.height());
    if (QTableView* columns = frozen_[FrozenColumns]) {
        columns->setGeometry(area.x(), area.y(), width, area.height());
        columns->verticalScrollBar()->setValue(verticalScrollBar()->value());
    }
    if (QTableView* rows = frozen_[FrozenRows]) {
        rows->setGeometry(area.x(), area.y(), area.width(), height);
        rows->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    }
    if (QTableView* corner = frozen_[FrozenCorner])
        corner->setGeometry(area.x(), area.y(), width, height);
}

void AdvancedGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    placeFrozenViews();
}

// The cell the user sees at a point of the viewport: a fixed one when a frozen view
// lies there, whatever has scrolled beneath it.
QModelIndex AdvancedGrid::shownIndexAt(const QPoint& viewportPos) const {
    const QPoint inGridCoordinates = viewportPos + viewport()->pos();
    for (int part : {FrozenCorner, FrozenRows, FrozenColumns}) {
        const QTableView* view = frozen_[part];
        if (view && view->isVisibleTo(this) && view->geometry().contains(inGridCoordinates))
            return view->indexAt(viewportPos);
    }
    return indexAt(viewportPos);
}

int AdvancedGrid::rowRoom() const {
    return maximumViewportSize().height();
}

int AdvancedGrid::columnRoom() const {
    const int inside = maximumViewportSize().width();
    const bool rowsScroll =
        contentSize().height() > rowRoom() && verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    return rowsScroll ? inside - verticalScrollBar()->sizeHint().width() : inside;
}

QSize AdvancedGrid::contentSize() const {
    int width = 0;
    int height = 0;
    for (int column = 0; column < columnCount(); ++column)
        width += columnWidth(column);
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    return {width, height};
}

void AdvancedGrid::renderGrid(QPainter& painter, int targetWidth) const {
    const QSize size = contentSize();
    if (size.isEmpty())
        return;
    painter.save();
    if (targetWidth > 0 && size.width() > targetWidth) {
        const qreal scale = qreal(targetWidth) / size.width();
        painter.scale(scale, scale);
    }
    renderRows(painter, 0, rowCount());
    painter.restore();
}

void AdvancedGrid::renderRows(QPainter& painter, int firstRow, int endRow) const {
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, rowCount());
    const int columns = columnCount();
    if (firstRow >= endRow || columns == 0)
        return;
    painter.save();
    // Tops from firstRow down, and the left edges; a merge from above reaches back.
    QVector<int> top(endRow - firstRow + 1, 0);
    for (int row = firstRow; row < endRow; ++row)
        top[row - firstRow + 1] = top[row - firstRow] + rowHeight(row);
    QVector<int> left(columns + 1, 0);
    for (int column = 0; column < columns; ++column)
        left[column + 1] = left[column] + columnWidth(column);
    // The top of any row, also of one above or below those drawn (a merge's edge).
    const auto rowTop = [&](int row) {
        if (row >= firstRow && row <= endRow)
            return top[row - firstRow];
        int y = row < firstRow ? 0 : top[endRow - firstRow];
        for (int r = row; r < firstRow; ++r)
            y -= rowHeight(r);
        for (int r = endRow; r < row; ++r)
            y += rowHeight(r);
        return y;
    };

    // A pixel font scales with the painter, whatever the device's resolution.
    QFont pixelFont = font();
    pixelFont.setPixelSize(QFontInfo(font()).pixelSize());
    painter.setFont(pixelFont);
    const QColor lineColour = palette().color(QPalette::Mid);
    const QColor textColour = palette().color(QPalette::Text);

    // Row-major order meets the top-left cell of a merge before any other cell
    // of it in the rows drawn, unless it starts above them: then its top-left
    // is found from the first row.
    QVector<bool> covered(qsizetype(endRow - firstRow) * columns, false);
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (covered[(row - firstRow) * columns + column])
                continue;
            int ownerRow = row;
            int ownerColumn = column;
            if (row == firstRow && (rowSpan(row, column) > 1 || columnSpan(row, column) > 1)) {
                const QRect span = visualRect(model()->index(row, column));
                const int spanRow = rowAt(span.top());
                const int spanColumn = columnAt(span.left());
                ownerRow = spanRow >= 0 && spanRow <= row ? spanRow : row;
                ownerColumn = spanColumn >= 0 && spanColumn <= column ? spanColumn : column;
            }
            const int bottom = std::min(ownerRow + rowSpan(ownerRow, ownerColumn), rowCount());
            const int right = std::min(ownerColumn + columnSpan(ownerRow, ownerColumn), columns);
            for (int r = row; r < std::min(bottom, endRow); ++r)
                for (int c = column; c < right; ++c)
                    covered[(r - firstRow) * columns + c] = true;
            const int cellTop = rowTop(ownerRow);
            const QRect cell(left[ownerColumn], cellTop, left[right] - left[ownerColumn],
                             rowTop(bottom) - cellTop);
            if (cell.isEmpty())
                continue;
            painter.fillRect(cell, cellBackground(ownerRow, ownerColumn));
            painter.setPen(lineColour);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            const QTableWidgetItem* content = item(ownerRow, ownerColumn);
            if (content && !content->text().isEmpty()) {
                const QBrush foreground = content->foreground();
                painter.setPen(foreground.style() == Qt::NoBrush ? textColour : foreground.color());
                painter.drawText(cell.adjusted(3, 1, -3, -1),
                                 int(cellAlignment(ownerRow, ownerColumn)) | Qt::TextSingleLine,
                                 content->text());
            }
        }
    }
    painter.restore();
}

bool AdvancedGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && CutTextTip::answer(this, static_cast<QHelpEvent*>(event)))
        return true;
    return QTableWidget::viewportEvent(event);
}
