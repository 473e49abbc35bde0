// Draws the chosen cell of a grid with a frame instead of a fill, so the colours
// the grid's owner paints (highlighted rows, marked days) stay visible under it.
#pragma once

#include <QStyledItemDelegate>

class FramedSelectionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
