// Sizes a list's columns when the list is shown, for a page filled while hidden:
// fitting them needs each column's widest text, and a hidden list's pane has
// no size of its own yet to fit them into.
#pragma once

#include <QObject>

class QTreeWidget;

namespace refhost {

class ColumnFitOnShow : public QObject {
public:
    // The list's columns are sized now when it is visible, else when it is next shown.
    static void fit(QTreeWidget* tree);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ColumnFitOnShow(QTreeWidget* tree);
    static ColumnFitOnShow* of(QTreeWidget* tree);
    QTreeWidget* tree_;
    bool pending_ = false;
};

} // namespace refhost
