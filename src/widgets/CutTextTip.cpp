/*
 * Answers a help event with the item's full text when its cell is too small to show it, and
 * returns false for an item with a tooltip of its own.
 */
#include "widgets/internal/CutTextTip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

bool CutTextTip::isCut(const QAbstractItemView* view, const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return false;
    const QSize needed = view->sizeHintForIndex(index);
    const QRect cell = view->visualRect(index);
    // Height counts only for text with line breaks, so a single line in a row lower than its size
    // hint is not taken as cut.
    return needed.width() > cell.width() ||
           (text.contains(QLatin1Char('\n')) && needed.height() > cell.height());
}

bool CutTextTip::answer(QAbstractItemView* view, QHelpEvent* event) {
    const QModelIndex index = view->indexAt(event->pos());
    if (index.isValid() && !index.data(Qt::ToolTipRole).toString().isEmpty())
        return false;
    if (index.isValid() && isCut(view, index)) {
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                           view->visualRect(index));
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}
