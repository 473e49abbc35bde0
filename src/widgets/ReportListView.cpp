/*
 * Runs a flat QTreeWidget as a table whose rows are addressed by top-level index. The header item
 * holds the reference alignment of a column: setColumnAlignment() writes it there and to the rows
 * already present, and the rowsInserted handler copies it to rows that arrive later, whether
 * through addItem() or directly. Check boxes follow the same pattern from the checkBoxes_ flag. A
 * double-click and a plain Enter both end in itemDoubleClickedAt() with the row's index.
 */
#include "widgets/ReportListView.h"

#include "widgets/internal/CutTextTip.h"
#include "widgets/internal/FocusFrame.h"

#include <QFocusEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>

namespace {

Qt::Alignment alignmentOfCode(int code) {
    switch (code) {
    case ReportListView::AlignRightCode:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ReportListView::AlignCentreCode:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    // An unknown code falls back to left instead of failing.
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Looks at the horizontal flags only, so the vertical centring added by alignmentOfCode() does not
// matter; whatever is neither right nor centred reads as left.
int codeOfAlignment(Qt::Alignment alignment) {
    if (alignment & Qt::AlignRight)
        return ReportListView::AlignRightCode;
    if (alignment & Qt::AlignHCenter)
        return ReportListView::AlignCentreCode;
    return ReportListView::AlignLeftCode;
}

} // namespace

ReportListView::ReportListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnCount(0);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FocusFrame::follow(this);

    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        const int index = indexOfTopLevelItem(item);
        // The index is -1 for an item nested under another one, which has no row number to report.
        if (index >= 0)
            emit itemDoubleClickedAt(index);
    });
    // Items may come straight through QTreeWidget (the host fills the list that way):
    // they get the check boxes and column alignments all the same.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& under, int first, int last) {
                // A valid parent means child rows, whose numbers would be mistaken for top-level
                // indexes.
                if (!under.isValid())
                    applyToNewItems(first, last);
            });
}

void ReportListView::setColumns(const QStringList& titles, const QList<int>& widths) {
    setColumnCount(static_cast<int>(titles.size()));
    setHeaderLabels(titles);
    // Stops at the shorter list: three titles with two widths leave the third column's width
    // alone.
    for (int column = 0; column < titles.size() && column < widths.size(); ++column)
        setColumnWidth(column, widths[column]);
}

int ReportListView::addColumn(const QString& title, int width, int alignmentCode) {
    // The old count is the new column's index: with three columns present, the new one is 3 and
    // the count becomes 4.
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, title);
    setColumnWidth(column, width);
    setColumnAlignment(column, alignmentCode);
    return column;
}

QString ReportListView::columnTitle(int column) const {
    return column >= 0 && column < columnCount() ? headerItem()->text(column) : QString();
}

int ReportListView::columnAlignment(int column) const {
    if (column < 0 || column >= columnCount())
        return -1;
    const QVariant stored = headerItem()->data(column, Qt::TextAlignmentRole);
    // A column made by setColumns() may have no stored alignment; it counts as left, matching the
    // header's default.
    return stored.isValid() ? codeOfAlignment(Qt::Alignment(stored.toInt())) : AlignLeftCode;
}

void ReportListView::setColumnAlignment(int column, int alignmentCode) {
    if (column < 0 || column >= columnCount())
        return;
    const Qt::Alignment alignment = alignmentOfCode(alignmentCode);
    // Plain ints, as the grid stores them: no meta type to go stale on unload.
    headerItem()->setData(column, Qt::TextAlignmentRole, int(alignment));
    // Each row carries its own copy of the alignment, so rows already present must be rewritten;
    // applyToNewItems() sees only inserted ones.
    for (int index = 0; index < topLevelItemCount(); ++index)
        topLevelItem(index)->setData(column, Qt::TextAlignmentRole, int(alignment));
}

// A font given in pixels has no point size of its own: the size it is drawn at counts.
int ReportListView::fontPointSize() const {
    const int points = font().pointSize();
    // pointSize() is -1 for a font set in pixels.
    return points > 0 ? points : QFontInfo(font()).pointSize();
}

void ReportListView::setFontPointSize(int points) {
    if (points <= 0)
        return;
    QFont changed = font();
    changed.setPointSize(points);
    setFont(changed);
}

