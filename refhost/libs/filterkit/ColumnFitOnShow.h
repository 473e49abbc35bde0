// Sizes a list's columns when it is next shown, for a page filled while hidden
// (the query page behind another tab): measuring every cell's text is most of a
// fill's cost, and a list nobody looks at needs none of it. The pane's width is
// taken at the fill, so the columns come out as a fill of the shown list would
// have made them.
#pragma once

#include <QObject>

class QTreeWidget;

namespace refhost {

class ColumnFitOnShow : public QObject {
public:
    // Sized now when the list is visible, else when it is next shown.
    static void fit(QTreeWidget* tree);
    // The rows are about to go: a fit still waiting is made now, from them.
    static void beforeClear(QTreeWidget* tree);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ColumnFitOnShow(QTreeWidget* tree);
    static ColumnFitOnShow* of(QTreeWidget* tree);
    void fitNow();

    // The watcher is the list's child, so it never outlives it; the list is
    // compared as the object it is while it is being destroyed too.
    QTreeWidget* tree_;
    const QObject* watched_;
    bool pending_ = false;
    int paneWidth_ = 0;
};

} // namespace refhost
