// The query list with its pager bar: the rows the first pager loads, the bar
// as a fresh set-up leaves it, and the rows kept aside while a page moves.
#pragma once

#include <QList>

class ListPager;
class ReportListView;
class QTreeWidgetItem;
struct MainWindowControls;

class QueryListView {
public:
    explicit QueryListView(const MainWindowControls& controls);

    ReportListView& list() const;
    // Binds the pager to the list and its bar.
    void bind(ListPager& pager) const;
    // Every row removed (after a store or a delete).
    void clear() const;
    // No page: "0" in the jump box, the page buttons off, no rows counted.
    void resetPagerBar() const;
    // Copies of the rows shown, owned by the caller until given back.
    QList<QTreeWidgetItem*> copyOfRows() const;
    // The copies shown again in place of whatever the list holds.
    void showAgain(const QList<QTreeWidgetItem*>& rows) const;

private:
    const MainWindowControls& controls_;
};