int ReportListView::addItem(const QStringList& texts, int value) {
    auto* item = new QTreeWidgetItem(texts);
    // Stored before the insertion, so a listener told of the new row can already read its value.
    item->setData(0, Qt::UserRole, value);
    addTopLevelItem(item);
    // Asked from the tree, not taken as the last row, because a sorted list may place the item
    // elsewhere. By now the rowsInserted handler has given it alignments and a check box.
    return indexOfTopLevelItem(item);
}

QString ReportListView::itemText(int index, int column) const {
    const QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->text(column) : QString();
}

void ReportListView::setItemText(int index, int column, const QString& text) {
    if (QTreeWidgetItem* item = topLevelItem(index))
        item->setText(column, text);
}

int ReportListView::itemValue(int index) const {
    const QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void ReportListView::setItemValue(int index, int value) {
    if (QTreeWidgetItem* item = topLevelItem(index))
        item->setData(0, Qt::UserRole, value);
}

void ReportListView::removeItemAt(int index) {
    // Taking the item passes its ownership to the caller, hence the delete; an index out of range
    // yields null, which delete ignores.
    delete takeTopLevelItem(index);
}

int ReportListView::selectedIndex() const {
    const QList<QTreeWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : indexOfTopLevelItem(chosen.first());
}

void ReportListView::setSelectedIndex(int index) {
    QTreeWidgetItem* item = topLevelItem(index);
    // An index out of range, such as -1, is the way to select nothing.
    if (!item) {
        clearSelection();
        return;
    }
    setCurrentItem(item);
    item->setSelected(true);
}

void ReportListView::setCheckBoxes(bool on) {
    checkBoxes_ = on;
    for (int index = 0; index < topLevelItemCount(); ++index) {
        QTreeWidgetItem* item = topLevelItem(index);
        if (on) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Only items without a state get one, so switching the boxes on twice keeps the ticks.
            if (!item->data(0, Qt::CheckStateRole).isValid())
                item->setCheckState(0, Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // The box is drawn as long as the item has a check state, whatever its flags, so the
            // state itself must go. The ticks are lost with it: switching the boxes on again
            // starts unchecked.
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

bool ReportListView::isItemChecked(int index) const {
    const QTreeWidgetItem* item = topLevelItem(index);
    return checkBoxes_ && item && item->checkState(0) == Qt::Checked;
}

void ReportListView::setItemChecked(int index, bool checked) {
    QTreeWidgetItem* item = topLevelItem(index);
    if (checkBoxes_ && item)
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void ReportListView::applyToNewItems(int first, int last) {
    for (int index = first; index <= last; ++index) {
        QTreeWidgetItem* item = topLevelItem(index);
        if (!item)
            continue;
        for (int column = 0; column < columnCount(); ++column) {
            const QVariant stored = headerItem()->data(column, Qt::TextAlignmentRole);
            // An alignment the item brought along wins over the column's.
            if (stored.isValid() && !item->data(column, Qt::TextAlignmentRole).isValid())
                item->setData(column, Qt::TextAlignmentRole, stored.toInt());
        }
        // An item that arrives with its own check state keeps it, ticked or not.
        if (checkBoxes_ && !item->data(0, Qt::CheckStateRole).isValid()) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        }
    }
}

bool ReportListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && CutTextTip::answer(this, static_cast<QHelpEvent*>(event)))
        return true;
    return QTreeWidget::viewportEvent(event);
}

void ReportListView::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    const bool byKeyboard =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    // Focus gained by mouse is left out, since the click itself decides the row; an existing
    // selection is left alone.
    if (!byKeyboard || selectedIndex() >= 0 || itemCount() == 0)
        return;
    // An item can be current without being selected: if row 4 is current, row 4 gets selected, and
    // with no current item row 0 does.
    const int current = currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
    setSelectedIndex(current >= 0 ? current : 0);
}

void ReportListView::keyPressEvent(QKeyEvent* event) {
    // Enter on the number pad arrives with the keypad modifier, so that one is masked out; Ctrl,
    // Shift or Alt with Enter still goes to the base class.
    const bool plainKey = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int index = selectedIndex();
    if (plainKey && index >= 0 && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit itemDoubleClickedAt(index);
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
