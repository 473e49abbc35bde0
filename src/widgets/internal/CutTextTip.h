// A cell or list item too small for its text shows the whole text as a tooltip.
#pragma once

class QAbstractItemView;
class QHelpEvent;
class QModelIndex;

class CutTextTip {
public:
    // Whether the view shows the index's text cut: the text needs more width
    // (or, for several lines, more height) than its cell has.
    static bool isCut(const QAbstractItemView* view, const QModelIndex& index);
    // For a tooltip event on the view's viewport: shows the whole text of a
    // cut cell, hides the tip elsewhere. False where the view's own tooltip
    // (one an item carries) should answer.
    static bool answer(QAbstractItemView* view, QHelpEvent* event);
};
