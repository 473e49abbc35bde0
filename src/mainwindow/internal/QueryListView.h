// The query list with its pager bar: the rows the first pager loads, the bar
// as a fresh set-up leaves it, and the rows kept aside while a page moves.
#pragma once

#include <memory>
#include <vector>

class ListPager;
class ReportListView;
class QTreeWidgetItem;
struct MainWindowControls;

class QueryListView {
public:
    // Copies of rows, deleted with it unless shown again. The deletion lives in
    // QueryListView.cpp: a caller seeing only the declared item type would free
    // the copies without running their destructor.
    class KeptRows {
    public:
        KeptRows();
        KeptRows(KeptRows&&) noexcept;
        KeptRows& operator=(KeptRows&&) noexcept;
        ~KeptRows();

    private:
        friend class QueryListView;
        std::vector<std::unique_ptr<QTreeWidgetItem>> rows_;
    };

    explicit QueryListView(const MainWindowControls& controls);

    ReportListView& list() const;
    // Binds the pager to the list and its bar.
    void bind(ListPager& pager) const;
    // Every row removed (after a store or a delete).
    void clear() const;
    // No page: "0" in the jump box, the page buttons off, no rows counted.
    void resetPagerBar() const;
    // Copies of the rows shown.
    KeptRows copyOfRows() const;
    // The copies shown again in place of whatever the list holds.
    void showAgain(KeptRows rows) const;

private:
    const MainWindowControls& controls_;
};
